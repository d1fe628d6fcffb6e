#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "drive/driver.h"
#include "engine/scene/scenes.h"
#include "engine/strings.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/draw_order.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "ui/tutorial/popout_intro.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// A script's lines with its includes written out, so that the game can be looked at after every one of them.
std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream stream(file);
    EXPECT_TRUE(stream.is_open()) << file;
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        const std::string text{trimmed(line)};
        if (text.starts_with("include ")) {
            const std::vector<std::string> included =
                linesOf(file.parent_path() / std::string(trimmed(text.substr(8))));
            lines.insert(lines.end(), included.begin(), included.end());
        } else if (!text.empty() && !text.starts_with("#")) {
            lines.push_back(text);
        }
    }
    return lines;
}

// Where a text's words are inked on the canvas.
Rect inkOf(const Text& text) {
    const Object& holder = text.object();
    const Rect ink = text.layout().bounds;
    return (holder.toCanvas() * Affine{.origin = holder.rect().min}).bounds(ink);
}

// The panel that holds an object: the child of its scene's top object on the way down to it.
const Object* panelOf(const Object& object) {
    const Ref<Scene> scene = object.scene();
    const Object* root = scene ? &scene->root() : nullptr;
    const Object* panel = &object;
    while (panel->parent() && panel->parent()->parent() && panel->parent()->parent().get() != root)
        panel = panel->parent().get();
    return panel;
}

// Where a target shows: a battle unit is a point at its feet, and its figure the first child with a size.
Rect shownBounds(const Object& target) {
    if (!target.canvasBounds().empty()) return target.canvasBounds();
    for (const Ref<Object>& child : target.children())
        if (child->activeSelf() && !child->canvasBounds().empty()) return child->canvasBounds();
    return target.canvasBounds();
}

// What shows on screen while a step runs, other than its hints: the items drawn after the last picture that covers
// the whole screen (as a panel's dimmed backdrop), not faint and not empty, each with where it is drawn.
struct Shown {
    DrawItem item;
    Rect drawn;
};

std::vector<Shown> shownAfterLastCover(const WMPopoutIntro& intro) {
    const Rect whole = intro.object().canvasBounds();
    std::vector<Shown> shown;
    for (const DrawItem& item : drawOrder()) {
        if (!item.graphic || item.graphic->object().isWithin(intro.object())) continue;
        const bool faint = item.graphic->color.a * item.state.paint.alpha < 0.5f;
        const Rect drawn = item.state.paint.transform.bounds(item.rect).intersection(item.state.paint.clip);
        if (faint || drawn.empty()) continue;
        if (drawn.contains(whole.min) && drawn.contains(whole.max)) {
            shown.clear();
            continue;
        }
        shown.push_back({item, drawn});
    }
    return shown;
}

// The enabled buttons in sight while a step runs, other than its target and what holds it or lies in it. Beside a
// panel, the map's buildings count by their name plates.
std::vector<std::pair<std::string, Rect>> controlsInSight(const WMPopoutIntro& intro, const Object& target) {
    const Rect whole = intro.object().canvasBounds();
    std::vector<std::pair<std::string, Rect>> controls;
    for (const auto& [item, drawn] : shownAfterLastCover(intro)) {
        const Object& holder = item.graphic->object();
        const Ref<Button> button = holder.get<Button>();
        if (!button || !button->enabled() || !button->interactable || !drawn.overlaps(whole)) continue;
        if (holder.isWithin(target) || target.isWithin(holder)) continue;
        // A building on the map is a picture that fills much of it; its plate, a control in it, names it.
        if (holder.inParents<ScrollView>() && panelOf(holder) != panelOf(target) &&
            !(holder.parent() && holder.parent()->inParents<Button>()))
            continue;
        // A backdrop that closes a panel is no button to hide.
        if (drawn.width() * drawn.height() > whole.width() * 400) continue;
        controls.emplace_back(holder.path(), drawn);
    }
    return controls;
}

