/*
 * Gives the game one saved item for its switches, one-time marks, counters and dates, apart from
 * the player's own record. Each field is a macro that takes a type and a name, and the record adds
 * no logic, so nothing here checks a range, a date's layout or the agreement of two fields. A
 * field that was never set falls back to the defaults; one that was set is saved with the store's
 * modified layer. Existing saves therefore depend on the names and types below.
 */
#pragma once

#include "state/record.h"

namespace tw {

/// Options, what has been shown and claimed, daily counters and time stamps, under "settings".
struct GDESettingData final : IGDEData {
    // The schema's name, not the item's key: the record itself is kept under "settings".
    static constexpr std::string_view kSchema = "Setting";

    // Options.
    TW_SAVED(bool, isMusicOn);
    TW_SAVED(bool, isSoundEffectOn);
    TW_SAVED(bool, isAutoBattle);
    TW_SAVED(bool, isAutoHang);
    TW_SAVED(bool, isSpeed3ModeEnabled);
    TW_SAVED(int, battleSpeed);
    TW_SAVED(int, speed3LeftTime);
    TW_SAVED(bool, enableHapticTouch);
    TW_SAVED(bool, enablePush);
    TW_SAVED(int, PushPermission);
    TW_SAVED(int, PushNoti10);
    TW_SAVED(int, PushNoti20);
    // The string is the field's name in the store, while code uses hasReadPrivacy. A tidier string
    // would look for another field, and the answer in existing saves would no longer be found.
    TW_SAVED_AS(bool, hasReadPrivacy, "isMuhasReadPrivacysicOn");
    TW_SAVED(bool, GPDontLogin);
    TW_SAVED(bool, IsDebug);
    TW_SAVED(bool, feedback);
    TW_SAVED(int, TarnwickRateState);

    // Tutorials, dialogs and hints: 0 or false while still to come.
    TW_SAVED_LIST(bool, newTuts);
    // These marks are ints, unlike the bools of newTuts. The store reads and writes the two types
    // through separate calls, so retyping one needs a plan for saves that hold the old type.
    TW_SAVED(int, tut_start_game);
    TW_SAVED(int, tut_hire);
    TW_SAVED(int, tut_deco);
    TW_SAVED(int, tut_forge);
    TW_SAVED(int, tut_jobs);
    TW_SAVED(int, tut_house);
    TW_SAVED(int, tut_altar);
    TW_SAVED(int, tut_reborn);
    TW_SAVED(int, tut_reborn_enter_congress);
    TW_SAVED(int, tut_ending);
    TW_SAVED(int, tut_introHUT);
    TW_SAVED(int, tut_introMOUNTAIN);
    TW_SAVED(int, tut_introFIGHT);
    TW_SAVED(int, Intro_Help);
    TW_SAVED(int, autoBattleHint);
    TW_SAVED(int, badgeHint);
    TW_SAVED(int, first_time_fail_game);
    TW_SAVED(int, openSceneAnimPlayed);
    TW_SAVED(int, StartAnimWatchTimes);
    TW_SAVED(bool, show7DaysActivity);
    TW_SAVED(bool, show7Days0524);
    TW_SAVED(bool, IsShowCrossTip);
    TW_SAVED(int, FirstTimeShowVersionContent201901);
    TW_SAVED(int, FirstTimeShowRelicStore);
    TW_SAVED(int, FirstTimeShowShare);
    TW_SAVED(int, FirstTimeShowAdsExplain);
    TW_SAVED(int, showTrainReddot);
    TW_SAVED(int, showDecoReddot);
    // A stored list takes the place of the default one and is not merged with it: a save with 3
    // elements still gives 3 after the defaults grow to 5. Check the size before indexing.
    TW_SAVED_LIST(int, newFlagState);
    TW_SAVED(bool, allNewVersion);
    TW_SAVED(bool, orliskNewVersion);
    TW_SAVED(std::string, PlayerVersion);

    // Feature locks and marks of progress.
    TW_SAVED(int, ForgeLockState);
    TW_SAVED(int, JobsLockState);
    TW_SAVED(int, mainMissionProgress);
    TW_SAVED(int, firstTimePass100);
    TW_SAVED(int, firstTimePass500);
    TW_SAVED(int, LastMainCastleMaxLevel);
    TW_SAVED(int, ExchangeMaterialState);
    TW_SAVED(int, RefreshEmployersOnce);
    TW_SAVED(int, GetElfStoneCompensation);

    // Migrations that have run.
    TW_SAVED(bool, fixDimensionBossBug);
    // These marks travel with the data they describe. Loading an older backup brings back its
    // older marks too, so a migration that its data still needs is not taken for done.
    TW_SAVED(int, FixEquipIndexBug);
    TW_SAVED(int, isBigNumberVersion);
    TW_SAVED(int, fixEquipmentsBug);
    TW_SAVED(int, isNewTargetVersion);

    // Counters.
    TW_SAVED(int, battleTimes);
    TW_SAVED(int, WatchAdsSuccessNum);
    TW_SAVED(int, reviveTimes);
    TW_SAVED(int, doubleCoinTimes);
    TW_SAVED(int, DoubleAbilityTimes);
    TW_SAVED(int, onlineTimeToday);
    TW_SAVED(int, signUpTimes);
    TW_SAVED(int, allSignUpTimes);
    TW_SAVED(int, SignUpDone);
    TW_SAVED(int, getLevelGemNum);
    TW_SAVED(int, lastBuySummonNum);
    TW_SAVED(int, freeAdsTimes);
    TW_SAVED(int, allInputTimes);
    TW_SAVED(int, EnterTimeHUT);
    TW_SAVED(int, EnterTimeMOUNTAIN);

