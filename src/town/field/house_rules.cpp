/*
 * Keeps the daily entry counts of the two special dungeons and starts their runs. A tag or run
 * kind is looked up among the two HouseKind constants, and fieldsOf turns the result into the
 * settings fields to use, so the same functions serve both. enterGame checks for a refusal, counts
 * the entry, prepares the game manager and loads the battle scene. It does not test the daily
 * limit, so replayHouseRun does that before calling it.
 */
#include "town/field/house_rules.h"

#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "state/records/settings.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw::field {
namespace {

constexpr char kBattleScene[] = "GameScene";
constexpr int kFirstLevel = 1;
constexpr char kNeverDay[] = "19700101";

// Pointers to members, not values: the settings record is supplied at each use. Calling the field
// without an argument reads it, with one writes it.
struct HouseFields {
    Field<int> GDESettingData::*entries;
    Field<std::string> GDESettingData::*lastDay;
};

// Whatever is not the Hut gets the Mountain's fields, so a third HouseKind would share the
// Mountain's counter until it had a branch here.
HouseFields fieldsOf(const HouseKind& house) {
    if (house.tag == kHut.tag) return {&GDESettingData::EnterTimeHUT, &GDESettingData::lastRefreshTimeHUT};
    return {&GDESettingData::EnterTimeMOUNTAIN, &GDESettingData::lastRefreshTimeMOUNTAIN};
}

}  // namespace

const HouseKind* houseByTag(std::string_view tag) {
    for (const HouseKind* house : {&kHut, &kMountain})
        if (house->tag == tag) return house;
    return nullptr;
}

const HouseKind* houseByGameType(GameType type) {
    for (const HouseKind* house : {&kHut, &kMountain})
        if (house->gameType == type) return house;
    return nullptr;
}

int entriesToday(const GDESettingData& settings, std::string_view tag) {
    const HouseKind* house = houseByTag(tag);
    if (!house) return 0;
    return (settings.*fieldsOf(*house).entries)();
}

bool resetEntriesIfNewDay(GDESettingData& settings, std::string_view tag, const std::string& today) {
    const HouseKind* house = houseByTag(tag);
    if (!house) return false;
    const HouseFields fields = fieldsOf(*house);
    std::string stored = (settings.*fields.lastDay)();
    // An empty stamp counts as this old day, so the first check differs from today, stores today's
    // stamp and sets the count to 0.
    if (stored.empty()) stored = kNeverDay;
    if (stored == today) return false;
    (settings.*fields.lastDay)(today);
    (settings.*fields.entries)(0);
    return true;
}

Refusal runRefusal(std::string_view tag) {
    BXDataManager& data = BXDataManager::Instance();
    // The bag is tested first, so a Mountain run with a full bag and no team reports the bag.
    if (tag == kMountain.tag && data.checkPotionUpToMaxNum(true)) return Refusal::BagFull;
    if (data.checkIFHeroTeamEmpty()) return Refusal::EmptyTeam;
    return Refusal::None;
}

std::string_view refusalKey(Refusal refusal) {
    switch (refusal) {
        case Refusal::NoEntriesLeft: return "ChallengeFinish";
        case Refusal::BagFull: return "Mountain_Condition";
        case Refusal::EmptyTeam: return "Select1Knight";
        case Refusal::None: break;
    }
    return "";
}

bool enterGame(std::string_view tag) {
    const HouseKind* house = houseByTag(tag);
    if (!house) return false;
    const Refusal refusal = runRefusal(tag);
    if (refusal != Refusal::None) {
        WMPopoutController::CreatePopoutMessage(T(refusalKey(refusal)));
        return false;
    }
    BXDataManager& data = BXDataManager::Instance();
    GDESettingData& settings = *data.settingData;
    const HouseFields fields = fieldsOf(*house);
    (settings.*fields.entries)((settings.*fields.entries)() + 1);

    BXGameManager& game = BXGameManager::Instance();
    game.prepareRun(house->gameType, kFirstLevel, data.GetCoin());
    game.lastMaxPassLevel = data.GetMaxPassLevel();
    WMLoadingSceneController::LoadScene(kBattleScene);
    WMLoadingSceneController::loadingScenePreAnimationName = "";
    return true;
}

bool replayHouseRun(GameType type) {
    const HouseKind* house = houseByGameType(type);
    if (!house) return false;
    // With 2 entries used the replay goes on and enterGame makes it 3; with 3 used it is refused.
    if (entriesToday(*BXDataManager::Instance().settingData, house->tag) >= kEnterSumTime) {
        WMPopoutController::CreatePopoutMessage(T(refusalKey(Refusal::NoEntriesLeft)));
        return false;
    }
    return enterGame(house->tag);
}

}  // namespace tw::field
