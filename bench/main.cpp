/*
 * Runs the registered benchmarks, or an own-process body instead when asked.
 */
#include <benchmark/benchmark.h>

#include "own_process.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = tw::runOwnProcessIfAsked()) return *status;
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows; leftovers end the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
