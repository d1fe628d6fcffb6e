#pragma once

#include "state/records/goals.h"
#include "state/records/items.h"
#include "state/records/knights.h"
#include "state/records/town.h"

namespace tw {

/// What the player owns and has done, under "playerData", and the lists that lead to every other record.
/// Texts named n_ are big numbers in decimal digits.
struct GDEPlayerData final : IGDEData {
    static constexpr std::string_view kSchema = "Player";

    // Currencies.
    TW_SAVED(std::string, n_coin);
    TW_SAVED(int, gem);  // may go below 0
    TW_SAVED(std::string, n_elfStone);
    TW_SAVED(std::string, n_crystal);
    TW_SAVED(std::string, n_medal);
    TW_SAVED(std::string, n_essence);
    TW_SAVED(int, AdsTicketNum);  // each stands in for one ad
    TW_SAVED(int, coin);          // older saves
    TW_SAVED(int, elfStone);      // older saves

    // Progress.
    TW_SAVED(int, dimension);
    TW_SAVED(int, maxPassLevel);  // in this dimension
    TW_SAVED(int, maxHutPassLevel);
    TW_SAVED(int, maxMountainPassLv);
    TW_SAVED(int, lastPassLevel);
    TW_SAVED(int, newBestLevel);     // never lowered
    TW_SAVED(int, SumMaxPassLevel);  // the highest maxPassLevel ever set, not a sum
    TW_SAVED(int, unlockedChapter);
    TW_SAVED(int, killDimensionBoss);
    TW_SAVED(int, kingdomLv);   // one less than the level shown
    TW_SAVED(int, onlineTime);  // seconds
    TW_SAVED(int, DDALevel);
    TW_SAVED(int, FailureTimes);
    TW_SAVED(float, speedBattleTime);  // seconds of boost left
    TW_SAVED(int, luckyTimes);
    TW_SAVED(std::string, lastLuckyTime);

    // Permanent bonuses in percent. The last scales the others.
    TW_SAVED(int, addHpPerc);
    TW_SAVED(int, addStrPerc);
    TW_SAVED(int, addMpPerc);
    TW_SAVED(int, addMgDmgPerc);
    TW_SAVED(int, addGoldPerc);
    TW_SAVED(int, allBuffPerc);

    // The size of each page of the bag.
    TW_SAVED(int, handheldUnlockedNum);
    TW_SAVED(int, potionUnlockedNum);
    TW_SAVED(int, materialUnlockedNum);
    TW_SAVED(int, armorUnlockedNum);
    TW_SAVED(int, stoneUnlockedNum);

    // Special tools, most of which carry something through a rebirth.
    TW_SAVED(bool, keepJob);
    TW_SAVED(bool, keepForge);
    TW_SAVED(bool, keepDeco);
    TW_SAVED(bool, keepKnightsLv);
    TW_SAVED(bool, keepCoin);
    TW_SAVED(bool, upStarKey);
    TW_SAVED(int, addKnightNum);

    // Knights.
    TW_SAVED_LIST(RecordRef<GDEHeroData>, heroesOwned);
    TW_SAVED_LIST(int, heroesTeam);  // a hash code for each seat, or 0
    TW_SAVED_LIST(RecordRef<GDEEquipmentData>, equipments);
    TW_SAVED_LIST(bool, knightRewards);
    TW_SAVED(bool, rareKnight1Owned);
    TW_SAVED(bool, rareKnight2Owned);
    TW_SAVED(bool, rareKnight3Owned);
    TW_SAVED(bool, rareKnight4Owned);
    TW_SAVED(bool, rareKnight5Owned);
    TW_SAVED(RecordRef<GDEEmployeeTeamData>, employeeTeam);

    // The bag.
    TW_SAVED_LIST(RecordRef<GDEArmorData>, armors);
    TW_SAVED_LIST(RecordRef<GDEStoneData>, stones);
    TW_SAVED_LIST(RecordRef<GDEHandheldData>, handhelds);
    TW_SAVED_LIST(RecordRef<GDEEHMaterialData>, materials);
    TW_SAVED_LIST(RecordRef<GDEPotionData>, potions);

    // Town and prestige.
    TW_SAVED(RecordRef<GDELeagueData>, league);
    TW_SAVED(RecordRef<GDEDecorationData>, decorations);
    TW_SAVED(RecordRef<GDEDispatchData>, dispatch);
    TW_SAVED(RecordRef<GDEForgeData>, forge);
    TW_SAVED_LIST(RecordRef<GDEJobsData>, jobs);
    TW_SAVED_LIST(RecordRef<GDEEmployerData>, employers);
    TW_SAVED_LIST(RecordRef<GDEGoodData>, goods);
    TW_SAVED_LIST(RecordRef<GDEStatueData>, statues);
    TW_SAVED_LIST(RecordRef<GDERelicData>, relics);
    TW_SAVED(RecordRef<GDERelicData>, ride1);
    TW_SAVED(RecordRef<GDERelicData>, ride2);
    TW_SAVED(RecordRef<GDERelicData>, ride3);
    TW_SAVED_LIST(int, bossKeys);
    TW_SAVED_LIST(int, bossKeysUsed);

