#include <benchmark/benchmark.h>

#include "core/number.h"

// The goal for each operation on 30 digits is 200 ns.

namespace tw {
namespace {

template <class Operation>
void onThirtyDigits(benchmark::State& state, Operation operation) {
    // They differ only at the end, which is the longest way for a comparison.
    Number a("123456789012345678901234567890");
    Number b("123456789012345678901234567891");
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        auto result = operation(a, b);
        benchmark::DoNotOptimize(result);
    }
}

void NumberAdd(benchmark::State& state) {
    onThirtyDigits(state, [](const Number& a, const Number& b) { return a + b; });
}
BENCHMARK(NumberAdd);

void NumberCompare(benchmark::State& state) {
    onThirtyDigits(state, [](const Number& a, const Number& b) { return a < b; });
}
BENCHMARK(NumberCompare);

void NumberScale(benchmark::State& state) {
    onThirtyDigits(state, [](const Number& a, const Number&) { return a * 1.37f; });
}
BENCHMARK(NumberScale);

}  // namespace
}  // namespace tw