    // Purchases and offers.
    TW_SAVED(int, SkipAllAds);
    // The spelling is part of the saved name. A corrected member name needs TW_SAVED_AS with the
    // present spelling to go on reading older saves.
    TW_SAVED(int, isSubscibe);
    TW_SAVED(int, VIPMonthCard);
    TW_SAVED(int, doubleCoinState);
    TW_SAVED(bool, fondPurchaseState);
    TW_SAVED(bool, ChargeGiftGotState);
    TW_SAVED(int, NoviceGift1Finish);
    TW_SAVED(int, NoviceGift2Finish);
    TW_SAVED(int, NoviceGift3Finish);
    TW_SAVED(int, NoviceGift1Showed);
    TW_SAVED(int, NoviceGift2Showed);
    TW_SAVED(int, NoviceGift3Showed);
    TW_SAVED(std::string, NoviceGift1StartTTime);
    TW_SAVED(std::string, NoviceGift2StartTTime);
    TW_SAVED(std::string, NoviceGift3StartTTime);
    TW_SAVED_LIST(int, fondGotState);
    TW_SAVED_LIST(int, chargeGotState);
    TW_SAVED_LIST(int, consumeGotState);
    TW_SAVED_LIST(int, onlineGotState);
    TW_SAVED_LIST(int, saleItemsBuyTimes);
    TW_SAVED_LIST(int, seatUnlocked);
    TW_SAVED_LIST(int, AndroidAdsSum);
    TW_SAVED_LIST(int, AndroidAdsGetState);
    TW_SAVED_LIST(std::string, AndroidAdsGetTime);

    // Gift codes that were used.
    TW_SAVED(int, Redeemquartzel4836205);
    // Each code has its own field. Reusing one for a new code would make that code look used in
    // saves where the old one was redeemed.
    TW_SAVED(int, Redeemwinterfeastgoldrun);
    TW_SAVED(int, Redeemquartzelplaysgood);
    TW_SAVED(int, Redeempecan7360runrun42);
    TW_SAVED(bool, Redeem20190513);
    TW_SAVED(int, RedeemOrlisk1);
    TW_SAVED(int, RedeemOrlisk2);
    TW_SAVED(int, RedeemOrlisk3);

    // Moments, as "yyyyMMddHHmmss".
    TW_SAVED(std::string, watchVideoFor5Gem);
    // Fixed width with the largest unit first makes text order the same as time order, provided
    // that leading zeros are kept. The first eight characters are the day.
    TW_SAVED(std::string, watchVideoForConinGem10);
    TW_SAVED(std::string, missionRefreshTime);
    TW_SAVED(std::string, doubleCoinStartTime);
    TW_SAVED(std::string, employersRefreshTime);

    // Days, as "yyyyMMdd".
    TW_SAVED(std::string, randomGoodsRefreshTime);
    // Good for telling whether two days are the same or which is earlier, but not for counting
    // days by subtraction: from 30 April to 1 May the number grows by 71 (0501 - 0430), not by 1.
    TW_SAVED(std::string, goodsRefreshTime);
    TW_SAVED(std::string, lastRefreshTimeHUT);
    TW_SAVED(std::string, lastRefreshTimeMOUNTAIN);
    TW_SAVED(std::string, firstDaySignUpTime);
    TW_SAVED(std::string, lastSignUpTime);
    TW_SAVED(std::string, lastLoginTime);
    TW_SAVED(std::string, lastGetDailyGem5Time);
    TW_SAVED(std::string, lastGetDailyGiftTime);
    TW_SAVED(std::string, lastBuySummonTime);
    TW_SAVED(std::string, lastSaleRefeshTime);
    TW_SAVED(std::string, lastOpenStoreTime);
    TW_SAVED(std::string, lastBuyStar5Time);
    TW_SAVED(std::string, lastWatchFreeAdsTime);
    TW_SAVED(std::string, lastGetDailyGem20Time);
    TW_SAVED(std::string, lastRefreshTimeOnline);

    // Times in the form that their feature chooses.
    TW_SAVED(std::string, HUTRefreshTime);
    TW_SAVED(std::string, MOUNTAINRefreshTime);
    TW_SAVED(std::string, lastDispatchCalculateTime);
    TW_SAVED(std::string, knightDailyRefreshTime);
    TW_SAVED(std::string, lastSubscribedDailyRewardTime);
    TW_SAVED(std::string, lastSubscribedWeeklyRewardTime);
    TW_SAVED(std::string, lastSubscribedWeeklyCheckTime);
    TW_SAVED(std::string, SubscribeBuyTime);
    TW_SAVED(std::string, lastSubTimeSaveStr);
    TW_SAVED(std::string, lastReviveTime);
    TW_SAVED(std::string, lastDoubleCoinTime);
    TW_SAVED(std::string, lastGetGem10Time);
    TW_SAVED(std::string, lastInputTime);

    // In the schema, but unused.
    TW_SAVED(bool, newFlagReplace);
    // Older saves may still hold values under these names, so a new feature that takes one over
    // could start from an old value instead of the default.
    TW_SAVED(bool, newFlagWake);
    TW_SAVED(bool, newFlagSkillTample);
    TW_SAVED(bool, showTutPhyMag);
    TW_SAVED(bool, newFlagHire);
    TW_SAVED(bool, ChargeGiftFirstShow);
    TW_SAVED(int, freeAdsTimes2);
    TW_SAVED(std::string, lastBonusSpeed5Time);
    TW_SAVED(std::string, lastWatchFreeAdsTime2);
    TW_SAVED(std::string, TapTapGemTimer);
};

}  // namespace tw