    // Each career's temple levels, by temple type. The Pugilist uses the Tramp's.
    TW_SAVED_LIST(int, templeSoldier);
    TW_SAVED_LIST(int, templeMage);
    TW_SAVED_LIST(int, templePriest);
    TW_SAVED_LIST(int, templeArcher);
    TW_SAVED_LIST(int, templePaladin);
    TW_SAVED_LIST(int, templeThief);
    TW_SAVED_LIST(int, templeTramp);
    TW_SAVED_LIST(int, templeElf);
    TW_SAVED_LIST(int, templeAngel);
    TW_SAVED_LIST(int, templeAssasin);

    // The two extra classes, their quests, and the divine powers.
    TW_SAVED(int, PugilistLv);  // the class level + 2
    TW_SAVED(int, AssassinLv);  // the class level + 2
    TW_SAVED(int, AssassinLevel);
    TW_SAVED(int, Pugilist4);
    TW_SAVED(int, Pugilist2_1);
    TW_SAVED(int, Pugilist2_2);
    TW_SAVED(int, Pugilist2_3);
    TW_SAVED(int, Pugilist2_4);
    TW_SAVED(int, Assassin4);
    TW_SAVED(int, oldGodUnlock);
    TW_SAVED(bool, IsFirstOldGod);
    TW_SAVED(bool, oldGodFirst);

    // Goals.
    TW_SAVED(RecordRef<GDETargetData>, mainTarget);
    TW_SAVED(int, mainTargetID);
    TW_SAVED(bool, refreshMainTarget);
    TW_SAVED_LIST(RecordRef<GDETargetData>, targets);
    TW_SAVED_LIST(RecordRef<GDENpcData>, npcs);
    TW_SAVED_LIST(RecordRef<GDEAchievementData>, achievements);
    TW_SAVED(RecordRef<GDEAchievementDataData>, achievementDatas);
    TW_SAVED_LIST(int, firstTimePassLvReward);

    // Store, offers and ads.
    TW_SAVED(int, monthlyPurchaseNum);
    TW_SAVED(std::string, lastClearPurchaseTime);
    TW_SAVED(int, playerChargeNum);
    TW_SAVED(int, playerConsumeGemNum);
    TW_SAVED(std::string, gemConsumEndTime);
    TW_SAVED(std::string, manaGiftEndTime);
    TW_SAVED_LIST(int, firstTimeChargeStates);
    TW_SAVED_AS(bool, FreeNoviceGiftGet, "freeNoviceGiftGet");
    TW_SAVED(int, watchVideoFor5GemLimit);
    TW_SAVED(int, watchVideoFor5ConicLimit);
    TW_SAVED(int, adsHireTimes);
    TW_SAVED(int, adsHeroSummonTimes);
    TW_SAVED(std::string, lastGetDailyGoldTime);
    TW_SAVED(std::string, adsHireCDTime);
    TW_SAVED(std::string, adsHeroStoneCDTime);
    TW_SAVED(std::string, daliyTime);  // day of the last daily reset

    // Profile and account.
    TW_SAVED(std::string, kingdomName);
    TW_SAVED(int, sex);
    TW_SAVED(bool, getShareReward);
    TW_SAVED(bool, shareWechatMoments);
    TW_SAVED(bool, shareWeibo);
    TW_SAVED(std::string, KTAccount);
    TW_SAVED(std::string, roleCreateUnixTime);
    TW_SAVED(std::string, lastLoginPhoneNumber);
    TW_SAVED(int, getCodeTimes);
    TW_SAVED(std::string, lastGetCodeTimes);

    // Hints and migrations.
    TW_SAVED(bool, showChapterEndDia);
    TW_SAVED(bool, mapMoveTip);
    TW_SAVED(int, fixVariableBug);

    // In the schema, but unused.
    TW_SAVED(std::string, n_gem);
    TW_SAVED(std::string, n_addHpPerc);
    TW_SAVED(std::string, n_addStrPerc);
    TW_SAVED(std::string, n_addMpPerc);
    TW_SAVED(std::string, n_addMgDmgPerc);
    TW_SAVED(std::string, n_addGoldPerc);
    TW_SAVED_LIST(int, skillBuff);
    TW_SAVED_LIST(int, templePugilist);
};

}  // namespace tw
