/*
 * Shows the elf stone and crystal counters and the number of rebirths, and opens the breakdown and
 * store panels. The dimension decides what is visible: at 0 the store entry, crystals and rebirth
 * count are hidden, and any other value shows them. Notices and language changes refresh the
 * texts, while the visibility is set by the panel's initialisation, which also starts the store
 * tutorial once. The breakdown panel builds its text from the current rebirth inputs whenever it
 * is opened.
 */
#include "progression/rebirth/eh_reborn_info.h"

#include "core/notification_center.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "progression/prestige/eh_elf_store_panel.h"
#include "progression/rebirth/rebirth_yield.h"
#include "state/records/settings.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/tutorial/popout_intro.h"
#include "ui/widgets/layout_widgets.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;

}  // namespace

TW_COMPONENT(EHRebornInfo) {
    TW_OPTIONAL(elfStoneNumText);
    TW_OPTIONAL(crystalNumText);
    TW_FIELD(rebornTimesText);
    TW_FIELD(rebornInfoPanel);
    TW_FIELD(rebornStorePanel);
    TW_OPTIONAL(popoutIntro);
    TW_FIELD(elfStoneStore);
    TW_OPTIONAL(rTShowTopDownAnim);
    TW_FIELD(crystalTrans);
    TW_FIELD(elfStoneTrans);
    TW_OPTIONAL(storeScroll);
    TW_OPERATION(CrystalNumberChanged);
    TW_OPERATION(ElfStoneNumberChanged);
    TW_OPERATION(initRebornInfoPanel);
    TW_OPERATION(rebornInfoBtntapped);
    TW_OPERATION(rebornInfo2Btntapped);
    TW_OPERATION(rebornStorebtnTapped);
    TW_OPERATION(relicTreeTapped);
}

// Registers for both notices, then calls the handlers directly, so the counters are filled before
// the first change arrives.
void EHRebornInfo::start() {
    NotificationCenter& bus = NotificationCenter::DefaultCenter();
    bus.AddObserver(this, notices::CrystalNumberChanged);
    bus.AddObserver(this, notices::ElfStoneNumberChanged);
    CrystalNumberChanged();
    ElfStoneNumberChanged();
    initRebornInfoPanel();
    // Rewrites only the texts. Running the whole initialisation here would also set visibility
    // again and could start the tutorial.
    onLanguageChange(*this, [this] {
        CrystalNumberChanged();
        ElfStoneNumberChanged();
        // At dimension 0 the label's parent is hidden, so its text can wait until the
        // initialisation after a rebirth sets it.
        if (const int dimension = dm().GetDimension(); dimension != 0)
            rebornTimesText->setText(T("RebornTimes") + std::to_string(dimension));
    });
}

void EHRebornInfo::CrystalNumberChanged() {
    if (crystalNumText) crystalNumText->setText(dm().getCrystalNum().ToString());
}

void EHRebornInfo::ElfStoneNumberChanged() {
    if (elfStoneNumText) elfStoneNumText->setText(dm().getElfStoneNum().ToString());
}

// Can be called again whenever the dimension may have changed, since each branch sets all four
// visibility states itself.
void EHRebornInfo::initRebornInfoPanel() {
    const int dimension = dm().GetDimension();
    ElfStoneNumberChanged();
    if (dimension != 0) {
        elfStoneStore->setActive(true);
        rebornTimesText->object().parent()->setActive(true);
        rebornTimesText->setText(T("RebornTimes") + std::to_string(dimension));
        // After a rebirth both counters belong on the widget.
        elfStoneTrans->setActive(true);
        crystalTrans->setActive(true);
        GDESettingData& settings = *dm().settingData;
        // The flag is set before the coroutine starts, so another call during its waits does not
        // start a second tutorial.
        if (settings.FirstTimeShowRelicStore() == 0) {
            settings.FirstTimeShowRelicStore(1);
            settings.IsShowCrossTip(true);
            run(IEShowRelicStoreTut());
        }
        return;
    }
    elfStoneStore->setActive(false);
    crystalTrans->setActive(false);
    rebornTimesText->object().parent()->setActive(false);
    // Before the first rebirth the elf stone counter appears only once the player holds some: 0
    // hides it, 1 shows it.
    elfStoneTrans->setActive(dm().getElfStoneNum() > Number());
}

// Waits one step, opens the top-down widget if needed, then waits again before the tutorial
// starts.
Sequence EHRebornInfo::IEShowRelicStoreTut() {
    co_await waitSeconds(kTutStepSeconds);
    // Tapped only while showState is false, so a widget already showing is left as it is.
    if (rTShowTopDownAnim && !rTShowTopDownAnim->showState) rTShowTopDownAnim->TopDownBtnTapped();
    co_await waitSeconds(kTutStepSeconds);
    const Ref<WMTutsManager> sets = WMTutsManager::Instance;
    // The assigned intro is preferred, and the scene search is the fallback. If either the intro
    // or the tutorial sets are missing, the coroutine ends without a tutorial.
    const Ref<WMPopoutIntro> intro = popoutIntro ? popoutIntro : scenes().findFirst<WMPopoutIntro>(Search::All);
    if (intro && sets && sets->tut_relic_store) intro->StartTut(sets->tut_relic_store);
}

// Shared by both info buttons; the flag only tells the breakdown panel which title to use.
void EHRebornInfo::openBreakdown(bool crystal) {
    rebornInfoPanel->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeIn(rebornInfoPanel);
    if (const Ref<EHElfInfoPanel> panel = rebornInfoPanel->get<EHElfInfoPanel>()) panel->initElfInfoPanel(crystal);
}

void EHRebornInfo::rebornInfoBtntapped() {
    openBreakdown(false);
}

void EHRebornInfo::rebornInfo2Btntapped() {
    openBreakdown(true);
}

// The store is filled before its list is scrolled to the top, so each opening starts at the first
// entries.
void EHRebornInfo::rebornStorebtnTapped() {
    rebornStorePanel->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeInByScale(rebornStorePanel);
    if (const Ref<EHElfStorePanel> store = rebornStorePanel->get<EHElfStorePanel>()) store->initElfStorePanel();
    if (storeScroll) UIEffectManager::Instance().ScrollToTopNoDelay(storeScroll);
}

// Opens the same store as the other button, but at dimension 0 shows a message and stops.
void EHRebornInfo::relicTreeTapped() {
    if (dm().GetDimension() == 0) {
        WMPopoutController::CreatePopoutMessage(T("Reborn_StoreAfterRebirth"), kToastOrder);
        return;
    }
    rebornStorebtnTapped();
}

TW_COMPONENT(EHElfInfoPanel) {
    TW_FIELD(elfStoneCalcuText);
    TW_FIELD(currStoneText);
    TW_FIELD(titleText);
    TW_OPERATION(closeBtnTapped);
}

void EHElfInfoPanel::initElfInfoPanel(bool isCrstal) {
    titleText->setText(T(isCrstal ? "C7ElfStore3" : "ElfStoneInfo"));
    elfStoneCalcuText->setText(elfStoneBreakdown(RebirthInputs::current()));
    currStoneText->setText("");
}

void EHElfInfoPanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

// Callers must pass "red", "green" or "blue"; any other name returns an empty string without the
// text.
std::string EHElfInfoPanel::getTextColor(std::string_view color, const std::string& txt) {
    if (color == "red") return "<color=#FF0000FF>" + txt + "</color>";
    if (color == "green") return "<color=#68C26CFF>" + txt + "</color>";
    if (color == "blue") return "<color=#3485FFFF>" + txt + "</color>";
    return "";
}

}  // namespace tw
