/*
 * Carries out the parts of a rebirth: it resets coins, knights' experience and buildings except
 * where a keep tool was bought, cuts the roster down to the strongest knights, and empties the
 * bags. resetPlayerData covers coins, experience and buildings; clearKnights and the methods that
 * clear materials, potions and equipment are separate steps that the caller must run. All of them
 * work directly on the shared player record. A debug flag widens the roster cut from three knights
 * to six and gives the buildings a starting level.
 */
#include "data/rebirth.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/constants.h"
#include "core/game_manager.h"
#include "data/area_access.h"
#include "data/career_fields.h"

namespace tw {
namespace {

using SlotField = Field<RecordRef<GDEEquipmentData>> GDEHeroData::*;
constexpr std::array<SlotField, 5> kEquipmentSlots = {&GDEHeroData::equipedArmor, &GDEHeroData::equipedMasterHand,
                                                      &GDEHeroData::equipedSlaveHand, &GDEHeroData::equipedStone1,
                                                      &GDEHeroData::equipedStone2};

// Text rather than an int, because experience is stored as big-number text.
constexpr char kLevelOneExp[] = "1";
constexpr int kDebugBuildingLevel = 1;
constexpr int kDebugKnightCap = 6;
constexpr int kDebugCastleExp = 9;

// Sets the equipment id in each slot's record to 0 and leaves the record itself in place; a slot
// without a record is skipped.
void emptySlots(GDEHeroData& hero) {
    for (const SlotField slot : kEquipmentSlots) {
        if (const RecordRef<GDEEquipmentData>& equipment = (hero.*slot)()) equipment->equipId(0);
    }
}

// Knights are matched by id, not by position, so several knights sharing a listed id are all kept.
// A kept knight loses its equipment and restarts at level-one experience; any other has its record
// blanked and drops out of the list.
void keepKnights(const std::vector<int>& ids, bool blankPotionGains) {
    GDEPlayerData& player = area::player();
    std::vector<RecordRef<GDEHeroData>> kept;
    for (const RecordRef<GDEHeroData>& hero : player.heroesOwned()) {
        const int id = hero->id();
        // A record with id 0 is no knight and is dropped. This also makes the 0 that
        // getHeroOwnedByPower gives for a missing rank harmless in the list of ids.
        if (id == 0) continue;
        emptySlots(*hero);
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            hero->n_exp(kLevelOneExp);
            kept.push_back(hero);
        } else {
            hero->id(0);
            hero->index(0);
            hero->n_exp("0");
            hero->lv(0);
            hero->name("");
            hero->n_fightForce("0");
            hero->state(0);
            hero->hashCode(0);
            if (blankPotionGains) {
                for (Field<std::string> GDEHeroData::*gain :
                     {&GDEHeroData::n_hpPotionAdd, &GDEHeroData::n_strPotionAdd, &GDEHeroData::n_defPotionAdd,
                      &GDEHeroData::n_mpPotionAdd, &GDEHeroData::n_mgDamagePotionAdd}) {
                    ((*hero).*gain)("0");
                }
            }
            hero->starNumUpgradeTimes(0);
        }
        player.Set_heroesOwned();
    }
    // Replaced only after the loop, which is still walking the old list until then.
    player.heroesOwned() = std::move(kept);
    player.Set_heroesOwned();
}

}  // namespace

void DataRebirth::resetPlayerData() {
    GDEPlayerData& player = area::player();
    if (!player.keepCoin()) area::manager().SetCoin(Number());
    // Posted even when the coins were kept, so listeners must not take it as a sign that the
    // amount changed.
    area::post(notices::CoinsNumberChanged);
    if (!player.keepKnightsLv()) resetKnightsToLevel1();
    clearBuildings();
    area::settings().RefreshEmployersOnce(1);
}

void DataRebirth::resetKnightsToLevel1() {
    GDEPlayerData& player = area::player();
    for (const RecordRef<GDEHeroData>& hero : player.heroesOwned()) hero->n_exp(kLevelOneExp);
    player.Set_heroesOwned();
}

