/*
 * Runs the tavern window: it draws candidates into the saved employer slots, shows and previews
 * them, counts down to the next free refresh and sells the daily coin hire. Opening goes from
 * showPanel to initHirePanel, which draws only when it has to and then brings slots, buttons and
 * preview in line with the save. The slots in DataManager are the source of truth, while the
 * items, the counter and the preview are repainted from them after a change. A CommitGuard on the
 * window's object blocks taps while a hire is being shown, so the tap handlers test it first. The
 * stored refresh stamp decides what an opening shows, and remainT only carries the countdown
 * between openings.
 */
#include "knights/hire/eh_hire_panel.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_hire_ten_panel.h"
#include "knights/hire/eh_knight_hire_info.h"
#include "knights/hire/eh_single_hire_item.h"
#include "knights/hire/hire_rules.h"
#include "knights/hire/knight_grant.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "platform/log.h"
#include "platform/random.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/feature_locks.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

GDESettingData& settings() {
    return *dm().settingData;
}
constexpr int kDailyHireCoins = 10000;
// Chooses the odds in rareRarityWeights; the knight's rarity is still drawn from those weights.
constexpr int kDailyHireRarity = 3;
constexpr float kSummonSeconds = 1.1f;

std::string nameOf(int id) {
    return dm().GetHeroDataByID(id, 0).name;
}

// Slots that were never drawn all hold id 0; a drawn slot keeps its id, hired or not.
bool noSlotDrawn() {
    for (int i = 0; i < hire::kEmployerSlots; ++i) {
        const RecordRef<GDEEmployerData> slot = dm().getEmployer(i);
        if (slot && slot->employerId() != 0) return false;
    }
    return true;
}
constexpr int kPlainCareers = 9;
constexpr int kElf = 7;
constexpr char kBlue[] = "<color=#3485FFFF>";
constexpr char kColorEnd[] = "</color>";

// The stamp is compared for equality, so the daily hire comes back with the change of day and not
// after 24 hours: a hire at 23:50 leaves the next one open at 00:00.
std::string today() {
    return BXDataManager::getMyCurrTime().dayStamp();
}

// A panel without a guard counts as free, so taps still work in a scene that has none.
bool holding(const Object& panel) {
    const Ref<CommitGuard> guard = panel.get<CommitGuard>();
    return guard && guard->holding();
}

}  // namespace

