#include "knights/hire/eh_hire_panel.h"

#include "core/game_manager.h"
#include "core/notification_center.h"
#include "core/time/time_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_single_hire_item.h"
#include "knights/hire/hire_rules.h"
#include "platform/log.h"
#include "platform/random.h"
#include "state/records/knights.h"
#include "state/records/settings.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

BXDataManager& dm() {
    return BXDataManager::Instance();
}
GDESettingData& settings() {
    return *dm().settingData;
}
bool holding(const Object& panel) {
    const Ref<CommitGuard> guard = panel.get<CommitGuard>();
    return guard && guard->holding();
}

}  // namespace

TW_COMPONENT(EHHirePanel) {
    TW_FIELD(hireItems);
    TW_FIELD(employerDetailPanel);
    TW_FIELD(heroInfo);
    TW_FIELD(cdTimeText);
    TW_OPTIONAL(clickKnightHintText);
    TW_OPTIONAL(knightCountText);
    TW_FIELD(freeRefreshBtn);
    TW_FIELD(nextRefreshTime);
    TW_OPERATION(showPanel);
    TW_OPERATION(initHirePanel);
    TW_OPERATION(refreshKnights);
    TW_OPERATION(freeRefreshKnightsBtnTapped);
    TW_OPERATION(refreshByGemBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

void EHHirePanel::showPanel() {
    if (object().activeSelf()) return;
    UIEffectManager::Instance().showAnimFadeIn(object());
    initHirePanel();
}

void EHHirePanel::initHirePanel() {
    EHTimeManager::Instance().checkRealNetTime(true);
    GDESettingData& s = settings();
    if (s.tut_hire() == 0 || s.RefreshEmployersOnce() == 1) {
        if (dm().GetCoin() < Number(hire::kFirstUseCoins)) dm().SetCoin(Number(hire::kFirstUseCoins));
        refreshEmployers();
        saveCurrentRefreshTime();
        s.RefreshEmployersOnce(0);
    }
    BXGameManager::Instance().isHireKnignt = true;
    employerDetailPanel->setActive(false);
    if (clickKnightHintText) clickKnightHintText->setText(BXGameManager::T("clickKnightHintText"));
    showEmployers();
    updateEmployersState();
    previewFirstUnhired();
}

void EHHirePanel::refreshEmployers() {
    logInfo("refreshEmployers");
    employerDetailPanel->setActive(false);
    heroInfo->initDataEmpty();
    BXGameManager& game = BXGameManager::Instance();
    std::vector<int> careers =
        game.DEBUG_UNLOCK_ALL_CAREER ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} : dm().getUnlockedCareers();
    careers = hire::drawableCareers(std::move(careers));
    const int castle = dm().getMainCastleLevel();
    const bool tutorialDone = settings().tut_start_game() != 0;
    for (int i = 0; i < hire::kEmployerSlots; ++i) {
        const int career = careers[static_cast<std::size_t>(randomIndex(careers.size()))];
        const Number exp = hire::drawExp(dm().getMaxCareerLv(career));
        const int level = dm().getLevelByExp(exp);
        const int rarity = hire::drawRarity(hire::slotRarityWeights(level, castle, tutorialDone));
        dm().setEmployer(i, hire::drawKnightId(career, rarity), rarity, exp, false);
    }
    updateEmployersState();
}

void EHHirePanel::updateEmployersState() {
    for (int i = 0; i < static_cast<int>(hireItems.size()); ++i) {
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

void EHHirePanel::showHeroDetail() {
    if (!employerDetailPanel->activeSelf()) employerDetailPanel->setActive(true);
    heroInfo->initHeroInfoPanel();
    const int chosen = BXGameManager::Instance().currentEmployerIndex;
    for (int i = 0; i < static_cast<int>(hireItems.size()); ++i) hireItems[i]->select->setActive(i == chosen);
    if (clickKnightHintText) clickKnightHintText->setText("");
}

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

void EHHirePanel::knightHired() {
    updateEmployersState();
    previewFirstUnhired();
}

void EHHirePanel::saveCurrentRefreshTime() {
    settings().employersRefreshTime(BXDataManager::getMyCurrTime().stamp());
    remainT = hire::kRefreshSeconds;
}

void EHHirePanel::showEmployers() {
    const std::string& stamp = settings().employersRefreshTime();
    const DateTime now = BXDataManager::getMyCurrTime();
    const DateTime since = stamp.empty() ? now : DateTime::fromStamp(stamp);
    const double elapsed = (now - since).totalSeconds();
    if (elapsed >= hire::kRefreshSeconds) {
        refreshBtnState(true);
        remainT = 0;
    } else {
        refreshBtnState(false);
        remainT = static_cast<float>(hire::kRefreshSeconds - static_cast<int>(elapsed));
        cdTimeText->setText(hire::countdownText(remainT));
    }
}

void EHHirePanel::refreshBtnState(bool showFreeRefreshBtn) {
    freeRefreshBtn->setActive(showFreeRefreshBtn);
    nextRefreshTime->setActive(!showFreeRefreshBtn);
}

void EHHirePanel::update() {
    if (remainT > 0) {
        remainT -= frameTime().delta;
        cdTimeText->setText(hire::countdownText(remainT));
        if (remainT <= 0) refreshBtnState(true);
    }
}

void EHHirePanel::freeRefreshKnightsBtnTapped() {
    if (holding(object())) return;
    if (settings().tut_hire() == 1 && !EHTimeManager::Instance().flag) {
        WMPopoutController::CreatePopoutMessage(BXGameManager::T("TimeNotTrusted"));
        return;
    }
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
    dm().ChangeGem(-hire::kGemRefreshPrice);
    refreshEmployers();
    previewFirstUnhired();
}

void EHHirePanel::closeBtnTapped() {
    if (holding(object())) return;
    BXGameManager& game = BXGameManager::Instance();
    game.isHireKnignt = false;
    game.isFromKnightManagerPanel = false;
    UIEffectManager::Instance().hideAnimFadeOut(object());
    NotificationCenter::DefaultCenter().PostNotification(Ref<Component>(*this), "RefreshState");
}

}  // namespace tw
