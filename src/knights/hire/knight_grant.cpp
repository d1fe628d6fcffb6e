/*
 * Turns a drawn knight into an owned one and advances the hiring counters with it. hireCareers
 * supplies the careers, drawFiveStarKnight makes a knight from them that is not yet stored, and
 * storeDrawnKnight grows, records and counts it. playSummon only fills the wait on screen.
 */
#include "knights/hire/knight_grant.h"

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "engine/scene/object.h"
#include "knights/hire/eh_hero_info.h"
#include "platform/random.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {
namespace {

constexpr int kRareFrom = 3;
constexpr int kFiveStars = 5;
constexpr int kSummonSound = 7;

}  // namespace

int storeDrawnKnight(BXBasicProperty& block, const hire::DrawnKnight& knight) {
    const Number none(0);
    // The block has to be filled first, because the fight force and the stored name are read from
    // it.
    growKnight(block, knight.id, knight.starUps, knight.exp, 0, {none, none, none, none});
    const Number force =
        DataFightForce::getKnightPower(block.HP, block.STR, block.MGDamage, block.MP, dm().getLevelByExp(knight.exp));
    // The id is joined to the time so that different knights stored at the same moment do not hash
    // the same text.
    const std::string stamp = BXDataManager::getMyCurrTime().toString() + std::to_string(knight.id);
    const int hashCode = dm().getKnightUniqHashcode(stamp);
    dm().setHeroOwned(knight.id, knight.rarity, knight.exp, hashCode, block.Name, force, knight.starUps);
    // Counting is part of storing; a caller that also ran countKnightHire would count the hire
    // twice.
    countKnightHire(knight.id, knight.rarity);
    return hashCode;
}

void countKnightHire(int id, int rarity) {
    dm().addTargetHireNum();
    dm().addCareerHireNum(dm().getCareerHireType(static_cast<CareerType>(DataKnights::getHeroCareerById(id))));
    if (rarity >= kRareFrom) dm().addRarity3HireNum();
    dm().addAchievementDataByType("ownKnight", 1);
}

std::vector<int> hireCareers() {
    if (BXGameManager::Instance().DEBUG_UNLOCK_ALL_CAREER) return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    return hire::drawableCareers(dm().getUnlockedCareers());
}

hire::DrawnKnight drawFiveStarKnight() {
    const std::vector<int> careers = hireCareers();
    const int career = careers[static_cast<std::size_t>(randomIndex(careers.size()))];
    return {hire::drawKnightId(career, kFiveStars), kFiveStars, hire::drawExp(dm().getMaxCareerLv(career)), 0};
}

// The refs are taken by value so that the coroutine keeps its own across the wait. `view` and the
// sound manager may be absent, `card` and `anim` may not.
Sequence playSummon(Ref<Object> view, Ref<Object> card, Ref<Object> anim, float seconds) {
    if (view) view->setActive(true);
    card->setActive(false);
    anim->setScale(1);
    // The summoning and its knight belong to the panel: the back key closes the panel, not them alone.
    anim->setActive(true);
    if (const Ref<WMSoundManager> sound = WMSoundManager::Instance()) sound->PlayButtonSound(kSummonSound);
    co_await waitSeconds(seconds);
    anim->setActive(false);
}

}  // namespace tw
