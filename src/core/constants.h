#pragma once

#include <string>

#include "core/enums.h"
#include "core/product_ids.h"
#include "engine/math/color.h"

/// The game's fixed numbers and names.
namespace tw::BXConstants {

// Sizes of lists and pages

inline constexpr int storeItemsNum = 12;
inline constexpr int maxKnightBattleNum = 6;
inline constexpr int npcsNum = 8;
/// Candidates in the tavern.
inline constexpr int maxHireNumPerTime = 9;
inline constexpr int emberhallHeroesNumPerPage = 50;
inline constexpr int equipNumPerPage = 100;
inline constexpr int bagMaxNumPerPage = 100;
/// Relics in the elf-stone store.
inline constexpr int elfStoreStoneNum = 50;
inline constexpr int bagItemsStartNum = 12;
inline constexpr int materialItemsStartNum = 100;
inline constexpr int bagItemUnlockedNumPerTime = 4;
inline constexpr int materialTypeNum = 100;
inline constexpr int chapterMaxNum = 2'000'000'000;
inline constexpr int trainMissionNum = 5;
inline constexpr int mainMissionNum = 12;

// Prices and rewards

inline constexpr int castleUpgradePricePerLevel = 20;
inline constexpr int hire4_5StarKnightGem = 200;
inline constexpr int hire5StarKnightGem = 200;
inline constexpr int hire3StarKnightCoin = 10'000;
/// Experience for each level above 60.
inline constexpr int reqExpAfterLv60 = 15'000;
inline constexpr int goldRatio = 1;
/// An item sells for its price divided by this.
inline constexpr int sellPriceRatio = 50;
inline constexpr int targetGemRatio = 1;
inline constexpr int achieveGemRatio = 1;
/// Turns of the lucky wheel in a day.
inline constexpr int MaxTimes = 10;

// Unlocks

inline constexpr int SKILL2_UNLOCK_REQ_STARNUM = 3;
inline constexpr int SKILL3_UNLOCK_REQ_STARNUM = 5;
inline constexpr int SpeedBattleUnLockLv = 50;
inline constexpr int AutoBattleUnLockLv = 10;

// Times, in seconds

/// Between two tables of the start-up queue.
inline constexpr float READ_CSV_TIME = 0.1f;
inline constexpr int knightsRefreshSeconds = 600;
inline constexpr int missionRefreshDuration = 30;
inline constexpr float AnimTime_ATTACK = 0.38f;
inline constexpr float AnimTime_CAST = 0.5f;
inline constexpr char consumeGemEndTime[] = "20190430000000";

// Battle units and their models

inline constexpr char HERO_TAG[] = "HERO";
inline constexpr char ENERMY_TAG[] = "ENEMY";
/// A potion's target while none is chosen.
inline constexpr char AUTO_TARGET_TAG[] = "NONE";
inline constexpr char AnimName_IDLE[] = "idle";
inline constexpr char AnimName_DIE[] = "die";
inline constexpr char AnimName_HURT[] = "hurt";
inline constexpr char AnimName_WALK[] = "walk";
inline constexpr char AnimName_JUMP[] = "jump";
inline constexpr char AnimName_ATTACK[] = "attack01";
inline constexpr char AnimName_ATTACK_ENEMY[] = "attack";
inline constexpr char AnimName_CAST[] = "cast";
/// The scale of a knight in a list cell, and in the promote and replace panels.
inline constexpr float KNIGHTS_MODLE_RATIO = 0.4f;
inline constexpr float KNIGHTS_BIG_MODLE_RATIO = 0.6f;

// Battle texts

inline constexpr char hurtFontName[] = "hurtFont";
inline constexpr char stateFontName[] = "stateFont";
inline constexpr Color color_orange = Color::rgb(0xffa600);
inline constexpr Color color_blue_dark = Color::rgb(0x068eff);
inline constexpr Color color_green = Color::rgb(0x18f300);
inline constexpr Color color_blue_light = Color::rgb(0x05eaf7);
inline constexpr Color color_red = Color::rgb(0xe70000);

// Versions

/// The version of the saved data.
inline constexpr char CURR_VERSION_CODE[] = "20220411";
inline constexpr char CURR_VERSION[] = "1.1.0";

// Settings of outside accounts. Each is read from the environment variable named, and is empty without it.

/// TARNWICK_AD_APP_ID
std::string AppID();
/// TARNWICK_AD_APP_KEY
std::string AppKey();
/// TARNWICK_AD_REWARD_ID
std::string Reward_ID();
/// TARNWICK_PARTNER_TEST_ACCOUNT
std::string testKTAccount();
/// TARNWICK_ANALYTICS_KEY
std::string AnalyticsKey();

}  // namespace tw::BXConstants