// Each keep tool spares its own group, while targets and NPCs are reset regardless. The dispatch
// record, which holds the mines' levels and stocks, goes with the jobs and is therefore spared by
// keepJob.
void DataRebirth::clearBuildings() {
    GDEPlayerData& player = area::player();
    if (!player.keepJob()) {
        player.Reset_dispatch();
        player.league()->maxDispatchNum(0);
        player.Reset_jobs();
    }
    if (!player.keepDeco()) {
        GDELeagueData& league = *player.league();
        league.maxKnightHireLevel(0);
        for (const auto field : kCareerUnlockFields) (league.*field)(0);
        player.Reset_decorations();
    }
    if (!player.keepForge()) player.Reset_forge();
    player.Reset_targets();
    player.Reset_npcs();
    // Must come after the resets above, which would otherwise wipe the levels set here. The knight
    // cap of 6 matches the six knights that clearKnights keeps under the same flag.
    if (BXGameManager::Instance().DEBUG_KEEP_SIX_KNIGHT) {
        GDEDecorationData& town = *player.decorations();
        for (Field<int> GDEDecorationData::*level :
             {&GDEDecorationData::WallLv, &GDEDecorationData::GardenLv, &GDEDecorationData::CongressHallLv,
              &GDEDecorationData::KnightResidenceLv, &GDEDecorationData::KnightRestaurantLv,
              &GDEDecorationData::AltarLv, &GDEDecorationData::StableLv, &GDEDecorationData::UtilityRoomLv,
              &GDEDecorationData::MageHallLv}) {
            (town.*level)(kDebugBuildingLevel);
        }
        player.league()->maxKnightNum(kDebugKnightCap);
        town.MainCastleExp(kDebugCastleExp);
    }
}

void DataRebirth::clearKnights() {
    std::vector<int> ids;
    // All ids are taken before anything is cleared, since blanking a knight sets its strength to 0
    // and would change the ranking. With two knights owned, the list holds their ids followed by
    // four zeros.
    for (int order = 1; order <= 6; ++order) ids.push_back(getHeroOwnedByPower(order));
    if (BXGameManager::Instance().DEBUG_KEEP_SIX_KNIGHT) {
        clearKnightsOwnedKeepSix(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    } else {
        clearKnightsOwnedKeepThree(ids[0], ids[1], ids[2]);
    }
    // The battle team is emptied too, kept knights included, so that no place refers to a knight
    // that is gone.
    area::player().heroesTeam(std::vector<int>(BXConstants::maxKnightBattleNum, 0));
}

// The order counts from 1, the strongest, hence the step back by one for the index. A rank outside
// the roster gives 0, an id that keepKnights never matches.
int DataRebirth::getHeroOwnedByPower(int order) {
    const HeroList strongest = area::manager().GetHeroOwnedByFightForce();
    if (order < 1 || order > static_cast<int>(strongest.size())) return 0;
    return strongest[order - 1]->id();
}

int DataRebirth::getHeroStarNumUpgradeTimesByPower(int order) {
    const HeroList strongest = area::manager().GetHeroOwnedByFightForce();
    if (order < 1 || order > static_cast<int>(strongest.size())) return 0;
    return strongest[order - 1]->starNumUpgradeTimes();
}

// The five gains are joined in the order health, strength, defence, mp and magic damage. A missing
// rank gives five zeros, so a reader can split the text into five parts either way.
std::string DataRebirth::getHeroPotionAddStrByPower(int order) {
    const HeroList strongest = area::manager().GetHeroOwnedByFightForce();
    if (order < 1 || order > static_cast<int>(strongest.size())) return "0|0|0|0|0";
    const GDEHeroData& hero = *strongest[order - 1];
    return hero.n_hpPotionAdd() + "|" + hero.n_strPotionAdd() + "|" + hero.n_defPotionAdd() + "|" +
           hero.n_mpPotionAdd() + "|" + hero.n_mgDamagePotionAdd();
}

// Also blanks the potion gains of the knights let go, which the variant for six leaves in their
// records.
void DataRebirth::clearKnightsOwnedKeepThree(int h1Id, int h2Id, int h3Id) {
    keepKnights({h1Id, h2Id, h3Id}, true);
}

void DataRebirth::clearKnightsOwnedKeepSix(int h1Id, int h2Id, int h3Id, int h4Id, int h5Id, int h6Id) {
    keepKnights({h1Id, h2Id, h3Id, h4Id, h5Id, h6Id}, false);
}

// The list is emptied in place through its reference, then Set_materials is called for the changed
// list; the clearing methods below keep the same order.
void DataRebirth::clearMaterials() {
    GDEPlayerData& player = area::player();
    player.materials().clear();
    player.Set_materials();
}

void DataRebirth::clearPotions() {
    GDEPlayerData& player = area::player();
    player.potions().clear();
    player.Set_potions();
}

// Empties the three bags only; what the knights wear is taken off by keepKnights.
void DataRebirth::clearEquipments() {
    GDEPlayerData& player = area::player();
    player.armors().clear();
    player.Set_armors();
    player.handhelds().clear();
    player.Set_handhelds();
    player.stones().clear();
    player.Set_stones();
}

}  // namespace tw