// The words and numbers in sight on the target's panel while a step runs, other than the target's own. A player reads
// them with the step.
std::vector<std::pair<std::string, Rect>> wordsInSight(const WMPopoutIntro& intro, const Object& target) {
    const Rect whole = intro.object().canvasBounds();
    std::vector<std::pair<std::string, Rect>> words;
    for (const auto& [item, drawn] : shownAfterLastCover(intro)) {
        const Object& holder = item.graphic->object();
        const auto* text = dynamic_cast<const Text*>(item.graphic);
        if (!text || trimmed(text->text()).empty() || holder.isWithin(target) || panelOf(holder) != panelOf(target))
            continue;
        const Rect ink = (item.state.paint.transform * Affine{.origin = item.rect.min})
                             .bounds(text->layout().bounds)
                             .intersection(item.state.paint.clip);
        if (ink.empty() || !ink.overlaps(whole)) continue;
        words.emplace_back(fmt::format("{} \"{}\"", holder.path(), text->text()), ink);
    }
    return words;
}

// The label that a target shows, when it shows one line of words and nothing else to read: a button's name. A count
// or a range of levels ("1-10F", "第1-10層"), mostly digits, is no name.
std::string labelOf(const Object& target) {
    std::vector<std::string> shown;
    for (const Ref<Text>& text : target.allInChildren<Text>()) {
        const std::string words{trimmed(text->text())};
        if (!words.empty() && text->object().activeInHierarchy() && text->color.a > 0.5f) shown.push_back(words);
    }
    if (shown.size() != 1 || shown[0].find('\n') != std::string::npos) return {};
    // Characters, not bytes: a Chinese one takes three.
    const auto characters = std::ranges::count_if(shown[0], [](char c) { return (c & 0xc0) != 0x80; });
    const auto digits =
        std::ranges::count_if(shown[0], [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    return digits * 3 < characters ? shown[0] : std::string();
}

std::string folded(std::string words) {
    for (char& c : words) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return words;
}

// What a step's hints must leave uncovered: what it points at, and what the step before it pointed at on the same
// screen, which it has just explained.
struct Explained {
    std::string what;
    Rect rect;
};

// Every hint of a step that waits for its tap, each against what the step explains: the tap-here hand, the floating
// tip's words, the hint box and the continue button.
std::vector<std::string> coverings(const WMPopoutIntro& intro, std::set<std::string>& seen) {
    std::vector<std::string> found;
    if (!intro.isRunning() || !intro.canInteracte || !intro.object().activeInHierarchy()) return found;
    const WMPopoutIntroSingleIntroEvent* shown = intro.shownStep();
    if (!shown || !shown->positionTransform) return found;
    const WMPopoutIntroSingleIntroEvent& step = *shown;
    const auto index = static_cast<std::size_t>(intro.currentEventIndex);
    const Object& target = *step.positionTransform;
    if (!seen.insert(step.script + " " + target.path()).second) return found;
    // A spotlight on a control that is not there shows the player an empty place.
    if (!target.activeInHierarchy() || !shownBounds(target).overlaps(intro.object().canvasBounds())) {
        found.push_back(fmt::format("{}: {} is not on show", step.script, target.path()));
        return found;
    }
    std::vector<Explained> explained{{target.path(), shownBounds(target)}};
    const auto& steps = intro.currentEvents();
    if (index > 0 && index < steps.size()) {
        const Ref<Object>& before = steps[index - 1].positionTransform;
        if (before && before->activeInHierarchy() && panelOf(*before) == panelOf(target) &&
            !before->canvasBounds().overlaps(target.canvasBounds()))
            explained.push_back({before->path(), before->canvasBounds()});
    }
    std::vector<std::pair<std::string, Rect>> hints;
    if (intro.hintImage->object().activeInHierarchy())
        hints.push_back({"the hand", intro.hintImage->object().canvasBounds()});
    if (intro.float_tip->object().activeInHierarchy() && !intro.float_tip->text().empty())
        hints.push_back({"the tip's words", inkOf(*intro.float_tip)});
    if (intro.hintBoxParent->object().activeInHierarchy() && intro.hintBoxParent->alpha > 0 &&
        !intro.hintText->text().empty())
        hints.push_back({"the hint box", intro.hintBoxParent->object().canvasBounds()});
    if (intro.continueButton->object().activeInHierarchy())
        hints.push_back({"the continue button", intro.continueButton->object().canvasBounds()});
    for (const auto& [hint, at] : hints)
        for (const Explained& each : explained)
            if (at.overlaps(each.rect)) found.push_back(fmt::format("{}: {} covers {}", step.script, hint, each.what));
    // The hand rests on none of the other controls in sight, of its panel or beside it, and the tip's words on none of
    // its panel's: a player who follows them must not take a neighbour for the target. A bar across most of the
    // screen, as the kingdom's banner, is not taken for the target by a hand on its edge.
    const float bar = intro.object().canvasBounds().width() * 3 / 4;
    for (const auto& [path, bounds] : controlsInSight(intro, target)) {
        if (intro.hintImage->object().activeInHierarchy() && bounds.width() < bar &&
            intro.hintImage->object().canvasBounds().overlaps(bounds))
            found.push_back(fmt::format("{}: the hand covers {}", step.script, path));
        if (intro.float_tip->object().activeInHierarchy() && !intro.float_tip->text().empty() &&
            inkOf(*intro.float_tip).overlaps(bounds) && path.starts_with(panelOf(target)->path() + "/"))
            found.push_back(fmt::format("{}: the tip's words cover {}", step.script, path));
    }
    // No hint beside the target hides what the panel tells the player meanwhile: its words and numbers. The hint box
    // is a page read in their place, away from the spotlight; it keeps off only what the step explains.
    const std::vector<std::pair<std::string, Rect>> words = wordsInSight(intro, target);
    for (const auto& [hint, at] : hints)
        for (const auto& [what, bounds] : words)
            if (hint != "the hint box" && at.overlaps(bounds))
                found.push_back(fmt::format("{}: {} covers {}", step.script, hint, what));
    // A hint that sends the player to a control calls it what the control says. A battle's steps point at the fight
    // itself: a skill or an enemy, named by what it is for.
    const std::string label = intro.isBattleScene ? std::string() : labelOf(target);
    const std::string said =
        intro.float_tip->object().activeInHierarchy() ? intro.float_tip->text() : intro.hintText->text();
    if (!label.empty() && !said.empty() && folded(said).find(folded(label)) == std::string::npos)
        found.push_back(fmt::format("{}: the hint \"{}\" does not name \"{}\"", step.script, said, label));
    // A continue button is pressed where it stands: it hides none of the panel's own buttons either.
    if (intro.continueButton->object().activeInHierarchy()) {
        const Rect at = intro.continueButton->object().canvasBounds();
        for (const Ref<Button>& button : scenes().findAll<Button>()) {
            const Object& other = button->object();
            if (&other == &target || other.isWithin(intro.object()) || panelOf(other) != panelOf(target)) continue;
            const Rect bounds = other.canvasBounds();
            // A backdrop that closes the panel is no button to hide.
            if (bounds.width() * bounds.height() > intro.object().canvasBounds().width() * 400) continue;
            if (at.overlaps(bounds))
                found.push_back(fmt::format("{}: the continue button covers {}", step.script, other.path()));
        }
    }
    return found;
}

// A new kingdom named at the title, in the language given.
std::vector<std::string> opening(const std::string& language) {
    std::vector<std::string> lines{"until scene Open",
                                   "language " + language,
                                   "until visible buttonStart",
                                   "until hidden buttonStartLoading",
                                   "tap privacyToggle",
                                   "tap buttonStart",
                                   "until visible kingdomNamePanel",
                                   "tap inputField",
                                   "type Elmsworth",
                                   "tap ConfirmName",
                                   "until hidden kingdomNamePanel",
                                   "until visible buttonStart",
                                   "until hidden buttonStartLoading",
                                   "tap buttonStart"};
    const std::vector<std::string> lesson = linesOf(fs::path(TARNWICK_DRIVE_SCRIPTS) / "opening.inc");
    lines.insert(lines.end(), lesson.begin(), lesson.end());
    return lines;
}

// The lessons that a grown kingdom meets, as the screenshots play them after the opening: the first rebirth's
// spotlight on the elf stones, the relics' lesson and the first dimension boss.
std::vector<std::string> laterLessons(const std::string& language) {
    std::ifstream stream(fs::path(TARNWICK_DRIVE_SCRIPTS) / "../../screens/01-first-run.drive");
    EXPECT_TRUE(stream.is_open());
    std::vector<std::string> lines;
    bool after = false;
    for (std::string line; std::getline(stream, line);) {
        const std::string text{trimmed(line)};
        if (text.starts_with("include ")) {
            after = true;
            continue;
        }
        if (!after || text.empty() || text.starts_with("#") || text.starts_with("shot ")) {
            if (after && text.starts_with("# Knights hired")) break;
            continue;
        }
        lines.push_back(text == "language" ? "language " + language : text);
    }
    return lines;
}

// The first visits that the kingdom's first levels bring: the forge, the mines and the kingdom's page.
std::vector<std::string> firstVisits(const std::string& language) {
    return {"set playerData.kingdomLv 1", "set settings.tut_forge 0", "set settings.tut_jobs 0", "restart",
            "until scene Open", "language " + language, "until visible buttonStart", "until hidden buttonStartLoading",
            "tap buttonStart", "until visible GuildTab", "wait 2",
            // The forge's two lessons.
            "tap ForgeTab", "until visible continueButton", "wait 1", "tap continueButton",
            "until visible continueButton", "wait 1", "tap continueButton", "until hidden maskedBackground", "wait 0.5",
            "tap ForgePanel/Window/Close", "until hidden ForgePanel", "wait 0.5",
            // The mines, at the map's west end.
            "drag World 900 0", "wait 1", "tap Mine", "until visible continueButton", "wait 1", "tap continueButton",
            "until hidden maskedBackground", "wait 0.5", "tap DispatchPanel/Window/Close", "until hidden DispatchPanel",
            "wait 0.5", "drag World -900 0", "wait 1",
            // The kingdom's page.
            "tap Lord", "until visible continueButton", "wait 1", "tap continueButton",
            "until hidden maskedBackground"};
}

// No hint lies over what its step explains, at any step of the opening lesson, the battle's, a first visit's or a
// later one's, in any language: the words differ in length, and the hints move with them.
TEST(TutorialHints, NoHintCoversWhatItsStepExplainsInAnyLanguage) {
    for (const std::string language : {"English", "Chinese (Simplified)", "Chinese (Traditional)"}) {
        SCOPED_TRACE(language);
        Driver driver;
        std::set<std::string> seen;
        std::vector<std::string> lines = opening(language);
        const std::vector<std::string> visits = firstVisits(language);
        lines.insert(lines.end(), visits.begin(), visits.end());
        const std::vector<std::string> later = laterLessons(language);
        lines.insert(lines.end(), later.begin(), later.end());
        for (const std::string& line : lines) {
            driver.run(line);
            for (const Ref<WMPopoutIntro>& intro : scenes().findAll<WMPopoutIntro>(Search::All))
                for (const std::string& fault : coverings(*intro, seen)) ADD_FAILURE() << fault;
        }
        for (const char* lesson : {"TUT_FIGHT_ATTACK", "TUT_TARGET_CLOSE", "TUT_FORGE_ONE", "TUT_JOBS", "TUT_SHARE",
                                   "TUT_RELIC_STORE", "TUT_DIMENSION_BOSS"})
            EXPECT_TRUE(std::ranges::any_of(seen, [&](const std::string& s) { return s.starts_with(lesson); }))
                << lesson << " was played";
    }
}

}  // namespace
}  // namespace tw
