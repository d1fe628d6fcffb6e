/*
 * Runs a tavern whose candidates are redrawn every half hour of the clock. Each frame update
 * compares the saved half-hour stamp with the current one through showEmployers; when they differ,
 * the new stamp is saved and refreshEmployers draws a career, rarity, id and exp for each slot.
 * The draws go into the employer records, and updateEmployersState then has the items on screen
 * show them. The gem refresh and the plain refresh share this path and also save the stamp first,
 * because the countdown's target is derived from it.
 */
#include "knights/hire/eh_hire_half_hour.h"

#include <cmath>
#include <cstdint>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "goals/red_dots.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_knight_hire_info.h"
#include "knights/hire/eh_single_hire_item.h"
#include "knights/hire/hire_rules.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "platform/log.h"
#include "platform/random.h"
#include "state/records/knights.h"
#include "state/records/settings.h"
#include "state/records/town.h"
#include "town/home/eh_league.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/topbar/wm_player_info_controller.h"

namespace tw {
namespace {

constexpr int kTopRarity = 5;
constexpr float kCopiesPerWeight = 100;

std::string halfHourOf(const DateTime& time) {
    return hire::halfHourStamp(time.year(), time.month(), time.day(), time.hour(), time.minute());
}

}  // namespace

TW_COMPONENT(EHHireHalfHour) {
    TW_FIELD(hireItems);
    TW_FIELD(cdTimeText);
    TW_FIELD(mainCastleText);
    TW_FIELD(employerDetailPanel);
    TW_FIELD(heroInfo);
    TW_OPTIONAL(knightInfoPanel);
    TW_OPTIONAL(heroesSelectPanel);
    TW_FIELD(hireKnightLv1Prob);
    TW_FIELD(hireKnightLv2Prob);
    TW_FIELD(hireKnightLv3Prob);
    TW_FIELD(hireKnightLv4Prob);
    TW_FIELD(hireKnightLv5Prob);
    TW_OPTIONAL(knightManagePanel);
    TW_OPTIONAL(leaguePanel);
    TW_OPTIONAL(redDotController);
    TW_OPTIONAL(clickKnightHintText);
    TW_OPERATION(initHirePanel);
    TW_OPERATION(refreshByGemBtnTapped);
    TW_OPERATION(refreshKnights);
    TW_OPERATION(knightInfoBtnTapped);
    TW_OPERATION(showHeroesSelectPanel);
    TW_OPERATION(showHeroDetail);
    TW_OPERATION(closeBtnTapped);
}

void EHHireHalfHour::initHirePanel() {
    if (redDotController) redDotController->hideRedDot();
    BXGameManager::Instance().isHireKnignt = true;
    employerDetailPanel->setActive(false);
    if (clickKnightHintText) clickKnightHintText->setText(T("clickKnightHintText"));
    showEmployers();
    // showEmployers may just have saved a new stamp, so the target is read after it. When nothing
    // was redrawn, this line and the next are what set up the countdown and the items on opening.
    nextRefreshTime = hire::nextHalfHourMinute(dm().settingData->employersRefreshTime());
    updateEmployersState();
    mainCastleText->setText(T("KnightsLvHintText", std::to_string(dm().getMainCastleLevel())));
}

// Returns true only when it redrew, which tells update to close an open preview of a candidate
// that may be gone.
bool EHHireHalfHour::showEmployers() {
    // The test is for a different stamp, not a later one, so a clock set back to another half hour
    // also causes a draw.
    if (dm().settingData->employersRefreshTime() == halfHourOf(BXDataManager::getMyCurrTime())) return false;
    saveCurrentRefreshTime();
    refreshEmployers();
    return true;
}

void EHHireHalfHour::saveCurrentRefreshTime() {
    dm().settingData->employersRefreshTime(halfHourOf(BXDataManager::getMyCurrTime()));
}

void EHHireHalfHour::update() {
    // The draw is checked every frame, so a half hour whose first minute passed unseen still draws at once.
    if (showEmployers() && heroInfo->object().activeSelf()) heroInfo->closeBtnTapped();
    const DateTime now = BXDataManager::getMyCurrTime();
    cdTimeText->setText(hire::halfHourCountdown(now.minute(), now.second(), nextRefreshTime));
}

void EHHireHalfHour::refreshEmployers() {
    logInfo("refreshEmployers");
    const DateTime now = BXDataManager::getMyCurrTime();
    // Month to second as one number is at most 1231235959, which still fits a 32-bit int.
    const int a = std::stoi(now.format("MMddHHmmss"));
    std::vector<int> careers = BXGameManager::Instance().DEBUG_UNLOCK_ALL_CAREER
                                   ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}
                                   : dm().getUnlockedCareers();
    careers = hire::drawableCareers(std::move(careers));
    const int castle = dm().getMainCastleLevel();
    for (int i = 0; i < hire::kEmployerSlots; ++i) {
        // The seed wraps as the clock's 32-bit arithmetic does; the generator stays seeded after the draw.
        const auto seed = static_cast<std::uint32_t>(a) * 10u + static_cast<std::uint32_t>(i);
        // Adding the slot index gives slots drawn in the same second different seeds; with one
        // shared seed they would all start from the same random sequence.
        service<Random>().seed(static_cast<int>(seed));
        const int career = careers[static_cast<std::size_t>(randomIndex(careers.size()))];
        // The career is drawn first because it limits the rarity, and the rarity in turn selects
        // both the id range and the exp band.
        const int rarity = getKnightRandomLevel(dm().getMaxCareerLv(career));
        // This tavern keeps the plain career numbers as the codes of the two later classes.
        const int id = career * hire::kIdsPerCareer +
                       randomRange((rarity - 1) * hire::kIdsPerRarity, rarity * hire::kIdsPerRarity);
        const hire::ExpRange band = hire::castleExpRange(rarity, castle);
        // A band whose ends meet has nothing to draw from, so its low end is taken as it is.
        const int exp = band.high > band.low ? randomRange(band.low, band.high) : band.low;
        dm().setEmployer(i, id, rarity, Number(exp), false);
    }
    nextRefreshTime = hire::nextHalfHourMinute(dm().settingData->employersRefreshTime());
    updateEmployersState();
}

