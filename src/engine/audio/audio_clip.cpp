/*
 * Looks clips up in an index of paths and lengths read from a built table, so a length is known
 * without opening the sound itself.
 */
#include "engine/audio/audio_clip.h"

#include "engine/layout/layout_value.h"
#include "engine/resources/resources.h"
#include "engine/strings.h"
#include "platform/services.h"

namespace tw {

namespace {

constexpr char kFolder[] = "Sound/";

struct ClipIndex {
    ClipIndex() {
        // Without the table the index stays empty, and every lookup gives an empty clip.
        for (const std::string& line : splitList(readAsset("sounds.tsv").value_or(""), '\n')) {
            const std::vector<std::string> cells = split(line, '\t');
            // A line that lacks a second cell, or whose second cell does not start with a number,
            // throws.
            lengths[cells.at(0)] = std::stof(cells.at(1));
        }
    }

    std::map<std::string, float, std::less<>> lengths;
};

}  // namespace

AudioClip AudioClip::load(std::string_view path) {
    const auto& lengths = service<ClipIndex>().lengths;
    const auto found = lengths.find(path);
    return found == lengths.end() ? AudioClip() : AudioClip{found->first, found->second};
}

void readField(const LayoutValue& value, AudioClip& field) {
    const std::string& path = value.text();
    field = AudioClip::load(path.starts_with(kFolder) ? path : kFolder + path);
    if (!field && !path.empty()) value.fail(fmt::format("there is no sound \"{}\"", path));
}

}  // namespace tw
