/*
 * Small helpers for number ranges, colours, clock texts and data files. They share no state; the
 * file reader looks in the player's data folder first and falls back to the packed asset.
 */
#include "core/helpers/collections.h"

#include <fstream>
#include <sstream>

#include "engine/resources/resources.h"
#include "platform/launch_options.h"

namespace tw {
namespace {

float byteAt(std::string_view text, std::size_t at) {
    const std::string pair(text.substr(at, 2));
    // "80" is 128, giving about 0.502. A pair that does not begin with a number in hex makes
    // std::stoi throw.
    return static_cast<float>(std::stoi(pair, nullptr, 16)) / 255;
}

}  // namespace

std::vector<int> Utility::Range(int start, int end) {
    std::vector<int> numbers;
    for (int number = start; number < end; ++number) numbers.push_back(number);
    return numbers;
}

Color Utility::Colour(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() < 6) return {};
    // Alpha is read only from exactly eight digits; with six, seven or more than eight the colour
    // is opaque.
    return {byteAt(text, 0), byteAt(text, 2), byteAt(text, 4), text.size() == 8 ? byteAt(text, 6) : 1.0f};
}

std::string Utility::TimeFormat(int seconds) {
    const int rest = seconds % 60;
    return fmt::format("{}:{}{}", seconds / 60, rest < 10 ? "0" : "", rest);
}

std::string Files::ReadDataFile(std::string_view name) {
    const std::filesystem::path& folder = service<LaunchOptions>().dataDir;
    if (!folder.empty()) {
        std::ifstream file(folder / fmt::format("{}.txt", name));
        if (file) {
            std::string text;
            for (std::string line; std::getline(file, line);) {
                // Windows line ends are reduced to "\n", and the last line gains one if it had
                // none. The asset below is returned unchanged.
                if (line.ends_with('\r')) line.pop_back();
                text += line + "\n";
            }
            return text;
        }
    }
    if (std::optional<std::string> asset = readAsset(name)) return *asset;
    throw std::runtime_error(fmt::format("Couldn't load {} file.", name));
}

}  // namespace tw
