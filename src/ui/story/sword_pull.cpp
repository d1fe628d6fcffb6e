/*
 * Plays the other version of the story, in which pages come and go by animation and the pull of
 * the sword runs by time. On an intro page the tap hint starts the "disappear" animations, and the
 * page watches its text to open the next one. The sword page holds the pull back until its text
 * has appeared; after one press the stages follow the clock. A separate ending component switches
 * two pages by time and calls leaveStory.
 */
#include "ui/story/sword_pull.h"

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/widgets/image.h"
#include "state/record_ref.h"
#include "state/records/settings.h"
#include "ui/story/story_pages.h"

namespace tw {

// Layouts take a capital for a component, so they know these by their capitalised names.
TW_DECLARE_TYPE(optaptap, ::tw::declaring::component<optaptap>("Optaptap")) {
    TW_OPTIONAL(next);
    TW_FIELD(tap);
    TW_FIELD(pic);
    TW_FIELD(tex);
    TW_OPTIONAL(fireSp);
}

TW_DECLARE_TYPE(tapGoOn, ::tw::declaring::component<tapGoOn>("TapGoOn")) {}

TW_DECLARE_TYPE(jianbunengdong, ::tw::declaring::component<jianbunengdong>("Jianbunengdong")) {
    TW_FIELD(bajian);
}

TW_DECLARE_TYPE(bajian, ::tw::declaring::component<bajian>("Bajian")) {
    TW_FIELD(dirt);
    TW_FIELD(energy);
    TW_FIELD(littleDirt);
    TW_FIELD(black);
    TW_FIELD(light);
    TW_FIELD(tex2);
    TW_FIELD(qj);
}

TW_DECLARE_TYPE(jianChuXian, ::tw::declaring::component<jianChuXian>("JianChuXian")) {
    TW_FIELD(p4);
    TW_FIELD(p5);
}

TW_DECLARE_TYPE(maskController, ::tw::declaring::component<maskController>("MaskController")) {
    TW_FIELD(mask);
    TW_FIELD(timeScale);
    TW_FIELD(img);
}

namespace {

constexpr float kFireFadeSeconds = 0.1f;
constexpr float kFireDimmed = 0.2f;
constexpr float kTextGoneTime = 1.1f;
constexpr float kLightFade = 0.05f;
constexpr float kEndFade = 0.1f;
constexpr float kBlackDelay = 1;
constexpr float kGreyDark = 150.0f / 255;
constexpr float kGreyLight = 200.0f / 255;
constexpr Vec2 kEnergyPlace{0, 30};
constexpr float kEnergyTurn = -45;
constexpr Vec2 kLittleDirtPlace{-11.4f, -7.4f};

// Normalized time belongs to the current state, so the state is checked first; 1 is one full play
// and 1.1 a tenth of a length more.
bool pastEnd(const Animator& animator, std::string_view state, float time = 1) {
    return animator.isInState(state) && animator.normalizedTime() > time;
}

Ref<Animator> animatorNamed(const Object& page, std::string_view name) {
    const Ref<Object> found = page.find(name);
    return found ? found->get<Animator>() : Ref<Animator>();
}

}  // namespace

void optaptap::start() {
    BXGameManager::Instance().isKTLogin = false;
}

// An ended animation can stay past its end for many frames, so pappe and tappe make their steps
// happen once. The last step needs no flag, as it switches the page off.
void optaptap::update() {
    if (pastEnd(*pic, "appear") && !pappe) {
        pappe = true;
        tex->play("appear");
    }
    if (pastEnd(*tex, "appear") && !tappe) {
        tappe = true;
        tap->setActive(true);
    }
    if (pastEnd(*tex, "disappear", kTextGoneTime)) {
        if (next) next->setActive(true);
        if (fireSp && object().name == "2") tween::fade(fireSp, kFireDimmed, kFireFadeSeconds);
        if (fireSp && object().name == "3") tween::fade(fireSp, 0, kFireFadeSeconds);
        object().setActive(false);
    }
}

// The hint reaches its page through its parent and finds the animators by the names "tex" and
// "pic", so a layout must keep these names.
void tapGoOn::update() {
    if (!input().pointerDown()) return;
    const Ref<Object> page = object().parent();
    for (const char* name : {"tex", "pic"}) {
        if (const Ref<Animator> animator = page ? animatorNamed(*page, name) : Ref<Animator>()) {
            animator->play("disappear");
        }
    }
    object().setActive(false);
}

void jianbunengdong::start() {
    bajian->setEnabled(false);
}

// Acts just while the sword is in "bj0". Here `tex` and `act` are flags for steps already taken;
// the text's animator is the local `text`.
void jianbunengdong::update() {
    const Ref<Animator> sword = animatorNamed(object(), "jian");
    const Ref<Animator> text = animatorNamed(object(), "tex");
    if (!sword || !text || !sword->isInState("bj0")) return;
    if (!tex) {
        tex = true;
        text->play("appear");
    }
    if (!act && pastEnd(*text, "appear")) {
        act = true;
        bajian->setEnabled(true);
    }
}

// The bounds rise and are exclusive: 1.0 gives "bj1", 1.4 already gives "bj2", and from 6.0 on the
// result is null.
const char* bajian::stageAt(float seconds) {
    static constexpr Stage stages[]{{1.4f, "bj1"},        {2.1f, "bj2"},      {3.0f, "bj3"},
                                    {kLightStage, "bj4"}, {kEndStage, "bj5"}, {kLastStage, "bj6"}};
    for (const Stage& stage : stages) {
        if (seconds < stage.until) return stage.state;
    }
    return nullptr;
}

void bajian::start() {
    BXDataManager::Instance().settingData->enableHapticTouch(true);
    anima = object().get<Animator>();
    jian = object().get<Image>();
}

void bajian::enter(const char* state) {
    // A view compares the characters; comparing the bare pointers would compare addresses.
    const std::string_view name = state;
    if (name == "bj5") {
        light->setActive(true);
        anima->crossFade(name, kLightFade);
    } else if (name == "bj6") {
        after(kBlackDelay, [shade = black] {
            if (shade) shade->setActive(true);
        });
        anima->crossFade(name, kEndFade);
    } else {
        anima->play(name);
    }
    if (name != "bj6") dirt.instantiate(object().parent());
    // These two objects last from the first stage to "bj6", so their references are kept for the
    // destroy below.
    if (name == "bj1") {
        enerr = energy.instantiate(&object());
        enerr->rotation = kEnergyTurn;
        enerr->setLocalPosition(kEnergyPlace);
        liDirr = littleDirt.instantiate(qj);
        liDirr->rotation = object().rotation;
        liDirr->setLocalPosition(kLittleDirtPlace);
    } else if (name == "bj2") {
        jian->color = Color{kGreyDark, kGreyDark, kGreyDark, 1};
    } else if (name == "bj4") {
        jian->color = Color{kGreyLight, kGreyLight, kGreyLight, 1};
    } else if (name == "bj6") {
        jian->color = Color::rgb(0xffffff);
        // Stops update from here on, so no later stage or press is looked at.
        end = true;
        if (enerr) enerr->destroy();
        if (liDirr) liDirr->destroy();
    }
}

void bajian::update() {
    if (end) return;
    if (!down) {
        if (!tex2->isInState("texshan")) tex2->play("texshan");
        // A release counts too, so a quick tap that began before the pull was allowed still starts it.
        if (input().pointerDown() || input().pointerUp()) down = true;
        if (!down) return;
    }
    // Time runs on after the press whether or not it is held. enter is called when the animator is
    // not yet in the state that this time asks for.
    timm += frameTime().delta;
    const char* state = stageAt(timm);
    if (state && !anima->isInState(state)) enter(state);
}

// Home is asked for 4 seconds after the start, two for each page.
Sequence jianChuXian::IEEnd() {
    co_await waitSeconds(kPageSeconds);
    p4->setActive(false);
    p5->setActive(true);
    if (const Ref<Animator> own = object().get<Animator>()) own->play("blackup");
    co_await waitSeconds(kPageSeconds);
    leaveStory();
}

// The index moves before it is used, so a list of 3 starting at index 0 shows 1, 2, 0. The frame
// that brings the interval to zero or below still returns, and the swap comes on the next one. An
// empty list is left early, before the remainder would divide by zero.
void maskController::update() {
    if (timeInterval > 0) {
        timeInterval -= frameTime().delta;
        return;
    }
    if (mask.empty()) return;
    index = (index + 1) % static_cast<int>(mask.size());
    img->mask = mask[static_cast<std::size_t>(index)];
    timeInterval = timeScale;
}

}  // namespace tw