// The TW_OPTIONAL members may be null and are tested before use, except that summonView is also
// handed to playSummon as it is. The TW_FIELD members are used without a test, so moving one to
// optional means adding a test at each of its uses.
TW_COMPONENT(EHHirePanel) {
    TW_FIELD(hireItems);
    TW_FIELD(employerDetailPanel);
    TW_FIELD(heroInfo);
    TW_FIELD(cdTimeText);
    TW_OPTIONAL(clickKnightHintText);
    TW_OPTIONAL(knightCountText);
    TW_FIELD(freeRefreshBtn);
    TW_FIELD(nextRefreshTime);
    TW_OPTIONAL(adsRefreshBtn);
    TW_FIELD(getKnightPanel);
    TW_FIELD(getKnightAnim);
    TW_FIELD(rareHeroInfoPanel);
    TW_OPTIONAL(availableKnightText);
    TW_FIELD(dailyHireBtnImg);
    TW_FIELD(knightInfoPanel);
    TW_OPTIONAL(knightManagePanel);
    TW_OPTIONAL(summonView);
    TW_OPTIONAL(hireTenPanel);
    TW_OPTIONAL(adsHireBtn);
    TW_OPTIONAL(adsHireCdTimeText);
    TW_OPTIONAL(diaLock);
    TW_OPERATION(showPanel);
    TW_OPERATION(initHirePanel);
    TW_OPERATION(refreshKnights);
    TW_OPERATION(freeRefreshKnightsBtnTapped);
    TW_OPERATION(refreshByGemBtnTapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(knightInfoBtnTapped);
    TW_OPERATION(showRareKnightHirePanel);
    TW_OPERATION(closeRareKnightHirePanel);
    TW_OPERATION(getRare3StarKnightBtnTapped);
    TW_OPERATION(getRare345StarKnightBtnTapped);
    TW_OPERATION(getRare5StarKnightBtnTapped);
    TW_OPERATION(getTenRare5StarKnightBtnTapped);
    TW_OPERATION(getTenAllRare5StarKnightBtnTapped);
    TW_OPERATION(goToStoreBuyStar5Knight);
    TW_OPERATION(showDiaKnights);
    TW_OPERATION(showNewClasses);
    TW_OPERATION(closeSummonView);
}

// An open tavern is left alone, since running initHirePanel again would move the preview back to
// the first unhired slot and could redraw the candidates.
void EHHirePanel::showPanel() {
    if (object().activeSelf()) return;
    UIEffectManager::Instance().showAnimFadeIn(object());
    initHirePanel();
}

void EHHirePanel::initHirePanel() {
    EHTimeManager::Instance().checkRealNetTime(true);
    GDESettingData& s = settings();
    // While tut_hire is 0, each opening redraws and restarts the wait. RefreshEmployersOnce asks
    // for a single redraw and is cleared below, so it does not repeat at the next opening.
    if (s.tut_hire() == 0 || s.RefreshEmployersOnce() == 1) {
        // Tops the coins up to the first-use sum and never lowers them: a player who has more
        // keeps the larger amount.
        if (dm().GetCoin() < Number(hire::kFirstUseCoins)) dm().SetCoin(Number(hire::kFirstUseCoins));
        refreshEmployers();
        saveCurrentRefreshTime();
        s.RefreshEmployersOnce(0);
    } else if (noSlotDrawn()) {
        // A save can carry the first hire without the draw that preceded it (a migrated old save takes its flags
        // from the old preferences); the tavern fills itself rather than stand empty until the free refresh. The
        // refresh wait is left as it was: this is not a refresh.
        refreshEmployers();
    }
    BXGameManager::Instance().isHireKnignt = true;
    employerDetailPanel->setActive(false);
    if (clickKnightHintText) clickKnightHintText->setText(BXGameManager::T("clickKnightHintText"));
    showEmployers();
    // This has to come before previewFirstUnhired, because it gives each item the employerIndex by
    // which the preview looks up its slot.
    updateEmployersState();
    RefreshAdsState();
    previewFirstUnhired();
}

// Overwrites all the slots, hired ones included, and marks them unhired. It touches neither the
// refresh stamp nor the preview choice, so callers that want a new wait call
// saveCurrentRefreshTime and those that want a candidate shown call previewFirstUnhired.
void EHHirePanel::refreshEmployers() {
    logInfo("refreshEmployers");
    employerDetailPanel->setActive(false);
    // The preview may still hold a candidate who is about to be replaced, so it is emptied before
    // the draw.
    heroInfo->initDataEmpty();
    BXGameManager& game = BXGameManager::Instance();
    std::vector<int> careers =
        game.DEBUG_UNLOCK_ALL_CAREER ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} : dm().getUnlockedCareers();
    // The list must keep at least one career after this, as the loop below indexes into it for
    // each slot.
    careers = hire::drawableCareers(std::move(careers));
    const int castle = dm().getMainCastleLevel();
    const bool tutorialDone = settings().tut_start_game() != 0;
    std::vector<std::string> names;
    for (int i = 0; i < hire::kEmployerSlots; ++i) {
        const int career = careers[static_cast<std::size_t>(randomIndex(careers.size()))];
        // The order matters: the experience is drawn under the career's cap, the level follows
        // from the experience, and the rarity weights follow from that level and the castle.
        const Number exp = hire::drawExp(dm().getMaxCareerLv(career));
        const int level = dm().getLevelByExp(exp);
        const int rarity = hire::drawRarity(hire::slotRarityWeights(level, castle, tutorialDone));
        // The id names the knight: one whose name is already on offer gives way to a neighbour, so that two seats
        // never look like the same knight.
        const int id = hire::knightIdApart(hire::drawKnightId(career, rarity), names, nameOf);
        // The name is added only after the slot's own draw, so each slot is compared with the
        // earlier ones and not with itself; the first is compared with an empty list.
        names.push_back(nameOf(id));
        dm().setEmployer(i, id, rarity, exp, false);
    }
    updateEmployersState();
}

