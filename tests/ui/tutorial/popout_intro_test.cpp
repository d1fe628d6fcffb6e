#include "ui/tutorial/popout_intro.h"

#include "core/game_manager.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace tw {
namespace {

class SpotlightTest : public EngineTest {
protected:
    SpotlightTest() {
        root = &loadScene(R"xml(
            <image name="Target" pos="200 300" size="160 90"><Button onTap="Pressed:setActive(true)"/></image>
            <object name="Pressed" active="false"/>
            <object name="Sets">
              <WMTutManager>
                <step script="TUT_ONE" positionTransform="Target" invokeMaskedObjectEvent="true"/>
                <step script="TUT_TWO" hasContinueButton="true" waitingTimeAdd="5"/>
              </WMTutManager>
            </object>
            <object name="TipBelow">
              <WMTutManager>
                <step script="TUT_ONE" positionTransform="Target" isTipOnPoint="true"
                      isPositionTransformInOtherCanvas="true" tipOrientation="DOWN" arrowOrientation="DOWN"/>
              </WMTutManager>
            </object>
            <image name="Aside" size="160 90" active="false"><Button/></image>
            <object name="Screen" anchor="fill">
              <object name="Panel" anchor="fill">
                <image name="Near" pos="0 0" size="160 90"><Button/></image>
                <image name="Neighbour" pos="-400 -700" size="200 90"><Button/></image>
                <text name="Caption" size="300 60" text="Words of the panel" active="false"/>
                <text name="Page" anchor="fill" fontSize="60" active="false"/>
              </object>
            </object>
            <object name="Captioned">
              <WMTutManager>
                <step script="TUT_ONE" positionTransform="Near" isTipOnPoint="true"
                      isPositionTransformInOtherCanvas="true" tipOrientation="DOWN" arrowOrientation="DOWN"/>
              </WMTutManager>
            </object>
            <object name="Lesson">
              <WMTutManager>
                <step script="TUT_ONE" positionTransform="Near" isTipOnPoint="true" hasContinueButton="true"
                      isPositionTransformInOtherCanvas="true" tipOrientation="DOWN" arrowOrientation="DOWN"/>
              </WMTutManager>
            </object>
            <object name="Crowded">
              <WMTutManager>
                <step script="TUT_ONE" positionTransform="Near" isTipOnPoint="true"
                      isPositionTransformInOtherCanvas="true" tipOrientation="DOWN" arrowOrientation="DOWN"/>
                <step script="TUT_TWO" positionTransform="Neighbour" hasContinueButton="true"/>
              </WMTutManager>
            </object>
            <object name="Boxed">
              <WMTutManager><step script="TUT_TWO" positionTransform="Near" hasContinueButton="true"/></WMTutManager>
            </object>
            <object name="Intro" anchor="fill" active="false">
              <WMPopoutIntro canvasGroup="." tipBacking="tipBacking"/>
              <spotlight name="maskedBackground" anchor="fill" hole="maskObject"/>
              <CanvasGroup/>
              <object name="maskObject" size="200 200">
                <image name="maskObjectButton" anchor="fill" color="clear"><Button onTap="MaskedButtonTapped"/></image>
                <image name="hintImage" pos="90 -110" size="150 150" sprite="Kit/hand"/>
              </object>
              <image name="arrow" sprite="Kit/arrow"/>
              <object name="hintBoxParent"><CanvasGroup/><text name="hintText" size="600 100"/></object>
              <image name="tipBacking" active="false"/>
              <text name="float_tip" size="300 80"/>
              <image name="continueButton" sprite="Kit/button-green" anchor="bottom" pos="0 260" size="380 130">
                <Button onTap="ContinueButtonTapped"/>
              </image>
            </object>)xml");
        intro = scenes().findFirst<WMPopoutIntro>(Search::All);
        set = scenes().findFirst<WMTutManager>(Search::All);
    }

    static bool introInProgress() { return BXGameManager::Instance().isIntroProgess; }

