/*
 * Runs the diamond knights' window, where medals buy one knight or ten and a streak of daily
 * inputs earns a free one. DiaHireBtnTapped tests the kingdom level and the player's best star
 * before it opens the window and fills in the texts and the progress. Each hire tests its
 * conditions, then pays and stores through commit, which also saves, and leaves the summoning to
 * show the result. The streak is kept in the settings record as a count and the day of the last
 * input, and refeshProgress derives the buttons and the bar from these two. A small sprite
 * animation for the window's art stands at the end.
 */
#include "knights/hire/eh_hire_ten_dia_knights.h"

#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/effects.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_hire_ten_panel.h"
#include "knights/hire/hire_rules.h"
#include "knights/hire/knight_grant.h"
#include "platform/random.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/bx_home_scene.h"
#include "town/home/feature_locks.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/topbar/wm_player_info_controller.h"

namespace tw {
namespace {

constexpr float kSummonSeconds = 1.1f;
constexpr int kDiaRarity = 5;
// A position in the saved flag list, so it has to stay the same for existing saves.
constexpr int kNewFlagIndex = 10;
// Equals neither today nor yesterday, so a save without an input day is not taken for a running
// streak.
constexpr char kNeverDay[] = "19700101";

GDESettingData& settings() {
    return *dm().settingData;
}

// No rarity is drawn here: the career is random and the second part of the id comes from the
// diamond range. Each call draws afresh, so a ten-knight hire can bring the same id twice.
int drawDiaId() {
    const std::vector<int> careers = hireCareers();
    const int career = careers[static_cast<std::size_t>(randomIndex(careers.size()))];
    return hire::knightId(career, randomRange(hire::kDiaIdsFrom, hire::kDiaIdsTo));
}

std::string today() {
    return BXDataManager::getMyCurrTime().dayStamp();
}

// Subtracting a day from the time, and not 1 from the stamp, keeps the streak right across months:
// the day before the first of May is the last of April.
std::string yesterday() {
    return (BXDataManager::getMyCurrTime() - TimeSpan::fromDays(1)).dayStamp();
}

void offerMedalStore() {
    BXGameManager::Instance().goToStore(scenes().findFirst<WMPlayerInfoController>(Search::All), false, true);
}

}  // namespace

TW_COMPONENT(EHHireTenDiaKnights) {
    TW_FIELD(diaHeroHirePanel);
    TW_FIELD(getKnightAnim);
    TW_FIELD(hireTenPanel);
    TW_FIELD(rareHeroInfoPanel);
    TW_OPTIONAL(summonView);
    TW_FIELD(progressText);
    TW_FIELD(progressImage);
    TW_FIELD(hire1Text);
    TW_FIELD(hire10Text);
    TW_FIELD(medalNumText);
    TW_FIELD(getRewardBtn);
    TW_FIELD(grayScale1);
    TW_FIELD(grayScale2);
    TW_FIELD(inputEnergyBtn1);
    TW_FIELD(inputEnergyBtn2);
    TW_OPTIONAL(homeScene);
    TW_OPERATION(DiaHireBtnTapped);
    TW_OPERATION(refreshMedalNum);
    TW_OPERATION(inputEnergy);
    TW_OPERATION(initState);
    TW_OPERATION(getRareKnightBtnTapped);
    TW_OPERATION(getTenKnightBtnTapped);
    TW_OPERATION(inputBtnTapped);
    TW_OPERATION(getFreeKnightBtnTapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(infoBtnTapped);
    TW_OPERATION(closeSummonView);
}

// The guard sits on the window's object and not on this component's own, so these hires block one
// another through diaHeroHirePanel.
bool EHHireTenDiaKnights::holding() const {
    const Ref<CommitGuard> guard = diaHeroHirePanel->get<CommitGuard>();
    return guard && guard->holding();
}

// Saves in the same step as the payment, so that the medals or streak spent and the knights gained
// reach the disk together. Without a guard the grant still happens and only the show is dropped.
// The payment is captured by reference and must run before this returns.
bool EHHireTenDiaKnights::commit(const std::function<void()>& payAndGrant, Sequence show) {
    const auto grantAndSave = [&payAndGrant] {
        payAndGrant();
        GDEDataManager::Save();
    };
    const Ref<CommitGuard> guard = diaHeroHirePanel->get<CommitGuard>();
    if (!guard) {
        grantAndSave();
        return true;
    }
    return guard->commit(grantAndSave, std::move(show));
}

void EHHireTenDiaKnights::DiaHireBtnTapped() {
    // The stored kingdom level counts from 0, so a stored 6 is compared as level 7.
    if (dm().playerData->kingdomLv() + 1 < hire::kDiaKingdomLevel) {
        createUnlockPopMsg(hire::kDiaKingdomLevel);
        return;
    }
    SavedList<int>& flags = settings().newFlagState();
    // A saved list of ten entries or fewer has no such flag, and the size test keeps the index
    // inside it. The flag is cleared on the first tap past the level test, even when the star test
    // below then refuses the window.
    if (static_cast<int>(flags.size()) > kNewFlagIndex && flags[kNewFlagIndex] == 0) {
        flags[kNewFlagIndex] = 1;
        settings().Set_newFlagState();
        if (!homeScene) homeScene = scenes().findFirst<BXHomeScene>(Search::All);
        if (homeScene) homeScene->refreshAllLockState();
    }
    const int maxStar = dm().getCurrOwnHeroMaxStarNum();
    if (maxStar < hire::kDiaMinStar) {
        toastKey("C7DiaHero1");
        return;
    }
    // A cover left from an earlier summoning would hide the offers, so it is put away before the
    // window fades in.
    if (summonView) summonView->setActive(false);
    UIEffectManager::Instance().showAnimFadeIn(diaHeroHirePanel);
    refreshMedalNum();
    // Both offers depend on the player's best star, so the texts are worked out again at each
    // opening.
    hire1Text->setText(T("C7Knight5", std::to_string(hire::diaSingleStarUps(maxStar))));
    hire10Text->setText(T("C7Knight5", std::to_string(hire::diaTenStarUps(maxStar))));
    refeshProgress();
}

void EHHireTenDiaKnights::refreshMedalNum() {
    medalNumText->setText(dm().getMedalNum().ToString());
}

// Recounts the streak for the current day and stores it only when it has changed, so a streak
// broken since the last visit is corrected here. The reward button shows only at exactly
// kStreakDays.
void EHHireTenDiaKnights::refeshProgress() {
    GDESettingData& s = settings();
    if (s.lastInputTime().empty()) s.lastInputTime(kNeverDay);
    const std::string last = s.lastInputTime();
    const int n = hire::streakCount(s.allInputTimes(), last, today(), yesterday());
    if (n != s.allInputTimes()) s.allInputTimes(n);
    const bool full = n == hire::kStreakDays;
    getRewardBtn->setActive(full);
    // The two input buttons share one state: grey and dead together when the streak is full or the
    // day's input is done.
    const bool closed = !hire::canInputEnergy(n, last, today());
    grayScale1->setEnabled(closed);
    grayScale2->setEnabled(closed);
    inputEnergyBtn1->interactable = !closed;
    inputEnergyBtn2->interactable = !closed;
    progressText->setText(std::to_string(n) + "/" + std::to_string(hire::kStreakDays));
    // The bar is scaled by the share of days reached, so half the days give 0.5. The cast is
    // needed, as dividing two whole numbers would give 0 until the streak is full.
    progressImage->scale = {static_cast<float>(n) / hire::kStreakDays, 1};
}

void EHHireTenDiaKnights::inputBtnTapped() {
    if (holding()) return;
    if (!EHTimeManager::Instance().flag) {
        EHTimeManager::popMsg();
        return;
    }
    inputEnergy();
}

// Makes its own tests because it can be reached without inputBtnTapped, whose checks then do not
// apply.
void EHHireTenDiaKnights::inputEnergy() {
    GDESettingData& s = settings();
    // A late advert reward must not count a second input for the day, nor push a full streak past its end.
    const int n = hire::streakCount(s.allInputTimes(), s.lastInputTime(), today(), yesterday());
    if (!hire::canInputEnergy(n, s.lastInputTime(), today())) return;
    // Adds to the recounted streak and not to the saved one: if 4 is saved but the recount gives 0
    // after a missed day, the new value is 1.
    s.allInputTimes(n + 1);
    s.lastInputTime(today());
    toastKey("C7Knight6");
    // Has to follow both writes, so that the buttons close for the day and a full streak shows its
    // reward.
    refeshProgress();
}

void EHHireTenDiaKnights::getRareKnightBtnTapped() {
    if (holding()) return;
    // Medals are tested before room, and both before the commit, so a refused hire costs nothing.
    if (dm().getMedalNum() < Number(hire::kDiaOneMedals)) {
        offerMedalStore();
        toastKey("C7Knight7");
        return;
    }
    if (!dm().checkIfCanHireKnight()) {
        toastKey("GuildFull");
        return;
    }
    commit(
        [this] {
            dm().subMedalNum(hire::kDiaOneMedals);
            refreshMedalNum();
            // False marks the paid hire; the free one passes true, and the star-ups and experience
            // are worked out from that choice.
            getRandomRareKnight(false);
        },
        IEGetDiaKnight());
}

void EHHireTenDiaKnights::getTenKnightBtnTapped() {
    if (holding()) return;
    if (dm().getMedalNum() < Number(hire::kDiaTenMedals)) {
        offerMedalStore();
        toastKey("C7Knight7");
        return;
    }
    // Asks for room for all ten at once, as the grant stores them without testing again.
    if (!dm().checkIfCanHireTenKnight()) {
        toastKey("GuildFull");
        return;
    }
    commit(
        [this] {
            dm().subMedalNum(hire::kDiaTenMedals);
            refreshMedalNum();
            getTenAllDiaKnight();
        },
        IEGetTenKnight());
}

void EHHireTenDiaKnights::getFreeKnightBtnTapped() {
    if (holding()) return;
    if (!dm().checkIfCanHireKnight()) {
        toastKey("GuildFull");
        return;
    }
    if (!EHTimeManager::Instance().flag) {
        EHTimeManager::popMsg();
        return;
    }
    // The streak ends in the same step that stores its knight, and the knight costs no medal.
    commit(
        [this] {
            // Only the count goes back to 0. The day of the last input stays, so an input already
            // made today still counts as made.
            settings().allInputTimes(0);
            getRandomRareKnight(true);
            // Runs after the count is cleared, so the reward button disappears with the streak it
            // belonged to.
            refeshProgress();
        },
        IEGetDiaKnight());
}

// The best star is read before the new knight is stored, so the knight cannot affect its own
// strength. The same sameStarNum goes into both the star-ups and the experience, which keeps the
// two in step. The panel's fields must be complete before the two calls at the end use them.
void EHHireTenDiaKnights::getRandomRareKnight(bool sameStarNum) {
    const int maxStar = dm().getCurrOwnHeroMaxStarNum();
    const int starUps = hire::diaStarUps(maxStar, sameStarNum);
    EHHeroInfo& info = *rareHeroInfoPanel;
    info.currentSelectHeroId = drawDiaId();
    info.currentSelectHeroLv = kDiaRarity;
    info.currentSelectHeroExp = dm().getMaxExpByLv(hire::diaExpStar(maxStar, sameStarNum));
    info.currentSelectHeroStarUpNum = starUps;
    info.currentSelectHeroHashCode = 0;
    info.currentSelectHeroWakeUpNum = 0;
    info.initHeroInfoPanel();
    info.getDiaKnigts(starUps);
}

// The star-ups are fixed before the loop, so knights stored early in it cannot raise the later
// ones. The returned codes are kept in grant order for the ten-knight panel.
void EHHireTenDiaKnights::getTenAllDiaKnight() {
    const int up10 = hire::diaTenStarUps(dm().getCurrOwnHeroMaxStarNum());
    BXBasicProperty& block = *hireTenPanel->object().getOrAdd<BXHero>();
    hireTenIds.clear();
    for (int i = 0; i < hire::kTenHireSize; ++i) {
        // The experience is the maximum for rarity plus star-ups less one: with 2 star-ups that is
        // level 5 + 2 - 1 = 6.
        const hire::DrawnKnight knight{drawDiaId(), kDiaRarity, dm().getMaxExpByLv(kDiaRarity + up10 - 1), up10};
        hireTenIds.push_back(storeDrawnKnight(block, knight));
    }
}

void EHHireTenDiaKnights::closeBtnTapped() {
    if (holding()) return;
    // The panel keeps its fields, so the star-ups of a diamond knight are cleared here and do not
    // carry over to whatever it shows next.
    rareHeroInfoPanel->currentSelectHeroStarUpNum = 0;
    UIEffectManager::Instance().hideAnimFadeOut(diaHeroHirePanel);
}

void EHHireTenDiaKnights::infoBtnTapped() {
    BXGameManager::createHintPopout(BXGameManager::T("InfoDiaHireHint"), "Windows/PopoutHintGem");
}

void EHHireTenDiaKnights::closeSummonView() {
    if (holding() || !summonView) return;
    summonView->setActive(false);
}

Sequence EHHireTenDiaKnights::IESummon() {
    return playSummon(summonView, rareHeroInfoPanel->object(), getKnightAnim, kSummonSeconds);
}

// The panel already holds the knight from the commit and is revealed only when the summoning has
// ended.
Sequence EHHireTenDiaKnights::IEGetDiaKnight() {
    Sequence summon = IESummon();
    co_await summon;
    rareHeroInfoPanel->object().setActive(true);
}

Sequence EHHireTenDiaKnights::IEGetTenKnight() {
    Sequence summon = IESummon();
    co_await summon;
    // The cover goes first, so that the ten-knight panel does not open beneath it; the codes were
    // collected at the payment.
    if (summonView) summonView->setActive(false);
    UIEffectManager::Instance().showAnimFadeIn(hireTenPanel->object());
    hireTenPanel->initTenKnights(hireTenIds);
}

TW_COMPONENT(EHDIamondHeroAnim) {
    TW_FIELD(image);
    TW_FIELD(Speed);
}

void EHDIamondHeroAnim::wake() {
    sprites = Sprite::loadAll("Sprites/ShareImage/animation_zuanshi_xing");
}

void EHDIamondHeroAnim::update() {
    // Without sprites there is nothing to show, and the size test below would wrap the counter on
    // every update.
    if (sprites.empty()) return;
    constexpr float kStep = 0.1f;
    // The wrap comes before the step, so the last sprite gets its turn: with 10 sprites and a
    // Speed of 2, 9.0 moves to 9.2 and shows index 9, and the next update starts again from 0 and
    // reaches 0.2.
    if (count > static_cast<float>(sprites.size()) - 1) count = 0;
    count += Speed * kStep;
    const int index = static_cast<int>(count);
    // The image is set only when the whole part changes. The upper test catches large steps: from
    // 9.0 a Speed of 10 leads to index 10, which does not exist, and the next update wraps.
    if (index == currIndex || index >= static_cast<int>(sprites.size())) return;
    currIndex = index;
    image->setSprite(sprites[static_cast<std::size_t>(index)]);
}

}  // namespace tw