float EHHireHalfHour::weightOf(int rarity) const {
    switch (rarity) {
        case 2: return hireKnightLv2Prob;
        case 3: return hireKnightLv3Prob;
        case 4: return hireKnightLv4Prob;
        case 5: return hireKnightLv5Prob;
        default: return hireKnightLv1Prob;
    }
}

int EHHireHalfHour::getKnightRandomLevel(int maxLevel) {
    // The debug switch ignores weights and career limits and draws evenly from 1 to 5; the upper
    // bound is exclusive.
    if (BXGameManager::Instance().DEBUG_UNLOCK_ALL_CAREER) return randomRange(1, kTopRarity + 1);
    float total = 0;
    // Only the rarities this career can reach enter the total, so their shares add up to one
    // whatever the scene's weights sum to.
    for (int k = 1; k <= maxLevel && k <= kTopRarity; ++k) total += weightOf(k);
    knightLevelArr.clear();
    for (int k = 1; k <= kTopRarity; ++k) {
        float p = 0;
        if (maxLevel == 1) {
            // A career limited to rarity 1 gets it without looking at the weights, so this works
            // even when the first weight is zero.
            p = k == 1 ? 1.0f : 0.0f;
        } else if (k <= maxLevel && maxLevel <= kTopRarity && total > 0) {
            p = weightOf(k) / total;
        }
        // Each rarity enters the list in proportion to its share. With weights 50 and 30 and a
        // limit of 2, the shares 0.625 and 0.375 give 62.5 and 37.5, rounded up to 63 and 38
        // copies, and one of the 101 entries is drawn. Rounding up leaves even a tiny share at
        // least one copy.
        const float copies = kCopiesPerWeight * p;
        if (copies > 0) knightLevelArr.insert(knightLevelArr.end(), static_cast<std::size_t>(std::ceil(copies)), k);
    }
    // A career hired at no grade, or scene weights of zero, leave nothing to draw from: the lowest rarity stands in.
    if (knightLevelArr.empty()) return 1;
    return knightLevelArr[static_cast<std::size_t>(randomIndex(knightLevelArr.size()))];
}

bool EHHireHalfHour::checkHeroIdInEmployersTeam(int index, int id) {
    // Looks only at the slots before index, so index 0 finds nothing; slots without a record are
    // skipped.
    for (int i = 0; i < index; ++i) {
        const RecordRef<GDEEmployerData> slot = dm().getEmployer(i);
        if (slot && slot->employerId() == id) return true;
    }
    return false;
}

void EHHireHalfHour::updateEmployersState() {
    for (int i = 0; i < static_cast<int>(hireItems.size()); ++i) {
        // The item is told its slot before it is asked to update, so it does not refresh with an
        // earlier index.
        hireItems[static_cast<std::size_t>(i)]->employerIndex = i;
        hireItems[static_cast<std::size_t>(i)]->updateEmployer();
    }
}

void EHHireHalfHour::refreshByGemBtnTapped() {
    // A balance equal to the price is enough. A smaller one leads to the store with nothing spent
    // or redrawn.
    if (dm().GetGem() < hire::kHalfHourGemRefresh) {
        WMPopoutController::CreatePopoutMessage(T("DiamondNotEnough"));
        BXGameManager::Instance().goToStore(scenes().findFirst<WMPlayerInfoController>(Search::All), true, false);
        return;
    }
    dm().ChangeGem(-hire::kHalfHourGemRefresh);
    // Without the new stamp, a half hour that had just turned would make the next frame draw again
    // over the candidates paid for.
    saveCurrentRefreshTime();
    refreshEmployers();
}

void EHHireHalfHour::refreshKnights() {
    saveCurrentRefreshTime();
    refreshEmployers();
}

void EHHireHalfHour::knightInfoBtnTapped() {
    if (!knightInfoPanel) return;
    UIEffectManager::Instance().showAnimFadeIn(knightInfoPanel->object());
    knightInfoPanel->InitKnightHireInfoPanel();
}

void EHHireHalfHour::showHeroesSelectPanel(int index) {
    if (!heroesSelectPanel) return;
    heroesSelectPanel->object().setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(heroesSelectPanel->object());
    // The index is handed over before heroesInit, so the list is built with the slot it was opened
    // for.
    heroesSelectPanel->index = index;
    heroesSelectPanel->heroesInit();
}

void EHHireHalfHour::showHeroDetail() {
    // Fades in only when closed, so choosing another candidate with the panel open just refills
    // it.
    if (!employerDetailPanel->activeSelf()) UIEffectManager::Instance().showAnimFadeIn(employerDetailPanel);
    heroInfo->initHeroInfoPanel();
}

void EHHireHalfHour::closeBtnTapped() {
    BXGameManager& game = BXGameManager::Instance();
    game.isHireKnignt = false;
    // The flag is cleared on the way out, so the manager's list is rebuilt once for a visit that
    // began there and not on later closings.
    if (game.isFromKnightManagerPanel) {
        game.isFromKnightManagerPanel = false;
        if (knightManagePanel) knightManagePanel->knightsInit(false, true);
    }
    if (leaguePanel) leaguePanel->showEmployers();
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

}  // namespace tw
