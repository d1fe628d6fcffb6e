// What the player hears, for scripts: `music NAME` holds while the music source plays that tune at a volume above
// zero, and `heard NAME` once that clip has been started, audibly, since the last `heard` that held.
#include <fmt/format.h>

#include "core/game_manager.h"
#include "drive/driver.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {
namespace {

constexpr std::string_view kClipFolder = "Sound/";
constexpr std::size_t kClipsShown = 12;

std::string clipName(const std::string& path) {
    return path.starts_with(kClipFolder) ? path.substr(kClipFolder.size()) : path;
}

std::string musicHeard(const std::string& name) {
    const Ref<WMSoundManager> manager = WMSoundManager::Instance();
    const Ref<AudioSource> source = manager ? manager->audioSource : Ref<AudioSource>();
    if (!source || !source->isPlaying() || !source->clip) return fmt::format("no music plays, not {}", name);
    const std::string playing = clipName(source->clip.path);
    if (playing != name) return fmt::format("the music is {}, not {}", playing, name);
    if (source->volume <= 0) return fmt::format("{} plays silently", name);
    return "";
}

/// The clips that `heard` has passed over, counted from the start of each game.
struct HeardMark {
    const Audio* audio = nullptr;
    std::size_t seen = 0;
};

HeardMark& heardMark() {
    static HeardMark mark;
    return mark;
}

std::string clipHeard(const std::string& name) {
    const Audio& audio = service<Audio>();
    HeardMark& mark = heardMark();
    if (mark.audio != &audio || mark.seen > audio.startedCount()) mark = {&audio, 0};
    const std::vector<Audio::Played>& history = audio.history();
    const std::size_t fresh = std::min(audio.startedCount() - mark.seen, history.size());
    for (auto played = history.end() - static_cast<std::ptrdiff_t>(fresh); played != history.end(); ++played) {
        if (clipName(played->path) != name || played->volume <= 0) continue;
        mark.seen = audio.startedCount() - static_cast<std::size_t>(history.end() - played - 1);
        return "";
    }
    // The latest few, which are the ones that a failing wait wants to see.
    const std::size_t shown = std::min(fresh, kClipsShown);
    std::vector<std::string> latest;
    for (auto played = history.end() - static_cast<std::ptrdiff_t>(shown); played != history.end(); ++played) {
        latest.push_back(played->volume > 0 ? clipName(played->path) : clipName(played->path) + " (silent)");
    }
    if (latest.empty()) return fmt::format("{} was not heard, nor anything else since the last one", name);
    return fmt::format("{} was not heard; the latest since the last one: {}", name, fmt::join(latest, ", "));
}

const bool understood = Driver::addCondition([](ScriptLine& line) -> Driver::Condition {
    for (const auto& [word, check] : {std::pair{"music", &musicHeard}, std::pair{"heard", &clipHeard}}) {
        if (!line.accept(word)) continue;
        const std::string name = line.word("NAME");
        line.end();
        return [name, check] { return check(name); };
    }
    return {};
});

}  // namespace
}  // namespace tw
