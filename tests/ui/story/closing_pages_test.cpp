#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/input/input.h"
#include "engine/widgets/text.h"
#include "ui/story/story_pages.h"

namespace tw {
namespace {

class ClosingPages : public RulesTest {
protected:
    ClosingPages() { settleLoader(); }
    ~ClosingPages() override {
        BXGameManager::Instance().isUploadingKTData = false;
        settleLoader();
    }

    BlackStory& pages(const std::string& keys) {
        Object& root = loadScene(fmt::format(R"(<object name="Closing" anchor="fill" active="false"><CanvasGroup/>
            <BlackStory canvasGroup="." dialogs="{}" changePageTime="1"/>
            <text name="text" size="800 400"/><object name="tip" active="false"/></object>)",
                                             keys));
        step();
        BlackStory& story = *root.find("Closing")->get<BlackStory>();
        story.InitBlackStory();
        return story;
    }
    void tap() {
        input().sendPress({0, 0});
        step();
        input().sendRelease({0, 0});
        step();
    }
    static bool leaving() { return WMLoadingSceneController::sceneToLoad == "HomeScene"; }
};

// One page a tap, the first one's fade-in included; the tap after the last page goes home and marks the story played.
TEST_F(ClosingPages, EachTapTurnsAPageAndTheLastLeavesForHome) {
    pages("STORY_END_1");
    tap();
    EXPECT_TRUE(leaving());
    EXPECT_EQ(settings().openSceneAnimPlayed(), 1);

    settleLoader();
    settings().openSceneAnimPlayed(0);
    BlackStory& three = pages("A#B, C, D");
    EXPECT_EQ(three.text->text(), "A\nB");
    tap();
    // A page change takes one and a half times its time: out, a pause, back in. A tap meanwhile is dropped.
    tap();
    stepSeconds(1.6f);
    EXPECT_EQ(three.text->text(), "C");
    tap();
    stepSeconds(1.6f);
    EXPECT_EQ(three.text->text(), "D");
    EXPECT_FALSE(leaving());
    tap();
    EXPECT_TRUE(leaving());
}

// While the partner's upload runs the story is marked played but stays; a later tap tries again.
TEST_F(ClosingPages, AnUploadUnderWayHoldsTheWayHome) {
    pages("STORY_END_1");
    BXGameManager::Instance().isUploadingKTData = true;
    tap();
    EXPECT_EQ(settings().openSceneAnimPlayed(), 1);
    EXPECT_FALSE(leaving());
    BXGameManager::Instance().isUploadingKTData = false;
    tap();
    EXPECT_TRUE(leaving());
}

}  // namespace
}  // namespace tw
