/*
 * Opens the save's records and fills in what they lack. SetupDatas first replaces the record
 * members that the set-up methods work on, so it has to run before any of those is called
 * directly. Defaults go in where a value is empty, zero or too short, which leaves a player's
 * progress alone, and one-time conversions are guarded by flags in the save. The order counts: the
 * gold floor looks at the int fields before they are converted, and careers are checked once the
 * league and the buildings have their starting values. ResetDatas wipes the save, and the
 * coroutine at the end reads tables ahead of their first use.
 */
#include "data/startup.h"

#include <fmt/format.h>

#include "core/constants.h"
#include "core/game_manager.h"
#include "data/area_access.h"
#include "platform/preferences.h"
#include "skills/divine/ability_data.h"
#include "state/record_store.h"

namespace tw {

using area::manager;
using area::player;
using area::settings;

namespace {

/// The stamps of a new save, in the two forms that the game writes.
constexpr char kNoStamp[] = "19700101000000";
constexpr char kNoDay[] = "19700101";

constexpr int kTeamSeats = 6;
constexpr int kStatueCount = 10;
constexpr int kUnlockedStatues = 6;
constexpr int kFirstMine = 7001;
constexpr int kStartingKnightRoom = 3;
constexpr int kKeptSixKnights = 6;
constexpr int kJobCount = 6;
constexpr int kFirstRelicId = 10001;
constexpr int kKeepsakeHandheld = 9999;
constexpr int kKeepsakeLevel = 5;
constexpr int kTempleKinds = 9;
constexpr int kBossKeys = 15;
constexpr int kRewardStates = 30;
constexpr int kChargeStates = 20;
constexpr int kKnightRewards = 10;
constexpr int kSaleItems = 10;
constexpr int kTutorials = 30;
constexpr int kGemRebateMonths = 2;
constexpr int kManaGiftDays = 7;

/// A list shorter than `length` becomes `length` zeros; its entries are lost. A longer one stays.
template <class T>
void atLeastZeros(ListField<T>& list, int length) {
    if (list().count() >= length) return;
    list(std::vector<T>(static_cast<std::size_t>(length)));
}

/// A stamp that was never set, or holds only a placeholder.
bool isUnset(const std::string& stamp) {
    return stamp.size() <= 1;
}

}  // namespace

void DataStartup::SetupDatas() {
    AbilityData = tw::AbilityData::GetData();
    // The members are replaced before anything else because the references below and the set-up
    // methods reach the records through them. A reference taken from an earlier run still points
    // at the earlier record.
    playerData = makeRecord<GDEPlayerData>("playerData");
    settingData = makeRecord<GDESettingData>("settings");
    woodTeam = makeRecord<GDEWoodTeamData>("woodTeam");
    stoneTeam = makeRecord<GDEStoneTeamData>("stoneTeam");
    copperTeam = makeRecord<GDECopperTeamData>("copperTeam");
    GDEPlayerData& p = *playerData;
    GDESettingData& s = *settingData;
    BXDataManager& dm = manager();

    if (s.watchVideoForConinGem10().empty()) s.watchVideoForConinGem10(kNoStamp);

    // This repair has no flag in the save, so it runs at every set-up and must do no harm to a
    // roster that is already in order.
    dm.fixHeroIndexBug();
    // An older save keeps its gold as an int until the conversion below; a floor written now would hide it from that
    // conversion, and its gold, elf stones and knights' exp would be lost.
    const bool awaitsConversion =
        p.n_coin().empty() && (p.coin() != 0 || p.elfStone() != 0 || !p.heroesOwned().empty());
    // The floor is not only for a new save: while tut_hire is 0, a balance of 0 becomes 1000 again
    // at the next set-up, whereas a balance of 1 is left as it is.
    if (s.tut_hire() == 0 && dm.GetCoin() <= Number::Zero && !awaitsConversion) dm.SetCoin(Number("1000"));

    // Derived once from older progress: dimension 2 with a maxPassLevel of 150 gives max(200, 150)
    // = 200, and dimension 1 with 130 gives 130. While both are 0 the result stays 0 and is worked
    // out again at the next start.
    if (p.SumMaxPassLevel() == 0) p.SumMaxPassLevel(std::max(dm.GetDimension() * 100, p.maxPassLevel()));
    // The flag is written after the repair, here and in the blocks like it below, so a repair that
    // is cut short runs again at the next start.
    if (s.FixEquipIndexBug() == 0) {
        dm.fixEquipmentsIndexBug();
        s.FixEquipIndexBug(1);
    }
    if (p.heroesTeam().empty()) p.heroesTeam(std::vector<int>(kTeamSeats));
    if (p.n_crystal().empty()) p.n_crystal("0");

    // Ten statues, of which indexes 0 to 5 start unlocked and index 0 alone starts with upLv 1.
    // The list is filled first and Set_statues is called once, after the loop.
    if (p.statues().empty()) {
        for (int i = 0; i < kStatueCount; ++i) {
            RecordRef<GDEStatueData> statue = makeRecord<GDEStatueData>(fmt::format("Statue{}", i));
            statue->index(i);
            statue->isUnlocked(i < kUnlockedStatues);
            statue->upLv(i == 0 ? 1 : 0);
            statue->specialType(false);
            p.statues().push_back(statue);
        }
        p.Set_statues();
    }

    // A maxKnightNum below 1 marks a league that was never set up, and writing 3 keeps the block
    // from running again. It has to come before setupDecorations, which may set the room to 6: the
    // block would then be skipped, and the mine and the dispatch and hire limits would not get
    // their values.
    if (const RecordRef<GDELeagueData>& league = p.league(); league && league->maxKnightNum() < 1) {
        league->currentMineID(kFirstMine);
        league->maxKnightNum(kStartingKnightRoom);
        league->maxDispatchNum(1);
        league->maxKnightHireLevel(1);
        for (auto field :
             {&GDELeagueData::unlockLvAngel, &GDELeagueData::unlockLvArcher, &GDELeagueData::unlockLvElf,
              &GDELeagueData::unlockLvMage, &GDELeagueData::unlockLvPaladin, &GDELeagueData::unlockLvPriest,
              &GDELeagueData::unlockLvSoldier, &GDELeagueData::unlockLvThief, &GDELeagueData::unlockLvTramp})
            ((*league).*field)(0);
    }

    setupUnlockNum();
    setupDecorations();
    setupEmployers();
    setupGoods();
    setupNpcs();
    setupRelics();
    setupJobs();
    setupAchievement();
    // Runs after the league block and setupDecorations because it compares the building levels
    // with the career grades. Zeroing the grades after this call would lock the careers again
    // until the next set-up.
    checkCareerUnlocked();

    // An empty handheld list gets one keepsake. Its type, UnEquiped, is the one that
    // getHandheldTypeByString gives for "石中剑".
    if (p.handhelds().empty()) {
        dm.addHandheld(kKeepsakeHandheld, kKeepsakeLevel, 0, static_cast<int>(BXConstants::HandheldType::UnEquiped), 1);
    }

    // Either big-number field with text in it shows that the save already uses that form, so the
    // conversion is skipped. A new save gets here with the gold floor written. n_crystal cannot
    // serve as a sign, since it was filled with "0" above whatever the save's age.
    if (!p.n_coin().empty() || !p.n_elfStone().empty()) s.isBigNumberVersion(1);
    if (s.isBigNumberVersion() == 0) {
        dm.fixBigNumberBug();
        s.isBigNumberVersion(1);
    }
    if (s.fixEquipmentsBug() == 0) {
        dm.fixEquipmentsBug();
        s.fixEquipmentsBug(1);
    }
    setLastMainCastleMaxLevel();
    // Written without a test, unlike the room counts in setupUnlockNum, so the constant replaces
    // whatever number the save held.
    p.materialUnlockedNum(BXConstants::materialItemsStartNum);
    if (s.isNewTargetVersion() == 0) {
        dm.removeOldMainTarget();
        s.isNewTargetVersion(1);
    }
    // This flag lies in the player record, while those of the other one-time repairs lie in the
    // settings.
    if (p.fixVariableBug() == 0) {
        dm.fixSomeVariableBug();
        p.fixVariableBug(1);
    }
    dm.fixTutBug();

    atLeastZeros(p.firstTimePassLvReward, kRewardStates);
    // The claimed rewards of the knights are kept: only missing entries are added.
    if (p.knightRewards().count() < kKnightRewards) {
        for (int i = 0; i < kKnightRewards; ++i) p.knightRewards().push_back(false);
        p.Set_knightRewards();
    }
    for (ListField<int>* list :
         {&s.fondGotState, &s.newFlagState, &s.onlineGotState, &s.chargeGotState, &s.consumeGotState})
        atLeastZeros(*list, kRewardStates);
    atLeastZeros(p.firstTimeChargeStates, kChargeStates);

    // The end is counted from the game's clock at the first set-up that finds no stamp. Only an
    // unset stamp is filled, so a period that has run out is not started again here.
    if (isUnset(p.gemConsumEndTime())) p.gemConsumEndTime(dm.getMyCurrTime().addMonths(kGemRebateMonths).stamp());
    if (isUnset(p.manaGiftEndTime())) p.manaGiftEndTime(dm.getMyCurrTime().addDays(kManaGiftDays).stamp());
    atLeastZeros(s.saleItemsBuyTimes, kSaleItems);
    if (s.lastSaleRefeshTime().empty()) s.lastSaleRefeshTime(kNoDay);

    // templeSoldier answers for all nine lists: when it is empty, each of them is replaced by nine
    // zeros.
    if (p.templeSoldier().empty()) {
        for (ListField<int>* temple : {&p.templeSoldier, &p.templeMage, &p.templePriest, &p.templeArcher,
                                       &p.templePaladin, &p.templeThief, &p.templeTramp, &p.templeElf, &p.templeAngel})
            (*temple)(std::vector<int>(kTempleKinds));
    }
    // Tested apart from the nine above, so a save that has those but lacks this list still gets
    // it.
    if (p.templeAssasin().empty()) p.templeAssasin(std::vector<int>(kTempleKinds));
    // Both lists are replaced together, which keeps them at the same length of 15.
    if (p.bossKeys().empty()) {
        p.bossKeys(std::vector<int>(kBossKeys));
        p.bossKeysUsed(std::vector<int>(kBossKeys));
    }
    if (!s.fixDimensionBossBug()) {
        dm.fixDimensionBossChapter();
        s.fixDimensionBossBug(true);
    }
    atLeastZeros(s.newTuts, kTutorials);
}

// A count of 0 means never set. Room that the player has gained is above 0 and stays.
void DataStartup::setupUnlockNum() {
    GDEPlayerData& p = *playerData;
    for (Field<int>* room : {&p.handheldUnlockedNum, &p.armorUnlockedNum, &p.stoneUnlockedNum, &p.potionUnlockedNum})
        if ((*room)() == 0) (*room)(BXConstants::bagItemsStartNum);
    if (p.materialUnlockedNum() == 0) p.materialUnlockedNum(BXConstants::materialItemsStartNum);
}

// WallLv alone decides whether the town has begun: below 1, all ten buildings and the castle's exp
// are written as 0. The debug switch then raises nine buildings to 1, with the theater left at 0,
// and because WallLv is 1 afterwards this happens once per dimension's fresh town.
void DataStartup::setupDecorations() {
    const RecordRef<GDEDecorationData>& deco = playerData->decorations();
    if (!deco) return;
    if (deco->WallLv() < 1) {
        for (Field<int>* level : {&deco->WallLv, &deco->GardenLv, &deco->CongressHallLv, &deco->KnightResidenceLv,
                                  &deco->KnightRestaurantLv, &deco->AltarLv, &deco->StableLv, &deco->UtilityRoomLv,
                                  &deco->MageHallLv, &deco->TheaterLv, &deco->MainCastleExp})
            (*level)(0);
    }
    if (manager().GetDimension() >= 1 && BXGameManager::Instance().DEBUG_KEEP_SIX_KNIGHT && deco->WallLv() < 1) {
        for (Field<int>* level :
             {&deco->WallLv, &deco->GardenLv, &deco->CongressHallLv, &deco->KnightResidenceLv,
              &deco->KnightRestaurantLv, &deco->AltarLv, &deco->StableLv, &deco->UtilityRoomLv, &deco->MageHallLv})
            (*level)(1);
        if (const RecordRef<GDELeagueData>& league = playerData->league()) league->maxKnightNum(kKeptSixKnights);
        deco->MainCastleExp(9);
    }
}

void DataStartup::setupEmployers() {
    GDEPlayerData& p = *playerData;
    if (!p.employers().empty()) return;
    for (int i = 1; i <= BXConstants::maxHireNumPerTime; ++i) {
        RecordRef<GDEEmployerData> employer = makeRecord<GDEEmployerData>(fmt::format("Employer{}", i));
        employer->employerId(0);
        employer->employerLv(0);
        employer->isHired(false);
        p.employers().push_back(employer);
    }
    p.Set_employers();
    // Raised only together with newly made slots, which hold employerId 0 and so have nobody to
    // offer yet.
    settingData->RefreshEmployersOnce(1);
}

// A store that has its full count is left alone, so what was sold stays sold after a restart.
void DataStartup::setupGoods() {
    GDEPlayerData& p = *playerData;
    if (p.goods().count() >= BXConstants::storeItemsNum) return;
    for (int i = 1; i <= BXConstants::storeItemsNum; ++i) {
        RecordRef<GDEGoodData> good = makeRecord<GDEGoodData>(fmt::format("Good{}", i));
        good->id(0);
        good->goodType(0);
        good->isSold(false);
        p.goods().push_back(good);
    }
    p.Set_goods();
}

void DataStartup::setupNpcs() {
    GDEPlayerData& p = *playerData;
    if (p.npcs().count() < BXConstants::npcsNum) {
        for (int i = 1; i <= BXConstants::npcsNum; ++i) {
            RecordRef<GDENpcData> npc = makeRecord<GDENpcData>(fmt::format("NPC{}", i));
            npc->state(static_cast<int>(BXConstants::NPCState::Idle));
            npc->targetId(0);
            p.npcs().push_back(npc);
        }
        p.Set_npcs();
    }
    // A missing target and one without a positive id are treated alike: a record with id 0 takes
    // their place. Doing so again at the next start gives the same result, so no flag is needed.
    if (!p.mainTarget() || p.mainTarget()->id() <= 0) {
        RecordRef<GDETargetData> target = makeRecord<GDETargetData>("mainTarget");
        p.mainTarget(target);
        target->id(0);
    }
}

void DataStartup::setupRelics() {
    GDEPlayerData& p = *playerData;
    if (p.relics().count() >= BXConstants::elfStoreStoneNum) return;
    for (int i = 0; i < BXConstants::elfStoreStoneNum; ++i) {
        RecordRef<GDERelicData> relic = makeRecord<GDERelicData>(fmt::format("Relic{}", i));
        // Ids run on from 10001 while names run from 0, so Relic0 has id 10001 and Relic4 has
        // 10005.
        relic->id(kFirstRelicId + i);
        relic->isOwned(false);
        p.relics().push_back(relic);
    }
    p.Set_relics();
}

void DataStartup::setupJobs() {
    GDEPlayerData& p = *playerData;
    if (!p.jobs().empty()) return;
    for (int i = 1; i <= kJobCount; ++i) {
        RecordRef<GDEJobsData> job = makeRecord<GDEJobsData>(fmt::format("Jobs{}", i));
        job->jobUnlockLv(0);
        job->goldAddStartTime("");
        // The gold is a big number kept as text, so its zero is "0". The empty start time stands
        // for a job that has not started.
        job->n_goldCurrNum("0");
        p.jobs().push_back(job);
    }
    p.Set_jobs();
}

void DataStartup::setupAchievement() {
    GDEPlayerData& p = *playerData;
    const TableList table = manager().ReadFromCSV("achievement");
    if (p.achievements().empty()) {
        for (const TableRow& row : table) {
            const int id = DataTables::getInteger(row, "id");
            // Named after the id in the table, not after the row's position, so reordering the
            // rows does not change which name belongs to which achievement.
            RecordRef<GDEAchievementData> achievement =
                makeRecord<GDEAchievementData>(fmt::format("achievement{}", id));
            achievement->id(id);
            achievement->isRewardReceived(false);
            p.achievements().push_back(achievement);
        }
        p.Set_achievements();
    }
    if (!p.achievementDatas()) p.achievementDatas(makeRecord<GDEAchievementDataData>("achievementData"));
}

void DataStartup::checkCareerUnlocked() {
    // These are column names of the CareerUnlock table. They pair up by position with the levels
    // array below, so a building has to be added or moved in both.
    static constexpr std::array<std::string_view, 10> kBuildings = {
        "城墙", "花园", "议会大厅", "骑士住所", "骑士餐厅", "祭坛", "马厩", "杂物室", "魔法师大厅", "剧院"};
    static const std::map<std::string_view, Field<int> GDELeagueData::*, std::less<>> kCareers = {
        {"战士", &GDELeagueData::unlockLvSoldier},   {"法师", &GDELeagueData::unlockLvMage},
        {"牧师", &GDELeagueData::unlockLvPriest},    {"弓箭手", &GDELeagueData::unlockLvArcher},
        {"圣骑士", &GDELeagueData::unlockLvPaladin}, {"盗贼", &GDELeagueData::unlockLvThief},
        {"流浪汉", &GDELeagueData::unlockLvTramp},   {"精灵", &GDELeagueData::unlockLvElf},
        {"天使", &GDELeagueData::unlockLvAngel},
    };
    const RecordRef<GDELeagueData>& league = playerData->league();
    const RecordRef<GDEDecorationData>& deco = playerData->decorations();
    if (!league || !deco) return;
    const std::array<int, 10> levels = {deco->WallLv(),
                                        deco->GardenLv(),
                                        deco->CongressHallLv(),
                                        deco->KnightResidenceLv(),
                                        deco->KnightRestaurantLv(),
                                        deco->AltarLv(),
                                        deco->StableLv(),
                                        deco->UtilityRoomLv(),
                                        deco->MageHallLv(),
                                        deco->TheaterLv()};
    for (const TableRow& row : DataTables::ReadDataFromCSV("CareerUnlock")) {
        bool met = true;
        for (std::size_t building = 0; building < kBuildings.size(); ++building)
            if (levels[building] < DataTables::getInteger(row, kBuildings[building])) met = false;
        if (!met) continue;
        const auto career = row.find("职业");
        if (career == row.end()) continue;
        const auto field = kCareers.find(career->second);
        if (field == kCareers.end()) continue;
        Field<int>& unlocked = (*league).*(field->second);
        const int grade = DataTables::getInteger(row, "等级");
        // Only a higher grade is written, so the rows may stand in any order: grades 1 and 3 both
        // met give 3, whichever comes first.
        if (unlocked() < grade) unlocked(grade);
    }
}

// A high-water mark: a castle at 4 after a recorded 6 leaves 6, so losing the town does not lower
// it.
void DataStartup::setLastMainCastleMaxLevel() {
    const int castle = manager().getMainCastleLevel();
    if (settingData->LastMainCastleMaxLevel() < castle) settingData->LastMainCastleMaxLevel(castle);
}

// The record members are not touched here and still hold what was opened before the wipe, until
// SetupDatas replaces them.
void DataStartup::ResetDatas() {
    service<PlayerPrefs>().DeleteAll();
    GDEDataManager::ClearSaved();
}

Sequence DataStartup::IELoadFileAsynchronously() {
    // The names are views into a static list, so they stay valid across the waits. The pause
    // follows each table, also one that was already in memory.
    for (const std::string_view name : DataTables::preloadedTables()) {
        manager().preloadTable(name);
        co_await waitSeconds(BXConstants::READ_CSV_TIME);
    }
}

}  // namespace tw