    Object* root = nullptr;
    Ref<WMPopoutIntro> intro;
    Ref<WMTutManager> set;
};

TEST_F(SpotlightTest, AStepTakesTapsAfterItsWaitAndTheHoleLiesOnTheTarget) {
    intro->StartTut(set);
    EXPECT_TRUE(introInProgress());
    stepSeconds(0.70f);
    EXPECT_FALSE(intro->canInteracte);
    stepSeconds(0.05f);
    EXPECT_TRUE(intro->canInteracte);
    EXPECT_EQ(intro->maskObject->canvasBounds().centre(), (Vec2{200, 300}));
    // With room below, the hand points up at the target from under it, over none of it and into the hole.
    const Rect hand = intro->hintImage->object().canvasBounds();
    const Rect target = root->find("Target")->canvasBounds();
    EXPECT_LE(hand.max.y, target.min.y);
    EXPECT_TRUE(hand.overlaps(intro->maskObject->canvasBounds()));
    EXPECT_GT(intro->hintImage->object().scale.y, 0) << "finger up";
    EXPECT_FALSE(intro->continueButton->object().activeSelf());
}

TEST_F(SpotlightTest, TheHandShowsWholeBesideATargetAtTheBottomEdge) {
    // Where the bottom tabs stand, there is no room below the target: the hand points down at it from above.
    const Rect screen = intro->object().canvasBounds();
    root->find("Target")->setCanvasPosition({200, screen.min.y + 100});
    intro->StartTut(set);
    stepSeconds(0.75f);
    const Rect hand = intro->hintImage->object().canvasBounds();
    const Rect target = root->find("Target")->canvasBounds();
    EXPECT_GE(hand.min.y, screen.min.y + WMPopoutIntro::kHandMargin);
    EXPECT_GE(hand.min.y, target.max.y) << "over none of the target";
    EXPECT_TRUE(hand.overlaps(intro->maskObject->canvasBounds())) << "its finger reaches into the hole";
    EXPECT_LT(intro->hintImage->object().scale.y, 0) << "finger down";
}

TEST_F(SpotlightTest, ATipBelowATargetAtTheRightEdgeStandsUnderTheHandAndInsideTheMargin) {
    const Rect screen = intro->object().canvasBounds();
    root->find("Target")->setCanvasPosition({screen.max.x - 100, 300});
    intro->StartTut(root->find("TipBelow")->get<WMTutManager>());
    stepSeconds(0.75f);
    const Rect tip = intro->float_tip->object().canvasBounds();
    const Rect hand = intro->hintImage->object().canvasBounds();
    EXPECT_LE(tip.max.y, hand.min.y) << "the words are not under the hand";
    EXPECT_LE(tip.max.x, screen.max.x - 24) << "the screen's margin stays clear";
}

// Before the fix a second tap while the step faded out ended the next step unseen.
TEST_F(SpotlightTest, OneTapEndsOneStepAndTheLastEndsTheSet) {
    intro->StartTut(set);
    stepSeconds(0.8f);
    intro->MaskedButtonTapped();
    intro->MaskedButtonTapped();
    step();
    EXPECT_EQ(intro->currentEventIndex, 1);
    EXPECT_TRUE(root->find("Pressed")->activeSelf()) << "the target's own button was pressed";

    stepSeconds(1.70f);
    EXPECT_FALSE(intro->canInteracte) << "five extra units of wait";
    stepSeconds(0.1f);
    ASSERT_TRUE(intro->canInteracte);
    EXPECT_TRUE(intro->continueButton->object().activeSelf());
    EXPECT_EQ(intro->maskObject->localPosition(), WMPopoutIntro::kParked) << "a step without a target has no hole";
    intro->ContinueButtonTapped();
    stepSeconds(0.05f);
    EXPECT_FALSE(introInProgress());
    stepSeconds(0.2f);
    EXPECT_FALSE(intro->object().activeSelf());
}

// Before the fix a set cut off with its scene left every later battle ignoring taps on units.
TEST_F(SpotlightTest, DestroyingTheOverlayMidSetEndsTheTutorialState) {
    intro->StartTut(set);
    stepSeconds(0.3f);
    intro->object().destroy();
    step();
    EXPECT_FALSE(introInProgress());
}

TEST(SpotlightPlace, TheFirstCandidateClearOfEverythingAndOnTheScreenWins) {
    const Rect screen{{-500, -900}, {500, 900}};
    const std::vector<Rect> keep{{{-100, -50}, {100, 50}}, {{200, 200}, {400, 300}}};
    struct Case {
        std::vector<Vec2> candidates;
        std::optional<Vec2> chosen;
    };
    const Case cases[] = {
        {{{0, 0}, {0, 200}}, Vec2{0, 200}},            // the first lies over the first rectangle
        {{{300, 250}, {-300, 250}}, Vec2{-300, 250}},  // over the second
        {{{480, 600}, {0, -300}}, Vec2{0, -300}},      // half off the screen's edge
        {{{0, 40}, {250, 260}}, std::nullopt},         // nowhere clear
        {{{0, 110}}, Vec2{0, 110}},                    // touching is not covering
    };
    for (const Case& c : cases) EXPECT_EQ(WMPopoutIntro::clearPlace({200, 120}, c.candidates, keep, screen), c.chosen);
}

// Where a text's words are inked on the canvas.
Rect inkOf(const Text& text) {
    const Object& holder = text.object();
    const Rect ink = text.layout().bounds;
    return (holder.toCanvas() * Affine{.origin = holder.rect().min}).bounds(ink);
}

// A tip's words never lie bare over the screen's own: the tip goes where they are clear, and where no place is, a
// plate behind it keeps it readable.
TEST_F(SpotlightTest, ATipKeepsOffTheScreensWordsOrIsBackedWhereItCannot) {
    const Ref<WMTutManager> captioned = root->find("Captioned")->get<WMTutManager>();
    const Ref<Text> caption = root->find("Screen/Panel/Caption")->get<Text>();
    const Ref<Text> page = root->find("Screen/Panel/Page")->get<Text>();
    const Ref<Object> backing = intro->tipBacking->object();
    root->find("Screen/Panel/Near")->setCanvasPosition({0, 0});
    const auto show = [&] {
        intro->StartTut(captioned);
        stepSeconds(0.75f);
        return inkOf(*intro->float_tip);
    };
    const auto finish = [&] {
        intro->MaskedButtonTapped();
        stepSeconds(0.5f);
    };
    // The panel's caption stands where the tip went on a bare panel.
    const Rect bare = show();
    EXPECT_FALSE(backing->activeSelf());
    finish();
    caption->object().setCanvasPosition(bare.centre());
    caption->object().setActive(true);
    const Rect moved = show();
    EXPECT_FALSE(moved.overlaps(inkOf(*caption))) << "the tip found words of its own";
    EXPECT_FALSE(backing->activeSelf()) << "words in the clear need no plate";
    finish();

    // Words over all of the panel: the tip lies over some, on its plate.
    std::string words;
    for (int i = 0; i < 300; ++i) words += "words ";
    page->setText(words);
    page->object().setActive(true);
    const Rect covered = show();
    ASSERT_TRUE(covered.overlaps(inkOf(*page)));
    ASSERT_TRUE(backing->activeSelf());
    const Rect plate = backing->canvasBounds();
    EXPECT_TRUE(plate.contains(covered.min) && plate.contains(covered.max)) << "the plate lies behind all the words";
    finish();
    page->object().setActive(false);
    show();
    EXPECT_FALSE(backing->activeSelf()) << "the next step without the page has no plate";
}

// A hint never lies over what its step points at, what comes next or a control beside it: a tip that would cover
// the next target goes elsewhere, and the continue button leaves its place when the target stands there.
TEST_F(SpotlightTest, HintsLeaveTheTargetTheNextTargetAndTheirNeighboursUncovered) {
    const auto apart = [](const Rect& a, const Rect& b) {
        return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
    };
    const Rect screen = intro->object().canvasBounds();
    const Ref<Object> target = root->find("Screen/Panel/Near");
    const Ref<Object> neighbour = root->find("Screen/Panel/Neighbour");
    // The next target stands where a tip below the first one would go, and the continue button rests on the next.
    target->setCanvasPosition({0, 0});
    neighbour->setCanvasPosition({0, -150});
    intro->StartTut(root->find("Crowded")->get<WMTutManager>());
    stepSeconds(0.75f);
    const Rect tip = intro->float_tip->object().canvasBounds();
    EXPECT_TRUE(apart(tip, target->canvasBounds()));
    EXPECT_TRUE(apart(tip, neighbour->canvasBounds())) << "the next target is in sight";
    intro->MaskedButtonTapped();
    neighbour->setCanvasPosition({0, screen.min.y + 260});
    stepSeconds(1.2f);
    ASSERT_TRUE(intro->continueButton->object().activeSelf());
    EXPECT_TRUE(apart(intro->continueButton->object().canvasBounds(), neighbour->canvasBounds()));
}

// The tip keeps off a control that stands in sight beside the target's panel, as the home's side buttons beside its
// strips, and the continue button shown without the hint box keeps off the screen's words as the tip does.
TEST_F(SpotlightTest, HintsKeepOffTheControlsBesideThePanelAndALoneContinueButtonOffWords) {
    const Ref<Object> target = root->find("Screen/Panel/Near");
    const Ref<Object> aside = root->find("Aside");
    target->setCanvasPosition({0, 0});
    intro->StartTut(root->find("Captioned")->get<WMTutManager>());
    stepSeconds(0.75f);
    const Rect bare = intro->float_tip->object().canvasBounds();
    intro->MaskedButtonTapped();
    stepSeconds(0.5f);
    aside->setCanvasPosition(bare.centre());
    aside->setActive(true);
    intro->StartTut(root->find("Captioned")->get<WMTutManager>());
    stepSeconds(0.75f);
    EXPECT_FALSE(intro->float_tip->object().canvasBounds().overlaps(aside->canvasBounds()));
    intro->MaskedButtonTapped();
    stepSeconds(0.5f);
    aside->setActive(false);

    // A lesson's tip with its continue button, whose resting place the caption takes.
    const Ref<Text> caption = root->find("Screen/Panel/Caption")->get<Text>();
    caption->object().setCanvasPosition(intro->continueButton->object().canvasPosition());
    caption->object().setActive(true);
    intro->StartTut(root->find("Lesson")->get<WMTutManager>());
    stepSeconds(0.75f);
    ASSERT_TRUE(intro->continueButton->object().activeSelf());
    const Rect button = intro->continueButton->object().canvasBounds();
    EXPECT_FALSE(button.overlaps(inkOf(*caption)));
    EXPECT_FALSE(button.overlaps(target->canvasBounds()));
    EXPECT_FALSE(button.overlaps(intro->float_tip->object().canvasBounds()));
    // Beside the tip's words, so that the two read together.
    const Rect words = inkOf(*intro->float_tip);
    const float apartX = std::max({0.0f, words.min.x - button.max.x, button.min.x - words.max.x});
    const float apartY = std::max({0.0f, words.min.y - button.max.y, button.min.y - words.max.y});
    EXPECT_LE(std::max(apartX, apartY), 80) << "the button stands by the tip";
}

// The hint box and its continue button rise together off the target; where the button would then lie over words
// below the box, it tucks up against the box, onto its lower frame, clear of the box's own words.
TEST_F(SpotlightTest, AContinueButtonUnderTheHintBoxTucksUpOffTheWordsBelowIt) {
    const Rect screen = intro->object().canvasBounds();
    Object& box = intro->hintBoxParent->object();
    Object& button = intro->continueButton->object();
    box.setSize({900, 300});
    box.setCanvasPosition({0, screen.min.y + 500});
    root->find("Screen/Panel/Neighbour")->setCanvasPosition({0, screen.max.y - 100});
    const Ref<Object> target = root->find("Screen/Panel/Near");
    target->setCanvasPosition({0, screen.min.y + 260});
    const auto play = [&] {
        intro->StartTut(root->find("Boxed")->get<WMTutManager>());
        stepSeconds(1.2f);
        EXPECT_TRUE(button.activeSelf());
        const Rect at = button.canvasBounds();
        intro->ContinueButtonTapped();
        stepSeconds(0.5f);
        return at;
    };
    const Rect lifted = play();
    EXPECT_FALSE(lifted.overlaps(target->canvasBounds()));
    EXPECT_LE(lifted.max.y, box.canvasBounds().min.y) << "with nothing to keep off, it stays under the box";

    // A caption across the lifted button's lower half.
    const Ref<Text> caption = root->find("Screen/Panel/Caption")->get<Text>();
    caption->object().setCanvasPosition({0, lifted.min.y + 30});
    caption->object().setActive(true);
    const Rect tucked = play();
    const Rect boxAt = box.canvasBounds();
    EXPECT_FALSE(tucked.overlaps(inkOf(*caption)));
    EXPECT_FALSE(tucked.overlaps(target->canvasBounds()));
    EXPECT_GT(tucked.max.y, boxAt.min.y) << "on the box's frame";
    EXPECT_LT(tucked.min.y, boxAt.min.y) << "still below the box";
    EXPECT_LT(tucked.max.y, inkOf(*intro->hintText).min.y) << "the box's words show";
}

// A continue button under the hint box that would lie over one of the panel's own buttons, as the mines' exchange at
// the panel's foot, rises with the box until it is clear, the box still off the target. Before the fix it stayed on
// the button it hid.
TEST_F(SpotlightTest, AContinueButtonUnderTheHintBoxRisesOffThePanelsOwnButton) {
    const Rect screen = intro->object().canvasBounds();
    Object& box = intro->hintBoxParent->object();
    Object& button = intro->continueButton->object();
    box.setSize({900, 300});
    box.setCanvasPosition({0, screen.min.y + 500});
    const Ref<Object> target = root->find("Screen/Panel/Near");
    target->setCanvasPosition({0, screen.max.y - 300});
    // Too tall for the button to tuck up past it onto the box's frame.
    const Ref<Object> foot = root->find("Screen/Panel/Neighbour");
    foot->setCanvasPosition({0, screen.min.y + 260});
    intro->StartTut(root->find("Boxed")->get<WMTutManager>());
    stepSeconds(1.2f);
    ASSERT_TRUE(button.activeSelf());
    EXPECT_FALSE(button.canvasBounds().overlaps(foot->canvasBounds()));
    EXPECT_FALSE(box.canvasBounds().overlaps(target->canvasBounds()));
    EXPECT_LE(button.canvasBounds().max.y, box.canvasBounds().min.y + 1) << "still under the box";
}

// The hand takes the target's other side where its own would hide one of the panel's other buttons.
TEST_F(SpotlightTest, TheHandPointsFromAboveWhereBelowItWouldHideAnotherButton) {
    const Ref<Object> target = root->find("Screen/Panel/Near");
    const Ref<Object> below = root->find("Screen/Panel/Neighbour");
    target->setCanvasPosition({0, 0});
    below->setCanvasPosition({56, -124});
    intro->StartTut(root->find("Captioned")->get<WMTutManager>());
    stepSeconds(0.75f);
    const Rect hand = intro->hintImage->object().canvasBounds();
    EXPECT_FALSE(hand.overlaps(below->canvasBounds()));
    EXPECT_GE(hand.min.y, target->canvasBounds().max.y) << "above the target";
    EXPECT_TRUE(hand.overlaps(intro->maskObject->canvasBounds())) << "its finger reaches into the hole";
}

}  // namespace
}  // namespace tw
