/*
 * Tests three layers of the story dialogs: splitting a written script into titled lines, choosing
 * the slot of a dimension boss's dialog, and showing lines in the dialog box. The first two are
 * direct calls that need no scene. The box tests share a fixture that loads one box with its named
 * widgets, then call its methods and step simulated time, since a line takes time to type and taps
 * depend on it.
 */
#include "ui/story/dialogs.h"

#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace tw {
namespace {

// One script and the lines it should split into. An empty title stands for a piece whose speaker
// is NULL, and also for one kept whole because it doesn't parse.
struct Piece {
    const char* text;
    std::vector<std::pair<std::string, std::string>> lines;  // title, content
};

TEST(CreateADialog, ReadsTitlesAndQuotedTextsAndKeepsAMalformedPieceWhole) {
    const std::vector<Piece> cases{
        {"NULL:'Welcome'|Guard:'Halt!'", {{"", "Welcome"}, {"Guard", "Halt!"}}},
        {"NULL:''", {{"", ""}}},
        {"Sage:'one':two", {{"Sage", "one"}}},
        // A missing term comes back as its bare key, and a piece may have lost its quotes.
        {"QUEST_DONE_TEXT", {{"", "QUEST_DONE_TEXT"}}},
        {"Guard:x|NULL:'ok'", {{"", "Guard:x"}, {"", "ok"}}},
        {"骑士:“你好”|NULL:“好”", {{"骑士", "你好"}, {"", "好"}}},
    };
    for (const Piece& piece : cases) {
        // Pieces are separated by a bar and each is read on its own, so in "Guard:x|NULL:'ok'" the
        // unquoted first piece stays whole as content while the second still parses. Text after
        // the closing quote is dropped: "Sage:'one':two" gives just "one".
        const DialogList lines = WMDialogsManager::createADialog(piece.text, false);
        ASSERT_EQ(lines.size(), piece.lines.size()) << piece.text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].title, piece.lines[i].first) << piece.text;
            EXPECT_EQ(lines[i].content, piece.lines[i].second) << piece.text;
            EXPECT_TRUE(lines[i].isDirectionInTheLeft);
            EXPECT_FALSE(lines[i].showHeadImage);
        }
    }
}

TEST(DimensionBossDialogs, PastTheSeventhBossTheLastThreeRepeat) {
    // Indexes up to 6 keep their own slot. From 7 on, slots 4, 5 and 6 cycle: 7, 8 and 9 take them
    // in turn, and 10 is back at 4.
    for (const auto& [index, slot] : {std::pair{0, 0}, {4, 4}, {6, 6}, {7, 4}, {8, 5}, {9, 6}, {10, 4}}) {
        EXPECT_EQ(dimensionBossDialogSlot(index), slot) << index;
    }
}

class DialogBoxTest : public EngineTest {
protected:
    DialogBoxTest() {
        // The order of the three sprites matters, because the tests expect titles to pick a
        // portrait by position: "xx2" takes the second, and a title without such a number,
        // "Merlin", takes the first.
        loadScene(R"(
            <object name="Box">
              <WMDialogManager characterImage="Kit/medallion-blue, Kit/medallion-red, Kit/medallion-green"/>
              <image name="backgroundImg" size="400 200"/>
              <image name="headImageLeft" size="100 100"/>
              <image name="headImageRight" size="100 100"/>
              <text name="title" size="300 50"/>
              <text name="content" size="300 100"/>
              <image name="indicator" size="20 20"/>
            </object>)");
        box = scenes().findFirst<WMDialogManager>();
    }

    static WMSceneDialog_Dialog line(std::string content, std::string title = {}, bool ends = false) {
        WMSceneDialog_Dialog made;
        made.content = std::move(content);
        made.title = std::move(title);
        made.isEndDialog = ends;
        return made;
    }

    Ref<WMDialogManager> box;
};

TEST_F(DialogBoxTest, TapsWaitForTheLineAndAnEndLineEndsTheList) {
    int ended = 0;
    std::vector<int> left;
    // The second line is marked as an end line, so the list finishes there and "three" is never
    // reached. The index callback runs as a line is left, the other one when the list is over.
    box->ShowDialogs(
        {line("one", "xx3"), line("two", "", true), line("three")}, "test", {},
        [&](WMDialogManager&, int index) { left.push_back(index); }, [&](WMDialogManager&) { ++ended; });
    EXPECT_EQ(box->headImageLeft->sprite(), Sprite::load("Sprites/Kit/medallion-green"));
    EXPECT_FALSE(box->headImageRight->object().activeSelf());

    box->DialogButtoTapped();
    EXPECT_TRUE(left.empty()) << "a tap while the line types is ignored";
    // Long enough for a three-letter line to finish typing; until then a tap neither advances nor
    // reports an index.
    stepSeconds(0.8f);
    box->DialogButtoTapped();
    EXPECT_EQ(box->currentTextIndex, 1);
    stepSeconds(0.8f);
    // An untitled line must clear the speaker of the line before it, or "xx3" would still read
    // here.
    EXPECT_EQ(box->title->text(), "");
    box->DialogButtoTapped();
    EXPECT_EQ(left, (std::vector<int>{0, 1}));
    EXPECT_EQ(ended, 1);
    // The list is already over, so a further tap must not report its end a second time.
    box->DialogButtoTapped();
    EXPECT_EQ(ended, 1);
}

// The box never shows as an empty frame: its first line's speaker reads, and its words start, as it appears.
TEST_F(DialogBoxTest, TheFirstLineShowsAsTheBoxAppears) {
    box->ShowDialogs({line("At last you are awake", "xx1"), line("two")}, "test", {}, {}, {});
    // A single step has to be enough for the title and for full opacity; the content gets a little
    // longer because it is typed out.
    step();
    EXPECT_EQ(box->title->text(), "xx1");
    EXPECT_FLOAT_EQ(box->title->color.a, 1);
    EXPECT_FLOAT_EQ(box->content->color.a, 1);
    stepSeconds(0.1f);
    EXPECT_FALSE(box->content->text().empty());
}

TEST_F(DialogBoxTest, PortraitsFollowTheTitleAndTheSide) {
    EXPECT_EQ(box->getCharacterImage("xx2"), Sprite::load("Sprites/Kit/medallion-red"));
    EXPECT_EQ(box->getCharacterImage("Merlin"), Sprite::load("Sprites/Kit/medallion-blue"));
    box->ShowCharacterImageLeftOrRight(true, false, "xx1");
    EXPECT_EQ(box->backgroundImg->scale.x, -1);
    EXPECT_TRUE(box->headImageRight->object().activeSelf());
    box->ShowCharacterImageLeftOrRight(false, true, "xx1");
    EXPECT_EQ(box->backgroundImg->scale.x, -1) << "hiding the portraits leaves the mirroring";
    EXPECT_FALSE(box->headImageLeft->object().activeSelf());
}

}  // namespace
}  // namespace tw
