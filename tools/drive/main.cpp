/*
 * Plays a script from a file or standard input through one `Driver`, a line at a time. `main`
 * reads the arguments once to find and open the script, and `play` reads them again after the
 * options in the script's first line. Bad arguments end with status 2, a failure while playing
 * with `EXIT_FAILURE`.
 */
#include <fmt/format.h>

#include <fstream>
#include <iostream>

#include "drive/driver.h"

namespace {

constexpr int kBadUsage = 2;

int fail(const char* reason, int status) {
    fmt::print(stderr, "tarnwick-drive: {}\n", reason);
    return status;
}

/// Line by line, so that whoever writes to standard input sees each answer at once.
void play(std::istream& script, const std::string& source, const std::vector<std::string>& arguments) {
    std::string line;
    std::getline(script, line);
    tw::DriveOptions options;
    options.readFirstLine(line);
    options.read(arguments);

    tw::Driver driver(options);
    // The first line is run as well as read for options, and an empty script still runs one empty
    // line.
    int number = 1;
    do {
        std::cout << driver.run(line, source, number++) << std::flush;
    } while (std::getline(script, line));
    driver.close();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (std::ranges::count(arguments, "--help") + std::ranges::count(arguments, "-h") > 0) {
        std::cout << tw::DriveOptions::usage();
        return EXIT_SUCCESS;
    }
    tw::DriveOptions given;
    std::ifstream file;
    try {
        given.read(arguments);
        if (given.script.empty()) throw tw::DriveError("SCRIPT is required: a file, or - for standard input");
        if (given.script != "-") {
            // Opening a directory can succeed on some platforms, so one is left unopened and fails
            // the check below.
            if (!std::filesystem::is_directory(given.script)) file.open(given.script);
            if (!file.is_open()) throw tw::DriveError("cannot read " + given.script);
        }
    } catch (const std::exception& error) {
        return fail(error.what(), kBadUsage);
    }
    try {
        play(file.is_open() ? file : std::cin, file.is_open() ? given.script : "stdin", arguments);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        return fail(error.what(), EXIT_FAILURE);
    }
}