void EHHirePanel::updateEmployersState() {
    for (int i = 0; i < static_cast<int>(hireItems.size()); ++i) {
        // The index is set before updateEmployer, so that the item already knows its slot when it
        // refreshes.
        hireItems[i]->employerIndex = i;
        hireItems[i]->updateEmployer();
    }
    showKnightCount();
}

void EHHirePanel::showKnightCount() {
    if (!knightCountText) return;
    knightCountText->setText(std::to_string(dm().getCurrentHireNum()) + "/" +
                             std::to_string(dm().getMaxKnightHireNum()));
}

// The chosen slot is read from BXGameManager's currentEmployerIndex, which must therefore be set
// before the call. Exactly one item at most keeps its selection mark, and the hint to pick a
// knight is blanked since one is now shown.
void EHHirePanel::showHeroDetail() {
    if (!employerDetailPanel->activeSelf()) employerDetailPanel->setActive(true);
    heroInfo->initHeroInfoPanel();
    const int chosen = BXGameManager::Instance().currentEmployerIndex;
    for (int i = 0; i < static_cast<int>(hireItems.size()); ++i) hireItems[i]->select->setActive(i == chosen);
    if (clickKnightHintText) clickKnightHintText->setText("");
}

// Previews by calling the item's own tap handler, so an automatic choice takes the same path as a
// player's. Slots with id 0 or already hired are passed over. When none is left, the preview and
// the selection marks are hidden.
void EHHirePanel::previewFirstUnhired() {
    for (const Ref<EHSingleHireItem>& item : hireItems) {
        const RecordRef<GDEEmployerData> record = dm().getEmployer(item->employerIndex);
        if (record && record->employerId() != 0 && !record->isHired()) {
            item->hireBtnTapped();
            return;
        }
    }
    employerDetailPanel->setActive(false);
    for (const Ref<EHSingleHireItem>& item : hireItems) item->select->setActive(false);
}

// The items are refreshed first, and the preview then skips the slot just hired because its record
// is marked.
void EHHirePanel::knightHired() {
    updateEmployersState();
    previewFirstUnhired();
}

// Sets the saved stamp and the running countdown together, so that closing and reopening the
// tavern continues the same wait. It does not switch the buttons; the caller does that through
// refreshBtnState or showEmployers.
void EHHirePanel::saveCurrentRefreshTime() {
    settings().employersRefreshTime(BXDataManager::getMyCurrTime().stamp());
    remainT = hire::kRefreshSeconds;
    cdTimeText->setText(hire::countdownText(remainT));
}

void EHHirePanel::showEmployers() {
    const std::string& stamp = settings().employersRefreshTime();
    const DateTime now = BXDataManager::getMyCurrTime();
    // With no stamp saved, the wait is counted from now, so the elapsed time is 0 and the full
    // wait is shown.
    const DateTime since = stamp.empty() ? now : DateTime::fromStamp(stamp);
    const double elapsed = (now - since).totalSeconds();
    if (elapsed >= hire::kRefreshSeconds) {
        refreshBtnState(true);
        // Zero keeps update from counting, and the free button stays up until a refresh starts a
        // new wait.
        remainT = 0;
    } else {
        refreshBtnState(false);
        // The elapsed seconds are cut to a whole number, so the remainder rounds up: with a wait
        // of 600 seconds and 125.7 gone, 600 - 125 leaves 475.
        remainT = static_cast<float>(hire::kRefreshSeconds - static_cast<int>(elapsed));
        cdTimeText->setText(hire::countdownText(remainT));
    }
}

