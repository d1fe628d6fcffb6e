/*
 * Repairs and converts saved data of the player and the settings, each pass on its own. The passes
 * do not call one another, so their order and how often they run are up to the caller. Order
 * matters for the slots: fixEquipmentsBug builds record keys from the knights' indexes, so
 * fixHeroIndexBug has to come first, or knights that all have index 0 would share the same keys.
 * Some passes recognise finished work from the data, while others overwrite their fields on every
 * run.
 */
#include "data/migrations.h"

#include <fmt/format.h>

#include "core/constants.h"
#include "data/area_access.h"
#include "platform/preferences.h"

namespace tw {

using area::manager;
using area::player;
using area::settings;

// Index 0 means that none was given. Each new index is set before the next one is asked for, so
// two repaired knights do not get the same one. With all 199 in use the answer is 0 and the knight
// stays as it was.
void DataMigrations::fixHeroIndexBug() {
    for (const RecordRef<GDEHeroData>& hero : player().heroesOwned())
        if (hero->index() == 0) hero->index(manager().GetNewHeroIndex());
}

// The same repair for the four kinds of stack, each with its own source of new indexes. A stack
// whose index is not 0 keeps it.
void DataMigrations::fixEquipmentsIndexBug() {
    GDEPlayerData& p = player();
    BXDataManager& dm = manager();
    for (const auto& stack : p.handhelds())
        if (stack->index() == 0) stack->index(dm.GetNewHandheldIndex());
    for (const auto& stack : p.armors())
        if (stack->index() == 0) stack->index(dm.GetNewArmorIndex());
    for (const auto& stack : p.stones())
        if (stack->index() == 0) stack->index(dm.GetNewStoneIndex());
    for (const auto& stack : p.potions())
        if (stack->index() == 0) stack->index(dm.GetNewPotionIndex());
}

// Copies the old whole-number fields into text fields, which can hold larger values: an old 120
// becomes "120".
void DataMigrations::fixBigNumberBug() {
    GDEPlayerData& p = player();
    // Coins and elf stones have no check of their own: every call overwrites the text with the old
    // number. The pass must therefore not run again once the text fields have moved on.
    p.n_coin(std::to_string(p.coin()));
    p.n_elfStone(std::to_string(p.elfStone()));
    // A converted record means that an earlier run got this far: the rest is converted already.
    if (!p.employers().empty()) {
        for (const auto& employer : p.employers()) {
            // An empty text is a reliable sign of an unconverted record, since std::to_string
            // turns even 0 into "0". The return ends the whole pass, so jobs and knights are
            // skipped too.
            if (!employer->n_employerExp().empty()) return;
            employer->n_employerExp(std::to_string(employer->employerExp()));
        }
        p.Set_employers();
    }
    if (!p.jobs().empty()) {
        for (const auto& job : p.jobs()) {
            if (!job->n_goldCurrNum().empty()) return;
            job->n_goldCurrNum(std::to_string(job->goldCurrNum()));
        }
        p.Set_jobs();
    }
    for (const auto& hero : p.heroesOwned()) {
        // The exp stands for all seven texts of a knight, which are written together below.
        if (!hero->n_exp().empty()) return;
        hero->n_exp(std::to_string(hero->exp()));
        hero->n_fightForce(std::to_string(hero->fightForce()));
        hero->n_hpPotionAdd(std::to_string(hero->hpPotionAdd()));
        hero->n_mpPotionAdd(std::to_string(hero->mpPotionAdd()));
        hero->n_defPotionAdd(std::to_string(hero->defPotionAdd()));
        hero->n_strPotionAdd(std::to_string(hero->strPotionAdd()));
        hero->n_mgDamagePotionAdd(std::to_string(hero->mgDamagePotionAdd()));
    }
}

// Gives every knight slot records under keys of its own, made from the slot's prefix and the
// knight's index, and copies over what the slot held. A slot without a record gets one filled with
// zeros.
void DataMigrations::fixEquipmentsBug() {
    GDEPlayerData& p = player();
    using Slot = Field<RecordRef<GDEEquipmentData>> GDEHeroData::*;
    // The prefixes have to match those in setHeroOwned, or new knights and repaired ones would use
    // different keys.
    static const std::array<std::pair<std::string_view, Slot>, 5> kSlots = {{
        {"heroEquipedArmor", &GDEHeroData::equipedArmor},
        {"heroEquipedMasterHandheld", &GDEHeroData::equipedMasterHand},
        {"heroEquipedSlaveHandheld", &GDEHeroData::equipedSlaveHand},
        {"heroEquipedStone1", &GDEHeroData::equipedStone1},
        {"heroEquipedStone2", &GDEHeroData::equipedStone2},
    }};
    for (const auto& hero : p.heroesOwned()) {
        for (const auto& [prefix, slot] : kSlots) {
            Field<RecordRef<GDEEquipmentData>>& field = (*hero).*slot;
            // Taken before the field is pointed at the new record, since the values below are read
            // from it.
            const RecordRef<GDEEquipmentData> old = field();
            RecordRef<GDEEquipmentData> record =
                makeRecord<GDEEquipmentData>(fmt::format("{}{}", prefix, hero->index()));
            record->equipId(old ? old->equipId() : 0);
            record->equipLv(old ? old->equipLv() : 0);
            record->equipUpLv(old ? old->equipUpLv() : 0);
            record->equipType(old ? old->equipType() : 0);
            record->equipFightForce(old ? old->equipFightForce() : 0);
            // Every run appends five entries a knight, so ten knights add 50.
            p.equipments().push_back(record);
            field(record);
        }
    }
    // Stored once: storing the list for each slot took time in the square of the knights.
    p.Set_equipments();
}

// Moves a player from an old main target to the quest that replaces it. An old target 12003, for
// example, sets mainTargetID to 42. If the list holds several old targets, the last one decides.
void DataMigrations::removeOldMainTarget() {
    static const std::map<int, int> kQuestOfOldTarget = {
        {12001, 13}, {12002, 50},  {12003, 42},  {12004, 55}, {12005, 68},  {12006, 70},
        {12007, 77}, {12008, 108}, {12009, 109}, {12010, 93}, {12011, 131}, {12012, 197},
    };
    GDEPlayerData& p = player();
    bool found = false;
    for (const auto& target : p.targets()) {
        const auto quest = kQuestOfOldTarget.find(target->id());
        if (quest == kQuestOfOldTarget.end()) continue;
        p.mainTargetID(quest->second);
        p.refreshMainTarget(true);
        found = true;
    }
    // Without an old target, the NPC state and the target list stay untouched.
    if (!found) return;
    manager().setNpcState(0, BXConstants::NPCState::Idle);
    // Kept out of the loop above, which is still walking the targets there.
    manager().removeTargetFromTargetList(0);
}

// Copies values from the preferences into the settings record. A key that is missing still writes
// its fallback, so whatever the field held before is replaced.
void DataMigrations::fixSomeVariableBug() {
    GDESettingData& s = settings();
    PlayerPrefs& prefs = service<PlayerPrefs>();
    constexpr int kFirstMainMission = 12001;
    const auto copyInt = [&](Field<int>& field, std::string_view key, int fallback = 0) {
        field(prefs.GetInt(key, fallback));
    };
    const auto copyText = [&](Field<std::string>& field, std::string_view key, const char* fallback) {
        field(prefs.GetString(key, fallback));
    };
// The field's name is also the preference key. Renaming a field listed below would make it read
// another key, and the stored value would be lost to the fallback.
#define TW_COPY_INT(name) copyInt(s.name, #name)
    TW_COPY_INT(WatchAdsSuccessNum);
    TW_COPY_INT(reviveTimes);
    TW_COPY_INT(doubleCoinTimes);
    TW_COPY_INT(ForgeLockState);
    TW_COPY_INT(tut_reborn_enter_congress);
    // Written out because its fallback is the first main mission and not 0.
    copyInt(s.mainMissionProgress, "mainMissionProgress", kFirstMainMission);
    TW_COPY_INT(LastMainCastleMaxLevel);
    TW_COPY_INT(tut_jobs);
    TW_COPY_INT(doubleCoinState);
    TW_COPY_INT(tut_forge);
    TW_COPY_INT(tut_hire);
    TW_COPY_INT(RefreshEmployersOnce);
    TW_COPY_INT(tut_introHUT);
    TW_COPY_INT(tut_introMOUNTAIN);
    TW_COPY_INT(EnterTimeHUT);
    TW_COPY_INT(EnterTimeMOUNTAIN);
    TW_COPY_INT(firstTimePass100);
    TW_COPY_INT(firstTimePass500);
    TW_COPY_INT(tut_reborn);
    TW_COPY_INT(tut_ending);
    TW_COPY_INT(JobsLockState);
    TW_COPY_INT(tut_deco);
    TW_COPY_INT(ExchangeMaterialState);
    TW_COPY_INT(StartAnimWatchTimes);
    TW_COPY_INT(NoviceGift1Finish);
    TW_COPY_INT(NoviceGift2Finish);
    TW_COPY_INT(NoviceGift3Finish);
    TW_COPY_INT(NoviceGift1Showed);
    TW_COPY_INT(NoviceGift2Showed);
    TW_COPY_INT(NoviceGift3Showed);
    TW_COPY_INT(PushPermission);
    TW_COPY_INT(PushNoti10);
    TW_COPY_INT(PushNoti20);
    TW_COPY_INT(signUpTimes);
    TW_COPY_INT(showTrainReddot);
    TW_COPY_INT(Redeemquartzel4836205);
    TW_COPY_INT(Redeempecan7360runrun42);
    TW_COPY_INT(Redeemquartzelplaysgood);
    TW_COPY_INT(Redeemwinterfeastgoldrun);
    TW_COPY_INT(GetElfStoneCompensation);
    TW_COPY_INT(openSceneAnimPlayed);
    TW_COPY_INT(FirstTimeShowVersionContent201901);
    TW_COPY_INT(battleTimes);
    TW_COPY_INT(SignUpDone);
    TW_COPY_INT(FixEquipIndexBug);
    // Converted gold must not be converted again from a stale legacy value.
    if (s.isBigNumberVersion() == 0) TW_COPY_INT(isBigNumberVersion);
    TW_COPY_INT(fixEquipmentsBug);
    TW_COPY_INT(isNewTargetVersion);
    TW_COPY_INT(SkipAllAds);
    TW_COPY_INT(isSubscibe);
    TW_COPY_INT(VIPMonthCard);
    TW_COPY_INT(Intro_Help);
    TW_COPY_INT(autoBattleHint);
    TW_COPY_INT(badgeHint);
    TW_COPY_INT(tut_start_game);
    TW_COPY_INT(first_time_fail_game);
    TW_COPY_INT(speed3LeftTime);
    TW_COPY_INT(TarnwickRateState);
    TW_COPY_INT(FirstTimeShowRelicStore);
    TW_COPY_INT(FirstTimeShowShare);
    TW_COPY_INT(showDecoReddot);
    TW_COPY_INT(FirstTimeShowAdsExplain);
#undef TW_COPY_INT

    // Fallbacks for times that were never stored: the start of 1970, so anything measured from
    // them lies long in the past. One form has the time of day and the other the date alone, and
    // each field below must get the form that its reader expects.
    constexpr char kNoStamp[] = "19700101000000";
    constexpr char kNoDay[] = "19700101";
#define TW_COPY_TEXT(name, fallback) copyText(s.name, #name, fallback)
    TW_COPY_TEXT(watchVideoFor5Gem, kNoStamp);
    TW_COPY_TEXT(watchVideoForConinGem10, kNoStamp);
    TW_COPY_TEXT(randomGoodsRefreshTime, kNoDay);
    TW_COPY_TEXT(missionRefreshTime, kNoStamp);
    TW_COPY_TEXT(HUTRefreshTime, kNoDay);
    TW_COPY_TEXT(MOUNTAINRefreshTime, kNoDay);
    TW_COPY_TEXT(lastDispatchCalculateTime, kNoStamp);
    TW_COPY_TEXT(doubleCoinStartTime, kNoStamp);
    TW_COPY_TEXT(employersRefreshTime, kNoStamp);
    TW_COPY_TEXT(knightDailyRefreshTime, kNoDay);
    TW_COPY_TEXT(NoviceGift1StartTTime, kNoStamp);
    TW_COPY_TEXT(NoviceGift2StartTTime, kNoStamp);
    TW_COPY_TEXT(NoviceGift3StartTTime, kNoStamp);
    TW_COPY_TEXT(firstDaySignUpTime, kNoDay);
    TW_COPY_TEXT(lastSubscribedWeeklyRewardTime, kNoDay);
    TW_COPY_TEXT(SubscribeBuyTime, kNoDay);
    TW_COPY_TEXT(lastReviveTime, kNoDay);
    TW_COPY_TEXT(lastDoubleCoinTime, kNoDay);
    // A missing version counts as the current one, not as an old one.
    TW_COPY_TEXT(PlayerVersion, BXConstants::CURR_VERSION_CODE);
    TW_COPY_TEXT(lastRefreshTimeMOUNTAIN, kNoDay);
    TW_COPY_TEXT(lastRefreshTimeHUT, kNoDay);
    TW_COPY_TEXT(goodsRefreshTime, kNoDay);
    TW_COPY_TEXT(lastLoginTime, kNoDay);
    TW_COPY_TEXT(lastSubTimeSaveStr, kNoDay);
    TW_COPY_TEXT(lastSubscribedDailyRewardTime, kNoDay);
    TW_COPY_TEXT(lastSubscribedWeeklyCheckTime, kNoDay);
#undef TW_COPY_TEXT

    // The seats share this count with the three ad lists. Keys run from 0 to 9, as in
    // "AndroidAdsSum0" to "AndroidAdsSum9".
    constexpr int kAdSlots = 10;
    std::vector<int> adsSum(kAdSlots);
    std::vector<int> adsState(kAdSlots);
    std::vector<std::string> adsTime(kAdSlots);
    std::vector<int> seats(kAdSlots);
    for (int i = 0; i < kAdSlots; ++i) {
        adsSum[i] = prefs.GetInt(fmt::format("AndroidAdsSum{}", i), 0);
        adsState[i] = prefs.GetInt(fmt::format("AndroidAdsGetState{}", i), 0);
        adsTime[i] = prefs.GetString(fmt::format("AndroidAdsGetTime{}", i), kNoDay);
        seats[i] = prefs.GetInt(fmt::format("seatUnlocked{}", i), 0);
    }
    // Each list is built in full and assigned in one go. The local vectors are moved from here and
    // must not be read afterwards.
    s.AndroidAdsSum(std::move(adsSum));
    s.AndroidAdsGetTime(std::move(adsTime));
    s.AndroidAdsGetState(std::move(adsState));
    s.seatUnlocked(std::move(seats));
}

// Marks the tutorial steps as done for a player whose roster shows that they were passed. Nothing
// happens if both the hire and the deco step are already set; one of them at 0 is enough to go on.
void DataMigrations::fixTutBug() {
    GDESettingData& s = settings();
    if (s.tut_hire() != 0 && s.tut_deco() != 0) return;
    const auto& heroes = player().heroesOwned();
    // Compared with lv plus star-ups when there is a single knight: lv 1 raised twice makes 3 and
    // passes, lv 1 raised once does not. A second knight is proof enough without this test.
    constexpr int kTutorialDoneAt = 3;
    const bool pastTutorial =
        heroes.size() > 1 ||
        (heroes.size() == 1 && heroes[0]->lv() + heroes[0]->starNumUpgradeTimes() >= kTutorialDoneAt);
    if (!pastTutorial) return;
    // All five flags are set together, including those that did not take part in the test above.
    for (Field<int>* flag : {&s.tut_forge, &s.tut_hire, &s.tut_deco, &s.tut_start_game, &s.tut_altar}) (*flag)(1);
}

// Here lv counts as the stars a knight began with. The star-ups are cut until the sum is five: lv
// 3 with 4 star-ups makes 7, so the star-ups become 2. A sum of five or less is left alone.
void DataMigrations::fixKnightsStarUpBug() {
    constexpr int kMostStars = 5;
    for (const auto& hero : player().heroesOwned())
        if (hero->lv() + hero->starNumUpgradeTimes() > kMostStars) hero->starNumUpgradeTimes(kMostStars - hero->lv());
    player().Set_heroesTeam();
}

// Derives the chapter from the best level reached. Each chapter ends on a multiple of 500, hence
// the minus one: level 500 gives 499 / 500 = chapter 0, and level 501 gives chapter 1.
void DataMigrations::fixDimensionBossChapter() {
    constexpr int kLevelsPerChapter = 500;
    const int best = manager().GetNewBestLevel();
    const int chapter = best == 0 ? 0 : (best - 1) / kLevelsPerChapter;
    // Raises the unlocked chapter but never lowers it: a player who has already unlocked a later
    // one keeps it.
    if (chapter >= manager().getUnlockedChapter()) player().unlockedChapter(chapter);
}

}  // namespace tw
