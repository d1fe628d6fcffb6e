/*
 * Turns a snapshot of the player's records into the elf stones and crystals of a rebirth, and
 * decides when a rebirth is open. Each source gives a term, the terms are added, and the sum is
 * multiplied by a factor that grows with the level. The count is made twice, once for the panel
 * and once for the breakdown text, with shared level formulas but separate code for the rest, so a
 * changed rate has to be checked in both.
 */
#include "progression/rebirth/rebirth_yield.h"

#include <algorithm>

#include "core/translate.h"
#include "data/data_manager.h"

namespace tw {
namespace {

constexpr int kChapterLevels = 500;
constexpr int kDoorFromLevel = 100;
constexpr int kZoomFromLevel = 100;
constexpr int kZoomStep = 10;
constexpr float kThousand = 1000;
constexpr float kHundred = 100;

// The comparison is made between big numbers, so gold far beyond the int range is still capped
// correctly.
Number capped(const Number& value, int cap) {
    return value > Number(cap) ? Number(cap) : value;
}

std::string green(const std::string& text) {
    return "<color=#68C26CFF>" + text + "</color>";
}

}  // namespace

RebirthInputs RebirthInputs::current() {
    BXDataManager& dm = BXDataManager::Instance();
    RebirthInputs in;
    in.passLv = dm.GetMaxPassLevel();
    in.castleLevel = dm.getMainCastleLevel();
    in.star5Knights = dm.getStar5KnightsNum();
    in.star5MaxLvKnights = dm.getStar5MaxLvKnightsNum();
    in.forgePotion = dm.getAchievementDataByType("forgePotion");
    in.gold = dm.GetCoin();
    in.star5Equipments = dm.getStar5EquipmentsNum();
    in.unlockedChapter = dm.getUnlockedChapter();
    return in;
}

int StoneNum::sumZoom(int passLv) {
    // Integer division drops the fraction towards zero, so levels 91 to 109 all give 1, level 110
    // gives 2 and level 250 gives 150 / 10 + 1 = 16. Level 90 gives -1 + 1 = 0, and lower levels
    // would go negative without the max.
    return std::max(0, (passLv - kZoomFromLevel) / kZoomStep + 1);
}

int StoneNum::towerLevelStone(int passLv) {
    return passLv > kFreeLevels ? passLv - kFreeLevels : 0;
}

void StoneNum::GetData(const RebirthInputs& in) {
    passLv = in.passLv;
    BillingInfo.clear();
    TowerLevelStone = Number(towerLevelStone(passLv));
    CastleLevel = in.castleLevel;
    // Whole steps only: castle level 8 gives 8 / 3 = 2, and the rest is lost. The other integer
    // terms round down in the same way.
    CastleLevelStone = Number(CastleLevel / CastleLevelZoom);
    KnightNum = in.star5Knights;
    MaxKnightNum = in.star5MaxLvKnights;
    // A knight at the top level counts in both parts: five knights, three of them at the top, give
    // 2 + 3 = 5.
    KnightNumStone = Number(KnightNum / KnightNumZoom + MaxKnightNum / MaxKnightNumZoom);
    ItemNum = in.forgePotion;
    ItemNumStone = Number(ItemNum / ItemNumZoom);
    GoldNum = in.gold.ConvertNumberToLong();
    // The cap is reached at 100 million gold; more adds nothing.
    GoldNumStone = capped(in.gold / static_cast<float>(GoldNumZoom), kGoldTermCap);
    EquipNum = in.star5Equipments;
    EquipNumStone = Number(EquipNum / EquipNumZoom);
    const Number sum =
        TowerLevelStone + CastleLevelStone + KnightNumStone + ItemNumStone + GoldNumStone + EquipNumStone;
    // The factor applies to the whole sum, so at level 90 and below nothing is paid, whatever the
    // other terms are. Level 250 with castle level 9 and nothing else gives (160 + 3) * 16 = 2608.
    StoneSumNum = sum * static_cast<float>(SumZoom());
    CrystalNum = in.unlockedChapter >= 1 ? StoneSumNum / static_cast<float>(CrystalZoom) : Number();

    BillingInfo = T("ElfStone_Dimension_Text", SumZoom()) + "\n";
    BillingInfo += T("ElfStone_multiplier", SumZoom()) + "\n";
    BillingInfo += labelled(T("ElfStoneAvailable"), StoneSumNum.ToString()) + "\n";
    // Without crystals the text ends after the stones.
    if (CrystalNum != Number()) {
        BillingInfo += T("Rebirth_CrystalYield", CrystalNum) + "\n";
        BillingInfo += T("Elf_CrystalAvailable", CrystalNum) + "\n\n";
        BillingInfo += T("NewSceneText34");
    }
}

bool rebirthDoorActive(int passLv, int unlockedChapter, int dimension, int tutReborn) {
    // Level 100 in chapter 0, level 1100 in chapter 2.
    if (passLv < unlockedChapter * kChapterLevels + kDoorFromLevel) return false;
    // The tutorial matters in dimension 0 alone; after the first rebirth it is not asked for.
    return !(dimension == 0 && tutReborn == 0);
}

bool rebirthUnlocksChapter(int newBestLevel, int unlockedChapter) {
    // The last level of the current chapter: 500 in chapter 0, 1500 in chapter 2.
    return newBestLevel >= unlockedChapter * kChapterLevels + kChapterLevels;
}

BreakdownYield BreakdownYield::of(const RebirthInputs& in) {
    BreakdownYield yield;
    yield.tower = StoneNum::towerLevelStone(in.passLv);
    yield.knights = in.star5Knights / StoneNum::KnightNumZoom;
    // Taken undivided, which matches the panel only while MaxKnightNumZoom is 1.
    yield.maxLvKnights = in.star5MaxLvKnights;
    // Two divisions by a thousand stand for GoldNumZoom, as two by a hundred stand for CrystalZoom
    // below; a change to either constant does not reach them.
    yield.gold = capped(in.gold / kThousand / kThousand, StoneNum::kGoldTermCap);
    yield.castle = in.castleLevel / StoneNum::CastleLevelZoom;
    yield.potions = in.forgePotion / StoneNum::ItemNumZoom;
    yield.equipment = in.star5Equipments / StoneNum::EquipNumZoom;
    yield.zoom = StoneNum::sumZoom(in.passLv);
    yield.stones = (Number(yield.tower + yield.knights + yield.maxLvKnights) + yield.gold + Number(yield.castle) +
                    Number(yield.potions) + Number(yield.equipment)) *
                   static_cast<float>(yield.zoom);
    yield.crystals = in.unlockedChapter >= 1 ? yield.stones / kHundred / kHundred : Number();
    return yield;
}

std::string elfStoneBreakdown(const RebirthInputs& in) {
    const BreakdownYield yield = BreakdownYield::of(in);
    std::string text;
    // Captures the text by reference and appends one row to it: the source value, then in green
    // the term it yields.
    const auto line = [&text](std::string_view label, const std::string& source, const std::string& term) {
        text += T(label) + source + " ->" + T("ElfStone") + green(term) + "\n";
    };
    line("ElfStone_CurrLv", std::to_string(in.passLv), std::to_string(yield.tower));
    line("ElfStone_5StarKnightsNum", std::to_string(in.star5Knights), std::to_string(yield.knights));
    line("ElfStone_MaxLvKnightsNum", std::to_string(in.star5MaxLvKnights), std::to_string(yield.maxLvKnights));
    line("ElfStone_GoldNum", in.gold.ToString(), yield.gold.ToString());
    line("ElfStone_GuildNum", std::to_string(in.castleLevel), std::to_string(yield.castle));
    line("ElfStone_ForgePotionNum", std::to_string(in.forgePotion), std::to_string(yield.potions));
    line("ElfStone_MaxLvEquipNum", std::to_string(in.star5Equipments), std::to_string(yield.equipment));

    text += "\n" + T("ElfStone_Dimension_Text", yield.zoom) + "\n";
    text += "<color=#FF7660>" + labelled(T("ElfStoneAvailable"), yield.stones.ToString()) + "</color>\n";
    text += T("Rebirth_CrystalYield", yield.crystals);
    return text;
}

}  // namespace tw
