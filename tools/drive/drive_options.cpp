/*
 * Turns command-line words, or the words of a script's first line, into the fields of DriveOptions
 * through one CLI11 parser. A field changes only when its option is given, so a later reading wins
 * over an earlier one, while overrides add up. Wrong input leaves as a DriveError.
 */
#include "drive/drive_options.h"

#include <CLI/CLI.hpp>

#include "drive/script.h"

namespace tw {
namespace {

// Both limits are themselves allowed, and each side must keep them.
constexpr int kSmallestShotSide = 16;
constexpr int kLargestShotSide = 4096;

Vec2 readSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char extra = 0;
    // Exactly two conversions may succeed: "540x960" gives 2, "540" gives 1, and "540x960p" gives
    // 3 because %c catches the rest. Five characters per number keep the values within an int.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &extra) != 2 ||
        std::min(width, height) < kSmallestShotSide || std::max(width, height) > kLargestShotSide) {
        throw DriveError(fmt::format("--size needs WxH, such as 540x960, not \"{}\"", text));
    }
    return Vec2(width, height);
}

// The parser writes straight into the options it was given, so they must outlive it.
std::unique_ptr<CLI::App> parserFor(DriveOptions& options) {
    auto app = std::make_unique<CLI::App>("Plays Tarnwick by a script, without a display.", "tarnwick-drive");
    app->add_option("--data-dir", options.dataDir, "Keep saves here, not in a temporary folder")->type_name("DIR");
    app->add_option("--cloud-dir", options.cloudDir, "Share the stand-in cloud's folder")->type_name("DIR");
    app->add_option("--seed", options.seed, "Seed the generator")->type_name("N");
    const auto addOverrides = [&options](const std::vector<std::string>& given) {
        options.overrides.insert(options.overrides.end(), given.begin(), given.end());
    };
    // One value for each --set: otherwise a list option would also swallow the words after it,
    // such as SCRIPT.
    app->add_option_function<std::vector<std::string>>("--set", addOverrides, "Override a value that a scene sets")
        ->type_name("Component.field=value")
        ->allow_extra_args(false);
    app->add_option("--scene", options.scene, "Open with this scene")->type_name("NAME");
    const auto setSize = [&options](const std::string& text) { options.shotSize = readSize(text); };
    app->add_option_function<std::string>("--size", setSize, "The size of screenshots")->type_name("WxH");
    app->add_option("--shots", options.shotFolder, "Save screenshots named without a folder here")->type_name("DIR");
    app->add_flag("--listen", options.listen,
                  "Play in real time with the sound device open, writing each line's time to standard error");
    app->add_option("SCRIPT", options.script, "A file of commands, or - for standard input");
    return app;
}

}  // namespace

void DriveOptions::read(const std::vector<std::string>& arguments) {
    try {
        // CLI11 takes a vector of arguments from its back, hence the reversed copy.
        parserFor(*this)->parse(std::vector(arguments.rbegin(), arguments.rend()));
    } catch (const CLI::ParseError& error) {
        throw DriveError(error.what());
    }
}

void DriveOptions::readFirstLine(std::string_view line) {
    if (!line.starts_with("#!")) return;
    std::vector<std::string> arguments;
    // "#!--seed 7" yields the arguments "--seed" and "7".
    for (ScriptLine words(line.substr(2)); !words.empty();) arguments.push_back(words.word("an option"));
    read(arguments);
}

std::string DriveOptions::usage() {
    // The parser needs an object to bind to, even when only its help is wanted.
    DriveOptions unused;
    return parserFor(unused)->help();
}

}  // namespace tw
