#include "town/chatter/eh_talk.h"

#include <algorithm>
#include <string>

#include "battle/models/character_model_controller.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/text.h"

namespace tw {

TW_COMPONENT(EHTalk) {
    TW_FIELD(spawnPos);
    TW_OPTIONAL(talkPos);
    TW_FIELD(unit_character_models);
    TW_FIELD(characters);
    TW_FIELD(shadows);
    TW_FIELD(talks);
    TW_FIELD(talksContent);
    TW_OPTIONAL(clearOfSides);
    TW_OPERATION(setupHeroes);
    TW_OPERATION(autoTalk);
}

void EHTalk::start() {
    for (const Ref<Object>& talk : talks) _bubbleRests.push_back(talk->anchoredPosition);
    setupHeroes();
}

// The yard scrolls with the map while the side buttons stay; at either end of the map the speaker stands at the
// screen's edge, and its bubble would lie under those buttons and past the edge.
void EHTalk::keepBubbleClear() {
    const auto seat = static_cast<std::size_t>(talkIndex);
    if (seat >= talks.size() || seat >= _bubbleRests.size() || !talks[seat]->activeInHierarchy()) return;
    Object& bubble = *talks[seat];
    bubble.anchoredPosition = _bubbleRests[seat];
    const Rect bounds = bubble.canvasBounds();
    const float edge = kCanvasSize.x / 2 - clearOfSides;
    float shift = 0;
    if (bounds.min.x < -edge) {
        shift = -edge - bounds.min.x;
    } else if (bounds.max.x > edge) {
        shift = edge - bounds.max.x;
    }
    if (shift != 0) bubble.setCanvasPosition(bubble.canvasPosition() + Vec2{shift, 0});
}

int EHTalk::draw(std::size_t count) {
    return count == 0 ? 0 : static_cast<int>(_chance() % count);
}

void EHTalk::setupHeroes() {
    BXDataManager& data = BXDataManager::Instance();
    const std::vector<int> team(data.GetHeroTeam().begin(), data.GetHeroTeam().end());
    // Chance of its own: where the knights stand must not change the game's luck.
    constexpr double kSeedsPerSecond = 1000;
    auto seed = static_cast<unsigned>(frameTime().realNow * kSeedsPerSecond);
    for (const int hashCode : team) seed = seed * 31u + static_cast<unsigned>(hashCode);
    _chance.seed(seed);
    // The speaker stands on a spot of its own, from where its bubble clears the castle's plate; the others take
    // what is left of both kinds.
    std::vector<Ref<Object>> points = spawnPos;
    points.insert(points.end(), talkPos.begin(), talkPos.end());
    std::vector<std::size_t> freePoints;
    for (std::size_t point = 0; point < points.size(); ++point) freePoints.push_back(point);
    const std::size_t seats = std::min({team.size(), unit_character_models.size(), characters.size(), shadows.size()});
    std::vector<int> occupied;
    for (std::size_t seat = 0; seat < seats; ++seat) {
        if (team[seat] != 0 && occupied.size() < points.size()) {
            occupied.push_back(static_cast<int>(seat));
            continue;
        }
        unit_character_models[seat]->setEmptyCharacterModel();
        shadows[seat]->setActive(false);
    }
    talkIndex = occupied.empty() ? 0 : occupied[static_cast<std::size_t>(draw(occupied.size()))];
    std::ranges::stable_partition(occupied, [this](int seat) { return seat == talkIndex; });
    for (const int seatIndex : occupied) {
        const auto seat = static_cast<std::size_t>(seatIndex);
        const int hashCode = team[seat];
        const int id = data.getHeroIdByHashCode(hashCode);
        unit_character_models[seat]->initCharacterModel(
            hashCode, static_cast<BXConstants::CharacterAnimType>(BXDataManager::getHeroCareerById(id)), kFigureScale);
        // The talk spots are the last of the free points while the speaker draws first.
        const bool speaker = seatIndex == talkIndex && !talkPos.empty();
        const std::size_t from = speaker ? spawnPos.size() : 0;
        const auto drawn = from + static_cast<std::size_t>(draw(freePoints.size() - from));
        characters[seat]->setLocalPosition(points[freePoints[drawn]]->localPosition());
        freePoints.erase(freePoints.begin() + static_cast<std::ptrdiff_t>(drawn));
        shadows[seat]->setActive(true);
    }
    for (std::size_t seat = 0; seat < talks.size(); ++seat) talks[seat]->setActive(static_cast<int>(seat) == talkIndex);
    standInDepth();
    autoTalk();
}

// The farther knights first, so that the nearer stand in front of them; the speaker last, so that no knight covers
// its bubble.
void EHTalk::standInDepth() {
    std::vector<Ref<Object>> order = characters;
    std::ranges::stable_sort(
        order, [](const Ref<Object>& a, const Ref<Object>& b) { return a->localPosition().y > b->localPosition().y; });
    for (const Ref<Object>& knight : order) knight->setAsLastSibling();
    if (talkIndex >= 0 && static_cast<std::size_t>(talkIndex) < characters.size())
        characters[static_cast<std::size_t>(talkIndex)]->setAsLastSibling();
}

void EHTalk::autoTalk() {
    const auto seat = static_cast<std::size_t>(talkIndex);
    if (seat < talksContent.size()) talksContent[seat]->setKey("C7Talk" + std::to_string(draw(kLines) + 1));
    run(IEAutoTalk());
}

Sequence EHTalk::IEAutoTalk() {
    co_await waitSeconds(kLineSeconds);
    autoTalk();
}

}  // namespace tw
