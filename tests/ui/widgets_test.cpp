/*
 * Builds small scenes from markup, moves them on by frames or by direct calls, and checks what the
 * widgets leave behind in positions, colours, focus and activity. Each test loads its own scene
 * and looks its objects up by path. Where a test reads the result of an animation, it first steps
 * past the animation's length, so the waiting times belong to what is tested. The translation
 * merge at the end of the widget checks is the exception: it needs no scene and compares a whole
 * text.
 */
#include "ui/widgets/animation_widgets.h"

#include "engine/input/input.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"
#include "goals/red_dots.h"
#include "support/engine_test.h"
#include "ui/widgets/full_screen_dialog.h"
#include "ui/widgets/layout_widgets.h"
#include "ui/widgets/translation_merge.h"

namespace tw {

/// Hears which card the carousel puts in focus.
struct FocusProbe : Component {
    // Kept in the order of the calls, so a test can check the sequence and that no card was
    // reported twice.
    std::vector<int> heard;
    void REC_ScrollRectChangeToIndex(int index) { heard.push_back(index); }
};

// The declaration lets the scene markup name the probe as a tag and registers the operation under
// its name.
TW_COMPONENT(FocusProbe) {
    TW_OPERATION(REC_ScrollRectChangeToIndex);
}

namespace {

using Widgets = EngineTest;

TEST_F(Widgets, TheCarouselGlidesToTheNearestCardAndReportsIt) {
    Object& root = loadScene(R"(<object name="Holder" anchor="fill"><FocusProbe/>
        <object name="View" size="900 400">
          <ScrollView content="Content" horizontal="true" vertical="false" ends="Free"/>
          <ScrollRectSnap/>
          <object name="Content" size="0 400">
            <image name="A" pos="0 0" size="200 200"/><image name="B" pos="300 0" size="200 200"/>
            <image name="C" pos="600 0" size="200 200"/>
          </object>
        </object></object>)");
    // The snap points and the cards' scales are read only after a frame has run.
    step();
    const Ref<ScrollRectSnap> snap = root.find("Holder/View")->get<ScrollRectSnap>();
    // Each point is the content position that brings a card into focus, so it is the card's x
    // negated: B at 300 gives -300.
    EXPECT_EQ(snap->points, (std::vector<float>{0, -300, -600}));
    EXPECT_FLOAT_EQ(root.find("Holder/View/Content/B")->scale.x, 0.7f);

    Object& content = *root.find("Holder/View/Content");
    // OnDrag and DragEnd stand around the move as a finger would cause them; the glide is expected
    // only after DragEnd.
    snap->OnDrag();
    // At -160 the content is 160 away from A's point and 140 from B's, so B is the nearest.
    content.anchoredPosition.x = -160;
    snap->DragEnd();
    stepSeconds(4);
    EXPECT_NEAR(content.anchoredPosition.x, -300, 0.5f);
    EXPECT_FLOAT_EQ(root.find("Holder/View/Content/B")->scale.x, 1);
    // Index 0 comes from the card that had the focus first, and 1 from the glide; four seconds of
    // frames must not repeat either.
    EXPECT_EQ(root.find("Holder")->get<FocusProbe>()->heard, (std::vector<int>{0, 1}));

    // From index 1 the first call reaches 2, the last card, and the second must stay there instead
    // of running past the end.
    snap->MoveNext();
    snap->MoveNext();
    stepSeconds(2);
    EXPECT_EQ(snap->tarIndex, 2);
    // -150 lies exactly between 0 and -300; a tie goes to the lower index.
    EXPECT_EQ(ScrollRectSnap::nearestPoint(snap->points, -150), 0);
}

TEST_F(Widgets, AFrameAnimationHoldsEachSpriteTenFramesAndTheLastBriefly) {
    Object& root = loadScene("<image name='Light'><EHLightAnim/></image>");
    const Ref<EHLightAnim> anim = root.find("Light")->get<EHLightAnim>();
    // Six sprites make 5 the last index, the one that is held briefly.
    for (const char* name : {"Kit/red-dot", "Kit/sparkle", "Kit/glow", "Kit/ring", "Kit/disc", "Kit/rays"}) {
        anim->sprites.push_back(Sprite::load(name));
    }
    std::vector<int> shown;
    // One round fits in 52 calls: about ten for each index from 0 to 4, one or two for index 5,
    // and then the return to 0.
    for (int frame = 0; frame < 52; ++frame) {
        // Called directly and not through the engine's frames, so the counts below are counts of
        // calls.
        anim->stepFrame();
        shown.push_back(anim->currIndex);
    }
    const auto frames = [&](int index) { return std::ranges::count(shown, index); };
    // About ten frames: the tenths add up in single precision.
    for (int index = 1; index <= 4; ++index) EXPECT_NEAR(frames(index), 10, 1) << index;
    EXPECT_LE(frames(5), 2);
    EXPECT_GE(frames(5), 1);
    EXPECT_EQ(shown.back(), 0);
}

TEST_F(Widgets, AGroupGivesEveryMemberOneAlphaAndKeepsTheirColours) {
    // The label follows the group because effectUITexts is on.
    Object& root = loadScene(R"(<object name="Group"><SpriteRendererGroup effectUITexts="true"/>
        <image name="Red" color="red"/><text name="Label" text="a" color="gold"/></object>)");
    const Ref<SpriteRendererGroup> group = root.find("Group")->get<SpriteRendererGroup>();
    group->setAlpha(0.5f);
    // The whole colour is compared, so a change to red, green or blue would fail as well as a
    // wrong alpha.
    EXPECT_EQ(root.find("Group/Red")->get<Image>()->color, Color::parse("red")->withAlpha(0.5f));
    EXPECT_EQ(root.find("Group/Label")->get<Text>()->color, Color::parse("gold")->withAlpha(0.5f));
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

TEST_F(Widgets, AFullScreenDialogTakesTheBackKeyAndCyclesItsFields) {
    Object& root = loadScene(R"(<object name="Dialog" anchor="fill">
        <FullScreenDialogBase background="Backdrop" window="Window" inputList="Window/Fields/*"/>
        <image name="Backdrop" anchor="fill"><CanvasGroup/></image>
        <object name="Window" size="600 600"><object name="Fields">
          <repeat count="3"><object name="Field${i}" size="300 60"><TextInput label="Label"/>
            <text name="Label"/></object></repeat>
        </object></object></object>)");
    step();
    const Ref<FullScreenDialogBase> dialog = root.find("Dialog")->get<FullScreenDialogBase>();
    // Hiding first makes the Show below a real change of state.
    dialog->Hide();
    EXPECT_FALSE(dialog->isShow());
    dialog->Show();
    EXPECT_TRUE(dialog->isShow());
    // No field has been given the focus yet, so the cycle starts at the first.
    dialog->ChangeActiveInput();
    EXPECT_TRUE(dialog->inputList[0]->isFocused());
    // From the last of the three fields the cycle wraps round to index 0.
    dialog->inputList[2]->focus();
    dialog->ChangeActiveInput();
    EXPECT_TRUE(dialog->inputList[0]->isFocused());

    input().sendKeyDown(Key::Escape);
    // The half second leaves the window time to be put away before its active state is read.
    stepSeconds(0.5f);
    EXPECT_FALSE(dialog->isShow());
    EXPECT_FALSE(root.find("Dialog/Window")->activeSelf());
}

// A dialog placed inactive has never started; showing and hiding it must work all the same.
TEST_F(Widgets, AFullScreenDialogThatNeverStartedShowsAndHides) {
    Object& root = loadScene(R"(<object name="Dialog" anchor="fill" active="false">
        <FullScreenDialogBase background="Backdrop" window="Window" useAnimation="false" showWithPause="true"/>
        <image name="Backdrop" anchor="fill"><CanvasGroup/></image>
        <object name="Window" size="600 600"/></object>)");
    // This frame passes while the dialog is still inactive, so Hide and Show below meet one that
    // has not started.
    step();
    const Ref<FullScreenDialogBase> dialog = root.find("Dialog")->get<FullScreenDialogBase>();
    dialog->Hide({});
    dialog->Show();
    // The frames after Show let the late start run, which must not undo the showing.
    step(2);
    EXPECT_TRUE(dialog->isShow());
    EXPECT_TRUE(root.find("Dialog")->activeSelf());
    EXPECT_TRUE(root.find("Dialog/Window")->activeSelf()) << "its late start leaves it shown";
    // With showWithPause the time scale is 0 while the dialog shows, and Cancel must bring it back
    // to 1.
    EXPECT_EQ(frameTime().scale, 0);
    dialog->Cancel();
    EXPECT_FALSE(dialog->isShow());
    EXPECT_FALSE(root.find("Dialog/Window")->activeSelf());
    EXPECT_EQ(frameTime().scale, 1);
}

TEST_F(Widgets, TheMergeKeepsALineForEveryRowOfTheTranslations) {
    const DataTable a(Table{{{"Key", "Hi"}, {"Type", "Text"}, {"English", "Hello"}},
                            {{"Key", "Gone"}, {"English", "Lost"}},
                            {{"Key", "Quote"}, {"English", "Q"}}});
    // "Gone" has no row here and "Hi" has two, of which the first supplies the Russian text.
    const DataTable b(Table{{{"Key", "Hi"}, {"Russian", "Privet"}},
                            {{"Key", "Hi"}, {"Russian", "Second"}},
                            {{"Key", "Quote"}, {"Russian", "\""}}});
    // The text opens with the UTF-8 byte order mark. "Gone" leaves an empty line, so later rows
    // keep their line numbers, and the lone quotation mark comes out as an empty cell.
    EXPECT_EQ(TamselMerge::mergedText(a, b),
              "\xEF\xBB\xBF"
              "Key,Type,Desc,English,Chinese (Simplified),Chinese (Traditional),Russian\n"
              "Hi,Text,,Hello,,,Privet\n"
              "\n"
              "Quote,,,Q,,,\n");
}

// The fold-out starts open and folds at once; the badge on it goes when the player has seen what it marks.
TEST_F(Widgets, AFoldOutFoldsAtStartAndClearsItsBadgeOnceItHasMoved) {
    Object& root = loadScene(R"(<object name="Fold" size="200 160">
        <EHShowTopDownAnim redDotController="Badge"/>
        <image name="viewport" anchor="fill"/>
        <image name="button" size="96 100"><image name="Arrow" size="64 64"/></image>
        <object name="Badge"><EHBasicRedDotController/><image name="RedDot" active="false"/></object>
      </object>)");
    step();
    const Ref<EHShowTopDownAnim> fold = root.find("Fold")->get<EHShowTopDownAnim>();
    const Ref<EHBasicRedDotController> badge = root.find("Fold/Badge")->get<EHBasicRedDotController>();
    EXPECT_FALSE(fold->showState);
    // The first folding has to be over before the badge is raised, since a folding clears the
    // badge on its way.
    stepSeconds(0.2f);
    badge->showRedDot();
    fold->TopDownBtnTapped();
    EXPECT_TRUE(fold->showState);
    stepSeconds(0.1f);
    EXPECT_TRUE(badge->isShowRedDot) << "the opening takes 0.15 s";
    // Together with the 0.1 s before, this passes the 0.15 s that the opening takes.
    stepSeconds(0.1f);
    EXPECT_FALSE(badge->isShowRedDot);
    EXPECT_NEAR(root.find("Fold/button")->localPosition().y, -80, 0.01f);
    EXPECT_NEAR(root.find("Fold/viewport")->sizeDelta.y, 100, 0.01f);

    badge->showRedDot();
    fold->TopDownBtnTapped();
    stepSeconds(0.1f);
    EXPECT_FALSE(badge->isShowRedDot) << "the folding clears it half way";
    stepSeconds(0.1f);
    // Folded, the button is at 30, which is half the Fold's height less half the button's own: 80
    // - 50.
    EXPECT_NEAR(root.find("Fold/button")->localPosition().y, 30, 0.01f);
}

}  // namespace
}  // namespace tw
