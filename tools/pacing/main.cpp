/*
 * Runs the pacer from the command line and turns its outcome into an exit code. Arguments become
 * options first, and a mistake there ends the program before a game is built. The milestone table
 * then goes to standard output and, if asked, to a file, while errors go to standard error.
 */
#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <iostream>

#include "pacing/pacer.h"

namespace {

// Differs from EXIT_FAILURE, so that a calling script can tell a wrong argument from a run that
// fell short.
constexpr int kBadUsage = 2;

constexpr std::string_view kUsage =
    "tarnwick-pace [--seed N] [--until-level N] [--hours H] [--table FILE] [--verbose]\n"
    "Plays a new game with a greedy player and prints the game time of each milestone. With --until-level it stops\n"
    "at that best level and fails if it does not get there; else it plays until the first dimension boss is won.\n";

double numberOf(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be read: `12h` stops at the h and is refused, as is an empty text.
    if (error != std::errc() || end != text.data() + text.size()) throw std::invalid_argument("not a number: " + text);
    return value;
}

tw::PaceOptions read(const std::vector<std::string>& arguments) {
    tw::PaceOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves `i` on to the value, so the loop does not take it for an option next. Call it once
        // for each option.
        const auto value = [&] {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--seed") {
            // The cast drops a fraction: 2.9 becomes 2.
            options.seed = static_cast<int>(numberOf(value()));
        } else if (argument == "--until-level") {
            options.untilLevel = static_cast<int>(numberOf(value()));
        } else if (argument == "--hours") {
            options.hours = numberOf(value());
        } else if (argument == "--table") {
            options.tableFile = value();
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else {
            throw std::invalid_argument("unknown argument " + argument);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    tw::PaceOptions options;
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        // Looked for before parsing, so --help works even beside arguments that `read` would
        // refuse.
        if (std::ranges::count(arguments, "--help") > 0) {
            std::cout << kUsage;
            return EXIT_SUCCESS;
        }
        options = read(arguments);
    } catch (const std::exception& error) {
        fmt::print(stderr, "tarnwick-pace: {}\n{}", error.what(), kUsage);
        return kBadUsage;
    }
    // Kept apart from the parsing above, because an error during play is not answered with the
    // usage text.
    try {
        tw::Pacer pacer(options);
        const bool reached = pacer.play();
        const std::string table = pacer.table();
        // Printed before the result is judged, so a run that ends short still shows the milestones
        // it reached.
        std::cout << table;
        if (!options.tableFile.empty()) std::ofstream(options.tableFile) << table;
        return reached ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "tarnwick-pace: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
