/*
 * Runs a registered body in a fresh copy of this program and brings its counters back through a
 * text file in the temporary directory. Two environment variables carry the body's name and the
 * file's path to the child. The child must reach runOwnProcessIfAsked after its bodies are
 * registered, since it looks the name up there.
 */
#include "own_process.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace tw {
namespace {

constexpr const char* kBodyVariable = "TARNWICK_BENCH_PROCESS";
constexpr const char* kResultsVariable = "TARNWICK_BENCH_RESULTS";
constexpr std::string_view kErrorLine = "error ";

// A local static is built on first use, so initialisers in other source files can register bodies
// whatever order they run in.
std::map<std::string, ProcessBody>& bodies() {
    static std::map<std::string, ProcessBody> registered;
    return registered;
}

}  // namespace

// A name already taken keeps its first body, and the answer is false.
bool addProcessBody(std::string name, ProcessBody body) {
    return bodies().emplace(std::move(name), std::move(body)).second;
}

Counters runInOwnProcess(const std::string& name, const std::map<std::string, std::string>& environment) {
    std::string fileName = fmt::format("tarnwick-bench-{}-{}.txt", getpid(), name);
    // A name such as "panelOpen/bag" would otherwise point into a directory that does not exist.
    std::ranges::replace(fileName, '/', '-');
    const std::filesystem::path results = std::filesystem::temp_directory_path() / fileName;
    std::filesystem::remove(results);
    std::vector<std::string> added{fmt::format("{}={}", kBodyVariable, name),
                                   fmt::format("{}={}", kResultsVariable, results.string())};
    for (const auto& [key, value] : environment) added.push_back(key + "=" + value);
    std::vector<char*> variables;
    for (std::string& each : added) variables.push_back(each.data());
    // Inherited entries follow the added ones, so a lookup from the front meets the added ones
    // first.
    for (char** each = environ; *each; ++each) variables.push_back(*each);
    variables.push_back(nullptr);
    std::array<char*, 2> arguments{const_cast<char*>("tarnwick-bench"), nullptr};

    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments.data(), variables.data()) != 0) {
        throw std::runtime_error("cannot start a process for " + name);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Counters counters;
    std::ifstream in(results);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(kErrorLine)) {
            std::filesystem::remove(results);
            throw std::runtime_error(line.substr(kErrorLine.size()));
        }
        // Splitting at the last space lets a key hold spaces: "a b 3" gives "a b" and 3.
        const std::size_t space = line.rfind(' ');
        if (space != std::string::npos) counters[line.substr(0, space)] = std::stod(line.substr(space + 1));
    }
    std::filesystem::remove(results);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(fmt::format("the process for {} ended without finishing", name));
    }
    return counters;
}

std::optional<int> runOwnProcessIfAsked() {
    const char* name = std::getenv(kBodyVariable);
    if (!name) return std::nullopt;
    const char* results = std::getenv(kResultsVariable);
    const auto body = bodies().find(name);
    if (!results || body == bodies().end()) return EXIT_FAILURE;
    std::ofstream out(results);
    try {
        Counters counters;
        body->second(counters);
        // The shortest exact form keeps nanosecond counts whole, where the stream's default six
        // digits would round them.
        for (const auto& [key, value] : counters) out << key << ' ' << fmt::format("{}", value) << '\n';
    } catch (const std::exception& error) {
        out << kErrorLine << error.what() << '\n';
    }
    // _Exit flushes no stream, and closing first lets a failed write show in the exit status.
    out.close();
    // What the desktop's libraries do as a process ends is no part of any measurement.
    std::fflush(nullptr);
    std::_Exit(out ? EXIT_SUCCESS : EXIT_FAILURE);
}

}  // namespace tw
