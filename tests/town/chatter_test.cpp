#include "town/chatter/eh_talk.h"

#include <algorithm>
#include <set>

#include "core/flow/scene_loader.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"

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

}  // namespace
}  // namespace tw