// The free button and the countdown exclude each other, and the advert button goes with the
// countdown.
void EHHirePanel::refreshBtnState(bool showFreeRefreshBtn) {
    freeRefreshBtn->setActive(showFreeRefreshBtn);
    nextRefreshTime->setActive(!showFreeRefreshBtn);
    if (adsRefreshBtn) adsRefreshBtn->setActive(!showFreeRefreshBtn);
}

void EHHirePanel::update() {
    if (remainTAdsHire > 0) {
        remainTAdsHire -= frameTime().delta;
        if (adsHireCdTimeText) adsHireCdTimeText->setText(hire::countdownText(remainTAdsHire));
    }
    // With no ad wait running, the ad state is read from the player record on each update, so a
    // cool-down or a count changed there is picked up without reopening the tavern.
    if (remainTAdsHire <= 0) RefreshAdsState();
    if (remainT > 0) {
        remainT -= frameTime().delta;
        cdTimeText->setText(hire::countdownText(remainT));
        // Happens once per wait: after the step that takes remainT to zero or below, the enclosing
        // test fails until a new wait is saved.
        if (remainT <= 0) refreshBtnState(true);
    }
}

void EHHirePanel::freeRefreshKnightsBtnTapped() {
    if (holding(object())) return;
    // The time manager's flag is asked for only once tut_hire is 1, so the refresh during the
    // tutorial does not depend on it.
    if (settings().tut_hire() == 1 && !EHTimeManager::Instance().flag) {
        EHTimeManager::popMsg();
        return;
    }
    // The wait restarts before the draw, and the buttons switch afterwards, so the free button is
    // gone as soon as the new candidates are up.
    saveCurrentRefreshTime();
    refreshEmployers();
    refreshBtnState(false);
    previewFirstUnhired();
}

void EHHirePanel::refreshByGemBtnTapped() {
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (guard && guard->holding()) return;
    if (dm().GetGem() < hire::kGemRefreshPrice) {
        WMPopoutController::CreatePopoutMessage(BXGameManager::T("DiamondNotEnough"));
        return;
    }
    // The gems are taken only after the balance test. The refresh stamp is left alone, so a paid
    // redraw neither shortens nor restarts the free countdown.
    dm().ChangeGem(-hire::kGemRefreshPrice);
    refreshEmployers();
    previewFirstUnhired();
}

void EHHirePanel::closeBtnTapped() {
    if (holding(object())) return;
    BXGameManager& game = BXGameManager::Instance();
    game.isHireKnignt = false;
    if (game.isFromKnightManagerPanel) {
        // Cleared at once, so that a later close of a tavern opened elsewhere does not rebuild the
        // manager panel.
        game.isFromKnightManagerPanel = false;
        if (knightManagePanel) knightManagePanel->knightsInit(false, true);
    }
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

}  // namespace tw

