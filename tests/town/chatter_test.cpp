#include "town/chatter/eh_talk.h"

#include <algorithm>
#include <set>

#include "core/flow/scene_loader.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/draw_order.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "town/home/bx_home_scene.h"
#include "town/home/feature_locks.h"

namespace tw {
namespace {

class Chatter : public RulesTest {
protected:
    EHTalk& enterWithTeam(const std::vector<int>& team) {
        WMLoadingSceneController::isTransitingScene = false;
        for (std::size_t seat = 0; seat < team.size(); ++seat) {
            if (team[seat] != 0) addKnight(team[seat], 100001, 1, 1);
        }
        SavedList<int>& seats = player().heroesTeam();
        seats.clear();
        for (const int hashCode : team) seats.push_back(hashCode);
        player().Set_heroesTeam();
        scenes().loadNow("HomeScene");
        step();
        return *scenes().findFirst<EHTalk>(Search::All);
    }
};

// Each seated knight stands on a point of its own with its shadow; empty seats show nobody; only the speaker's
// bubble shows, the speaker in front, and a team with nobody still fills the first bubble.
TEST_F(Chatter, TheTeamStandsApartAndOneKnightSpeaks) {
    const std::vector<std::vector<int>> teams{{11, 12, 13, 14, 15, 16}, {21, 0, 23, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
    for (const std::vector<int>& team : teams) {
        EHTalk& talk = enterWithTeam(team);
        std::set<std::pair<float, float>> places;
        std::set<int> seated;
        for (std::size_t seat = 0; seat < team.size(); ++seat) {
            EXPECT_EQ(talk.shadows[seat]->activeSelf(), team[seat] != 0) << seat;
            if (team[seat] == 0) continue;
            seated.insert(static_cast<int>(seat));
            const Vec2 at = talk.characters[seat]->localPosition();
            places.insert({at.x, at.y});
        }
        EXPECT_EQ(places.size(), seated.size()) << "every knight on a point of its own";
        if (!seated.empty()) {
            EXPECT_TRUE(seated.contains(talk.talkIndex));
            // The speaker stands where its bubble clears the castle's plate.
            const Vec2 speaker = talk.characters[static_cast<std::size_t>(talk.talkIndex)]->localPosition();
            EXPECT_TRUE(std::ranges::any_of(talk.talkPos,
                                            [&](const Ref<Object>& spot) { return spot->localPosition() == speaker; }));
        } else
            EXPECT_EQ(talk.talkIndex, 0);
        for (std::size_t seat = 0; seat < talk.talks.size(); ++seat)
            EXPECT_EQ(talk.talks[seat]->activeSelf(), static_cast<int>(seat) == talk.talkIndex) << seat;
        const Ref<Text> line = talk.talksContent[static_cast<std::size_t>(talk.talkIndex)];
        EXPECT_FALSE(line->text().empty());
        EXPECT_EQ(line->text().find("C7Talk"), std::string::npos) << "a translated line";
        scenes().unload(Ref<Scene>(scenes().active()));
        step();
        GDEDataManager::Init();
    }
}

// The team idles in front of the temple, yet a locked temple's padlock and level stay readable: the grey plate draws
// above every knight, and no speaker's bubble, from any of the points where knights speak, reaches the plate.
TEST_F(Chatter, ALockedTemplesPlateShowsAboveTheKnightsAndClearOfTheirBubbles) {
    player().kingdomLv(0);
    EHTalk& talk = enterWithTeam({11, 12, 13, 14, 15, 16});
    const Ref<EHSingleLock> temple = BXHomeScene::Instance()->singleLocks.at(9);
    ASSERT_TRUE(temple && temple->lockImg);
    const Ref<Object> plate = temple->lockImg;
    ASSERT_TRUE(plate->activeInHierarchy()) << "the temple is locked at kingdom level 0";
    const auto within = [](const Object* object, const Object& ancestor) {
        for (; object; object = object->parent().get())
            if (object == &ancestor) return true;
        return false;
    };

    std::size_t highestFigure = 0;
    std::size_t lowestLockPart = SIZE_MAX;
    const std::vector<DrawItem> order = drawOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!order[i].graphic) continue;
        const Object* drawn = &order[i].graphic->object();
        if (within(drawn, *plate)) lowestLockPart = std::min(lowestLockPart, i);
        for (std::size_t seat = 0; seat < talk.characters.size(); ++seat)
            if (within(drawn, *talk.characters[seat]) && !within(drawn, *talk.talks[seat]))
                highestFigure = std::max(highestFigure, i);
    }
    ASSERT_NE(lowestLockPart, SIZE_MAX);
    ASSERT_GT(highestFigure, 0u);
    EXPECT_GT(lowestLockPart, highestFigure) << "the padlock, the name and the level draw over the knights";

    const Rect padlock = plate->find("Padlock")->canvasBounds();
    const Rect shown = plate->canvasBounds();
    const Rect lockArea{{std::min(padlock.min.x, shown.min.x), std::min(padlock.min.y, shown.min.y)},
                        {std::max(padlock.max.x, shown.max.x), std::max(padlock.max.y, shown.max.y)}};
    const std::size_t speaker = static_cast<std::size_t>(talk.talkIndex);
    for (const Ref<Object>& spot : talk.talkPos) {
        talk.characters[speaker]->setLocalPosition(spot->localPosition());
        EXPECT_FALSE(talk.talks[speaker]->canvasBounds().overlaps(lockArea))
            << "a bubble over the temple's plate at " << spot->localPosition().x << ", " << spot->localPosition().y;
    }
}

// The map scrolls under the round buttons at its sides; at either end the speaker stands at the screen's edge, and
// its bubble slides in to lie whole on the screen and clear of those buttons and their names.
TEST_F(Chatter, TheBubbleStaysBetweenTheSideButtonsAtEitherEndOfTheMap) {
    EHTalk& talk = enterWithTeam({11, 12, 13, 14, 15, 16});
    const Ref<ScrollView> map = BXHomeScene::Instance()->homeSceneScrollRect;
    std::vector<Rect> sides;
    for (const char* name : {"SignUpButton", "GiftsButton", "GemAdButton", "CoinAdButton", "RebirthButton",
                             "TargetButton", "AchieveButton", "DivinePowerButton"}) {
        const Ref<Object> button = scenes().active().root().find(std::string("HomeScene/") + name);
        sides.push_back(button->canvasBounds());
        sides.push_back(button->find("Label")->canvasBounds());
    }
    const std::size_t speaker = static_cast<std::size_t>(talk.talkIndex);
    const Object& bubble = *talk.talks[speaker];
    const Vec2 rest = bubble.anchoredPosition;
    for (const float end : {0.0f, 1.0f}) {
        map->setHorizontalPosition(end);
        for (const Ref<Object>& spot : talk.talkPos) {
            talk.characters[speaker]->setLocalPosition(spot->localPosition());
            step();
            const Rect shown = bubble.canvasBounds();
            const std::string where = "at the map's " + std::string(end == 0 ? "west" : "east") + " end, from " +
                                      std::to_string(spot->localPosition().x);
            EXPECT_GE(shown.min.x, -kCanvasSize.x / 2) << where;
            EXPECT_LE(shown.max.x, kCanvasSize.x / 2) << where;
            for (const Rect& side : sides) EXPECT_FALSE(shown.overlaps(side)) << where;
        }
    }
    // In the middle of the map it stands over its knight's head, as laid out.
    map->setHorizontalPosition(0.5f);
    step();
    EXPECT_EQ(bubble.anchoredPosition, rest);
}

}  // namespace
}  // namespace tw
