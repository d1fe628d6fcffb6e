// The tavern's rare window: the gem hires, the ten-knight hires and the ad hire.
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/effects.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/hire/eh_hire_ten_dia_knights.h"
#include "knights/hire/eh_hire_ten_panel.h"
#include "knights/hire/hire_rules.h"
#include "knights/hire/knight_grant.h"
#include "knights/hire/new_class_unlock_panel.h"
#include "services/ads/eh_ads_controller.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/topbar/wm_player_info_controller.h"

namespace tw {
namespace {

constexpr float kSummonSeconds = 1.1f;
constexpr float kFiveStarSummonSeconds = 1.3f;
constexpr int kRare345Draw = 4;
constexpr int kRare5Draw = 5;
// The same argument as the daily coin hire's, so both draw by the same odds.
constexpr int kAdsHireDraw = 3;
// Lies far enough in the past for the ad hire's wait to read as over on a save that has no stamp.
constexpr char kNeverStamp[] = "19700101000000";

Ref<WMPlayerInfoController> topBar() {
    return scenes().findFirst<WMPlayerInfoController>(Search::All);
}

}  // namespace

// Has three ways through: a busy guard refuses the hire or, with evenWhileShowing, grants it
// without its show; a window with no guard grants without a show; otherwise the guard takes both.
// The payment is held by reference, so it has to run before this returns and must not be kept for
// later.
bool EHHirePanel::commitHire(const std::function<void()>& payAndGrant, Sequence show, bool evenWhileShowing) {
    // The payment reaches the disk at once; so must what it bought.
    const auto grantAndSave = [this, &payAndGrant] {
        payAndGrant();
        GDEDataManager::Save();
        // Comes after the grant, so the counter includes the new knights.
        showKnightCount();
    };
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (guard && guard->holding()) {
        if (!evenWhileShowing) return false;
        grantAndSave();
        return true;
    }
    if (!guard) {
        grantAndSave();
        return true;
    }
    return guard->commit(grantAndSave, std::move(show));
}

// Tells the player why a hire is refused, and for missing gems also opens the store, so it must be
// called before anything is spent. The value of places only chooses between the one-knight and the
// ten-knight room test; any number above 1 asks for room for ten.
bool EHHirePanel::canPayGems(int gems, int places) {
    if (dm().GetGem() < gems) {
        toastKey("DiamondNotEnough");
        BXGameManager::Instance().goToStore(topBar(), true, false);
        return false;
    }
    const bool room = places > 1 ? dm().checkIfCanHireTenKnight() : dm().checkIfCanHireKnight();
    if (!room) {
        toastKey("GuildFull");
        return false;
    }
    return true;
}

void EHHirePanel::singleGemHire(int gems, int rarity, float summonSeconds) {
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    // commitHire would refuse a busy window too, but only after canPayGems had shown its message
    // or opened the store; testing here keeps a tap during a summoning silent.
    if ((guard && guard->holding()) || !canPayGems(gems, 1)) return;
    commitHire(
        [this, gems, rarity] {
            // Payment, draw and grant stay in one step, so the save that follows holds either all
            // of them or none.
            dm().ChangeGem(-gems);
            getRandomRareKnight(rarity);
            rareHeroInfoPanel->getRareKnigts();
        },
        IESummonOne(summonSeconds));
}

void EHHirePanel::tenGemHire(int gems, bool allFiveStar) {
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    // The ten-knight panel is optional, and both the grant and the show use it, so without one the
    // hire stops before any gem is taken.
    if (!hireTenPanel || (guard && guard->holding()) || !canPayGems(gems, hire::kTenHireSize)) return;
    commitHire(
        [this, gems, allFiveStar] {
            dm().ChangeGem(-gems);
            const std::vector<hire::DrawnKnight> drawn = hire::drawTenKnights(
                hireCareers(), allFiveStar, [](int career) { return dm().getMaxCareerLv(career); },
                [](int id) { return dm().GetHeroDataByID(id, 0).name; });
            // One BXHero on the ten-knight panel serves as the working block for all the knights,
            // and getOrAdd reuses it at the next hire.
            BXBasicProperty& block = *hireTenPanel->object().getOrAdd<BXHero>();
            // The list is filled at the payment and read by IESummonTen once the summoning ends,
            // so it must be left untouched in between; the guard keeps other gem hires out for
            // that time.
            hireTenIds.clear();
            for (const hire::DrawnKnight& knight : drawn) hireTenIds.push_back(storeDrawnKnight(block, knight));
        },
        IESummonTen());
}

void EHHirePanel::getRare345StarKnightBtnTapped() {
    singleGemHire(hire::kRare345Gems, kRare345Draw, kSummonSeconds);
}

void EHHirePanel::getRare5StarKnightBtnTapped() {
    singleGemHire(hire::kRare5Gems, kRare5Draw, kFiveStarSummonSeconds);
}

void EHHirePanel::getTenRare5StarKnightBtnTapped() {
    tenGemHire(hire::kTenHireGems, false);
}

void EHHirePanel::getTenAllRare5StarKnightBtnTapped() {
    tenGemHire(hire::kTenFiveStarGems, true);
}

void EHHirePanel::goToStoreBuyStar5Knight() {
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (guard && guard->holding()) return;
    BXGameManager::Instance().goToStoreWithoutPopoutWindow(topBar(), false, false);
}

void EHHirePanel::showDiaKnights() {
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (guard && guard->holding()) return;
    // The panel is looked up at the tap, and a scene without it simply does nothing.
    if (const Ref<EHHireTenDiaKnights> dia = scenes().findFirst<EHHireTenDiaKnights>(Search::All))
        dia->DiaHireBtnTapped();
}

void EHHirePanel::showNewClasses() {
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (guard && guard->holding()) return;
    if (const Ref<NewClassUnlockPanel> panel = scenes().findFirst<NewClassUnlockPanel>(Search::All)) panel->Show();
}

void EHHirePanel::AdsRare3StarKnight() {
    GDEPlayerData& player = *dm().playerData;
    // A reward that comes while another hire shows is still paid, only without its own summoning.
    const bool shown = object().activeInHierarchy() && getKnightPanel->activeInHierarchy();
    Sequence summon;
    // A summoning is made only when the tavern and its rare window are both visible; otherwise the
    // sequence stays empty and the knight is granted with no show.
    if (shown) summon = IESummonOne(kSummonSeconds);
    commitHire(
        [this, &player] {
            getRandomRareKnight(kAdsHireDraw);
            rareHeroInfoPanel->getRareKnigts();
            // The count and the cool-down stamp change in the same step as the knight, so one save
            // holds the reward together with its limit.
            player.adsHireTimes(player.adsHireTimes() + 1);
            player.adsHireCDTime(BXDataManager::getMyCurrTime().stamp());
            refreshDailyHireBtn();
        },
        std::move(summon), true);
    // Runs after the commit because it reads the count and stamp just written.
    RefreshAdsState();
}

// Puts the ad button in one of three states: the day's hires used up (grey, no countdown), cooling
// down (grey, counting) or ready. remainTAdsHire is above 0 only in the second, and update counts
// it down and calls here again when it runs out, so the record and not the float decides when the
// button opens.
void EHHirePanel::RefreshAdsState() {
    GDEPlayerData& player = *dm().playerData;
    const auto show = [this](bool grey, bool counting) {
        if (adsHireBtn) {
            if (const Ref<GreyScale> effect = adsHireBtn->get<GreyScale>()) effect->setEnabled(grey);
        }
        if (adsHireCdTimeText) adsHireCdTimeText->object().setActive(counting);
    };
    if (player.adsHireTimes() >= EHAdsController::kAdsHiresADay) {
        show(true, false);
        remainTAdsHire = -1;
        return;
    }
    if (player.adsHireCDTime().empty()) player.adsHireCDTime(kNeverStamp);
    const double elapsed =
        (BXDataManager::getMyCurrTime() - DateTime::fromStamp(player.adsHireCDTime())).totalSeconds();
    if (elapsed < EHAdsController::kAdsHireCoolDown) {
        // With a cool-down of 600 seconds, for example, and 250 gone, 350 are left to count.
        remainTAdsHire = static_cast<float>(EHAdsController::kAdsHireCoolDown - elapsed);
        show(true, true);
        if (adsHireCdTimeText) adsHireCdTimeText->setText(hire::countdownText(remainTAdsHire));
        return;
    }
    show(false, false);
    remainTAdsHire = -1;
}

void EHHirePanel::closeSummonView() {
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    // The cover stays up while the guard holds, so a tap cannot cut a summoning short.
    if ((guard && guard->holding()) || !summonView) return;
    summonView->setActive(false);
}

// The knight was stored and written to the panel by the commit; this only delays showing it until
// the summoning is over.
Sequence EHHirePanel::IESummonOne(float seconds) {
    Sequence summon = playSummon(summonView, rareHeroInfoPanel->object(), getKnightAnim, seconds);
    co_await summon;
    rareHeroInfoPanel->object().setActive(true);
}

Sequence EHHirePanel::IESummonTen() {
    Sequence summon = playSummon(summonView, rareHeroInfoPanel->object(), getKnightAnim, kSummonSeconds);
    co_await summon;
    // A single knight appears with the cover still in place, but the ten have a panel of their
    // own, so the cover is removed before that one fades in.
    if (summonView) summonView->setActive(false);
    UIEffectManager::Instance().showAnimFadeIn(hireTenPanel->object());
    hireTenPanel->initTenKnights(hireTenIds);
}

}  // namespace tw