namespace tw {

// Draws a knight into the rare panel's currentSelect fields and shows it. The callers then run
// getRareKnigts on the same panel, so this must come first. The argument only picks the weights;
// currentSelectHeroLv receives the rarity that was drawn, not a level.
void EHHirePanel::getRandomRareKnight(int rarity) {
    const std::vector<int> careers = hireCareers();
    const int career = careers[static_cast<std::size_t>(randomIndex(careers.size()))];
    const int drawn = hire::drawRarity(hire::rareRarityWeights(rarity));
    EHHeroInfo& info = *rareHeroInfoPanel;
    info.currentSelectHeroId = hire::drawKnightId(career, drawn);
    info.currentSelectHeroLv = drawn;
    info.currentSelectHeroExp = hire::drawExp(dm().getMaxCareerLv(career));
    // The hash code, star-up and wake-up numbers are reset because the panel keeps its fields
    // between draws, and values from an earlier knight would otherwise stay with this one.
    info.currentSelectHeroHashCode = 0;
    info.currentSelectHeroStarUpNum = 0;
    info.currentSelectHeroWakeUpNum = 0;
    info.initHeroInfoPanel();
}

// Lists the careers whose top level is not 0, each in blue. The Assassin stands outside the loop,
// as its level comes from the player record.
std::string EHHirePanel::getUnlockedCareerText() const {
    std::string text;
    int listed = 0;
    for (int career = 0; career < kPlainCareers; ++career) {
        if (dm().getMaxCareerLv(career) == 0) continue;
        text += kBlue + dm().getCareerStr(career) + kColorEnd + " ";
        ++listed;
        // A wider gap follows the third and the sixth name listed, counted by names and not by
        // career number: with careers 0, 2, 5 and 6 open, it comes after 5. Career 8 adds no gap.
        if (career <= kElf && (listed == 3 || listed == 6)) text += "  ";
    }
    if (dm().playerData->AssassinLv() != 0) {
        text += kBlue + dm().getCareerStr(static_cast<int>(CareerType::Assassin)) + kColorEnd + " ";
    }
    return text + "  \n" + BXGameManager::T("rareHireHint");
}

// Only the look of the button changes here; the tap tests the day's stamp again, so a stale
// picture cannot give a second hire.
void EHHirePanel::refreshDailyHireBtn() {
    if (diaLock) diaLock->setActive(shownKingdomLevel() < hire::kDiaKingdomLevel);
    const bool done = settings().knightDailyRefreshTime() == today();
    dailyHireBtnImg->setSprite(done ? "Sprites/Kit/button-disabled" : "Sprites/Kit/button-green");
    if (availableKnightText) {
        availableKnightText->setText(BXGameManager::T("CareerAvailable") + "\n" + getUnlockedCareerText());
    }
}

void EHHirePanel::knightInfoBtnTapped() {
    if (holding(object())) return;
    UIEffectManager::Instance().showAnimFadeIn(knightInfoPanel->object());
    knightInfoPanel->InitKnightHireInfoPanel();
}

void EHHirePanel::showRareKnightHirePanel() {
    if (holding(object())) return;
    // The last knight, the animation and the cover are hidden before the window fades in, so it
    // opens on the offers and not on an earlier result.
    rareHeroInfoPanel->object().setActive(false);
    getKnightAnim->setActive(false);
    if (summonView) summonView->setActive(false);
    UIEffectManager::Instance().showAnimFadeIn(getKnightPanel);
    refreshDailyHireBtn();
}

void EHHirePanel::closeRareKnightHirePanel() {
    if (holding(object())) return;
    UIEffectManager::Instance().hideAnimFadeOut(getKnightPanel);
}

void EHHirePanel::getRare3StarKnightBtnTapped() {
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (guard && guard->holding()) return;
    std::string refusal;
    // The tests run from the day's limit to the coins to the room, and the player is told the
    // first that fails. Nothing is paid until all three pass.
    if (settings().knightDailyRefreshTime() == today()) {
        refusal = "DAILY_HIRE_DONE";
    } else if (dm().GetCoin() < Number(kDailyHireCoins)) {
        refusal = "CoinsNotEnough";
    } else if (!dm().checkIfCanHireKnight()) {
        refusal = "GuildFull";
    }
    if (!refusal.empty()) {
        WMPopoutController::CreatePopoutMessage(BXGameManager::T(refusal));
        return;
    }
    // The coins, the day's stamp and the knight change together at the tap; the summoning only shows them.
    commitHire(
        [this] {
            dm().SubCoin(Number(kDailyHireCoins));
            settings().knightDailyRefreshTime(today());
            // Fills the rare panel that the next line works on. The button is refreshed last,
            // after the day's stamp is written, so it turns to its disabled picture.
            getRandomRareKnight(kDailyHireRarity);
            rareHeroInfoPanel->getRareKnigts();
            refreshDailyHireBtn();
        },
        IEGet3StarKnight());
}

Sequence EHHirePanel::IEGet3StarKnight() {
    Sequence summon = IESummonOne(kSummonSeconds);
    co_await summon;
}

}  // namespace tw
