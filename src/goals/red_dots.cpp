/*
 * Decides for each kind of badge whether there is something to do, and shows or hides its dot.
 * Each CheckRedDot works out a yes or no from the records and hands it to the base class, which
 * stores it in isShowRedDot and redraws the dot with its pulse. Some checks do more than read: the
 * council ones redraw the council panel first, the forge one remembers which kind can be forged,
 * and the sign-up one may open a new day.
 */
#include "goals/red_dots.h"

#include <vector>

#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "goals/goal_rules.h"
#include "items/forge/forge_rules.h"
#include "knights/hire/hire_rules.h"
#include "platform/date_time.h"
#include "state/records/goals.h"
#include "state/records/items.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/council/eh_congress_panel.h"
#include "town/home/bx_home_scene.h"

namespace tw {
namespace {

constexpr float kPulseScale = 1.18f;
constexpr float kPulseSeconds = 0.45f;
// These are compared with "greater than", so the dot needs at least 10 wood, 50 stone or 500
// copper.
constexpr int kExchangeWoodAbove = 9;
constexpr int kExchangeStoneAbove = 49;
constexpr int kExchangeCopperAbove = 499;

// An empty stamp means no refresh was recorded and counts as due. Otherwise it is due once
// kRefreshSeconds have passed, the exact second included.
bool freeHireRefreshDue() {
    const std::string& stamp = dm().settingData->employersRefreshTime();
    if (stamp.empty()) return true;
    const DateTime now = BXDataManager::getMyCurrTime();
    return (now - DateTime::fromStamp(stamp)).totalSeconds() >= hire::kRefreshSeconds;
}

/// The council draws and re-evaluates its members whenever a badge asks after it, so the badge tells the news.
void refreshCouncil() {
    if (const Ref<EHCongressPanel> council = EHCongressPanel::Instance()) council->initCongressPanel();
}

// News is a member who can dispatch a mission or has one done, or any open target that reached its
// goal.
bool councilHasNews() {
    using State = BXConstants::NPCState;
    for (const RecordRef<GDENpcData>& npc : dm().playerData->npcs()) {
        const auto state = static_cast<State>(npc->state());
        if (state == State::MissionCanDispatch || state == State::MissionDone) return true;
    }
    return goals::anyTargetDone();
}

// Whether the strongest free piece would go on: the slot is empty or wears something weaker.
template <class Stack, class Power>
bool betterPieceFree(const std::vector<RecordRef<Stack>>& candidates, const RecordRef<GDEEquipmentData>& worn,
                     Power power) {
    if (candidates.empty()) return false;
    // Only the first candidate is compared, so the list has to come with the strongest piece
    // first.
    const RecordRef<Stack>& best = candidates.front();
    // A slot record with equipId 0 counts as empty, just like no record, and then any candidate is
    // an improvement.
    if (!worn || worn->equipId() == 0) return true;
    // An equally strong piece does not count, as swapping it in would gain nothing.
    return power(best->id(), best->upLv()) > power(worn->equipId(), worn->equipUpLv());
}

}  // namespace

TW_COMPONENT(EHBasicRedDotController) {
    TW_FIELD(isShowRedDot);
    TW_OPTIONAL(redDot);
    TW_OPERATION(CheckRedDot);
    TW_OPERATION(hideRedDot);
    TW_OPERATION(showRedDot);
    TW_OPERATION(refreshRedDotState);
}
TW_COMPONENT(EHRedDotHire, EHBasicRedDotController) {}
TW_COMPONENT(EHRedDotAutoEquip, EHBasicRedDotController) {
    TW_FIELD(hashcode);
}
TW_COMPONENT(EHRedDotAutoTeam, EHBasicRedDotController) {}
TW_COMPONENT(EHReddotForge, EHBasicRedDotController) {}
TW_COMPONENT(EHRedDotExchange, EHBasicRedDotController) {}
TW_COMPONENT(EHRedDotCongress, EHBasicRedDotController) {}
TW_COMPONENT(EHRedDotLeague, EHBasicRedDotController) {}
TW_COMPONENT(EHRedDotTarget, EHBasicRedDotController) {}
TW_COMPONENT(EHRedDotAchievement, EHBasicRedDotController) {}
TW_COMPONENT(EHRedDotSignUp, EHBasicRedDotController) {}
TW_COMPONENT(EHRedDotNoviceGift, EHBasicRedDotController) {}

void EHBasicRedDotController::hideRedDot() {
    setShown(false);
}

void EHBasicRedDotController::showRedDot() {
    setShown(true);
}

// Both the flag and the picture change here, so a check that goes through this method cannot leave
// them apart.
void EHBasicRedDotController::setShown(bool shown) {
    isShowRedDot = shown;
    refreshRedDotState();
}

void EHBasicRedDotController::refreshRedDotState() {
    // The child named "RedDot" is looked up when none was assigned. Without one the flag is still
    // kept, but nothing is drawn.
    if (!redDot) redDot = object().find("RedDot");
    if (!redDot) return;
    // The old pulse is stopped before a new one starts, so that repeated checks do not stack
    // tweens on the same dot.
    _pulse.kill();
    redDot->setActive(isShowRedDot);
    if (!isShowRedDot) return;
    // A stopped pulse may leave the dot between two sizes, so the new one starts again from 1.
    redDot->setScale(1);
    _pulse = tween::scale(redDot, kPulseScale, kPulseSeconds).yoyo().ease(Ease::InOutSine);
}

void EHRedDotHire::CheckRedDot() {
    setShown(freeHireRefreshDue());
}

// Compares the best free armor, hand piece and stone with what the knight of this hashcode wears.
// One better piece is enough, and an unknown hashcode hides the dot.
void EHRedDotAutoEquip::CheckRedDot() {
    BXDataManager& m = dm();
    const RecordRef<GDEHeroData> hero = m.GetHeroOwnedByHashcode(hashcode);
    if (!hero) {
        setShown(false);
        return;
    }
    const CareerType career = DataKnights::careerOfKnight(hero->id());
    const int h = hashcode;
    bool better = betterPieceFree(m.GetAllUnequipArmorsByCareerType(career, true), m.GetHeroEquipArmor(h),
                                  [&m](int id, int upLv) { return m.getArmorFightForce(id, upLv); });
    const auto handPower = [&m](int id, int upLv) { return m.getHandheldFightForce(id, upLv); };
    const std::vector<RecordRef<GDEHandheldData>> hands = m.GetAllUnequipHandheldsByCareerType(career, true);
    // Both hands are compared against the same list, so one strong piece may count for either.
    // Once better is true, the remaining comparisons are skipped.
    better = better || betterPieceFree(hands, m.GetHeroEquipMasterHand(h), handPower) ||
             betterPieceFree(hands, m.GetHeroEquipSlaveHand(h), handPower);
    const auto stonePower = [&m](int id, int upLv) { return m.getStoneFightForce(id, upLv); };
    const std::vector<RecordRef<GDEStoneData>> stones = m.GetAllUnequipStonesByCareerType(career, true);
    better = better || betterPieceFree(stones, m.GetHeroEquipStone(h, false), stonePower);
    // The second stone slot is looked at only when the knight's data at its present star upgrades
    // allows two stones. Otherwise that slot would pass for an empty one.
    if (m.GetHeroDataByID(hero->id(), hero->starNumUpgradeTimes()).canEquipTwoStones)
        better = better || betterPieceFree(stones, m.GetHeroEquipStone(h, true), stonePower);
    setShown(better);
}

void EHRedDotAutoTeam::CheckRedDot() {
    constexpr int kInBattle = 1;
    constexpr int kInMine = 2;
    BXDataManager& m = dm();
    bool free = false;
    // With a full team there is no place to fill, so the dot stays off however many knights are
    // idle.
    if (m.GetHeroInBattleTeamNum() < m.getCurrKnightBattleNum()) {
        for (const RecordRef<GDEHeroData>& hero : m.GetHeroOwned()) {
            const int state = m.GetHeroState(hero->hashCode());
            if (state != kInBattle && state != kInMine) free = true;
        }
    }
    setShown(free);
}

void EHReddotForge::CheckRedDot() {
    // Hidden first because the loop only ever shows the dot. If no kind can be forged, forgeType
    // keeps its earlier value.
    hideRedDot();
    const TableList recipes = dm().ReadFromCSV("forgeMaterial");
    using Kind = BXConstants::ForgeType;
    // The order matters: the first kind with enough material is stored in forgeType and ends the
    // search, so armor goes before potions.
    for (const Kind kind : {Kind::Armor, Kind::Handheld, Kind::Stone, Kind::Potion}) {
        // Only the recipe of the highest level open at the present forge level is tested for each
        // kind.
        const int level = forge::recipeMaxLevel(kind, dm().getForgeLevel());
        const std::vector<forge::MaterialNeed> needs =
            forge::parseRecipe(forge::recipeText(recipes->rows(), level, kind));
        if (needs.empty()) continue;
        std::vector<int> owned;
        // owned is built in the order of needs, so that the two lists match entry by entry.
        for (const forge::MaterialNeed& need : needs) owned.push_back(dm().getMaterialNum(need.id));
        if (forge::forgesAffordable(needs, owned, 1) == 0) continue;
        forgeType = kind;
        showRedDot();
        return;
    }
}

void EHRedDotExchange::CheckRedDot() {
    setShown(dm().getWoodNum() > kExchangeWoodAbove || dm().getStoneNum() > kExchangeStoneAbove ||
             dm().getCopperNum() > kExchangeCopperAbove);
}

void EHRedDotCongress::CheckRedDot() {
    // The council is redrawn before the question, because that re-evaluates the member states
    // which councilHasNews reads.
    refreshCouncil();
    setShown(councilHasNews());
}

void EHRedDotLeague::CheckRedDot() {
    // The same order as for the council's own dot, with a due hire refresh as a further reason to
    // show it.
    refreshCouncil();
    setShown(councilHasNews() || freeHireRefreshDue());
}

void EHRedDotTarget::CheckRedDot() {
    setShown(goals::anyTargetDone());
}

// Looks for one achievement that has reached its goal and is not yet received. Records without a
// table row or a type are passed over.
void EHRedDotAchievement::CheckRedDot() {
    bool waiting = false;
    const TableList table = dm().ReadFromCSV("achievement");
    for (const RecordRef<GDEAchievementData>& achievement : dm().playerData->achievements()) {
        if (achievement->isRewardReceived()) continue;
        const TableRow* row = table->findById(achievement->id());
        if (!row) continue;
        const auto type = row->find("type");
        if (type == row->end()) continue;
        if (dm().getAchievementDataByType(type->second) >= DataTables::getInteger(*row, "goal")) {
            waiting = true;
            break;
        }
    }
    setShown(waiting);
}

void EHRedDotNoviceGift::CheckRedDot() {
    setShown(BXHomeScene::noviceGiftClaimable());
}

void EHRedDotSignUp::CheckRedDot() {
    // The order of the two tests matters: refreshSignUpDay can reset the day and the round, and it
    // is not called until tut_deco is 1.
    setShown(dm().settingData->tut_deco() == 1 && goals::refreshSignUpDay());
}

}  // namespace tw
