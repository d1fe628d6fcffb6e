// tarnwick-tapper [--start new|middle|late] [--seed N] [--actions N] [--script FILE]: plays the game at random from a
// seed and, at the first failure, prints the script that replays it with tarnwick-drive.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "tapper/tapper.h"

// Turns the command line into options for one random play, runs it and reports the outcome through
// its output and exit code. A play that passes prints one line to standard output; one that fails
// sends its reason and the whole replay script to standard error.
int main(int argc, char** argv) {
    CLI::App app("Plays Tarnwick at random from a seed, checking it after every action.", "tarnwick-tapper");
    tw::TapperOptions options;
    std::string start = "new";
    app.add_option("--start", start, "The save to start from")->check(CLI::IsMember({"new", "middle", "late"}));
    app.add_option("--seed", options.seed, "Seed the actions and the game")->type_name("N");
    app.add_option("--actions", options.actions, "How many actions to play")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    app.add_option("--script", options.scriptFile, "Keep the script of what ran here, line by line")->type_name("FILE");
    app.add_option("--soft-lock", options.softLockSeconds, "Seconds of play with nothing to tap that are a soft-lock")
        ->type_name("SECONDS");
    // The macro returns from main with CLI11's own exit code on a bad option or --help, so no play
    // starts then.
    CLI11_PARSE(app, argc, argv);
    // The dereference relies on the IsMember check above: a name added there but not to
    // tapperStartNamed would leave an empty optional here.
    options.start = *tw::tapperStartNamed(start);

    const tw::TapperResult result = tw::Tapper(options).run();
    if (!result.failed) {
        fmt::print("{} actions from the {} save with seed {}: no failure\n", options.actions, start, options.seed);
        return EXIT_SUCCESS;
    }
    fmt::print(stderr, "tarnwick-tapper: the {} save with seed {} failed at action {}: {}\n", start, options.seed,
               result.actionIndex, result.reason);
    fmt::print(stderr, "The script below replays it with tarnwick-drive{}:\n{}",
               options.scriptFile.empty() ? "" : fmt::format(" (it is also in {})", options.scriptFile.string()),
               result.script);
    return EXIT_FAILURE;
}
