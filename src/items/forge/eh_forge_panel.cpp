/*
 * Runs the forge: the hub picks a kind of recipe, shows forge level and experience and sells
 * levels, while the recipe part picks a level, checks materials and room, and forges one piece or
 * ten. A forge changes the saved data in one step through CommitGuard, and the hammer and result
 * are shown from what that step left behind. The hub hands the recipe part its kind and highest
 * level before refreshing it. The hub's cached forge level stays old until its refresh, which is
 * how the experience animation notices a gain.
 */
#include "items/forge/eh_forge_panel.h"

#include <algorithm>
#include "engine/scene/scenes.h"
#include "services/analytics/af_helper.h"
#include "ui/topbar/wm_player_info_controller.h"

#include "core/game_manager.h"
#include "core/number.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_bag_panel.h"
#include "items/equip/bx_equip_select.h"
#include "items/upgrade/eh_equip_up_panel.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/bx_home_scene.h"
#include "town/home/feature_locks.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/sound/wm_sound_manager.h"
#include "ui/tutorial/eh_tuts_controller.h"
#include "ui/tutorial/popout_intro.h"

namespace tw {
namespace {

constexpr int kForgeSound = 12;
// The equipment upgrade's place in the feature locks.
constexpr int kEquipUpgradeLock = 6;
// The hammer animation's time unit: one fade in, one fade out and one full swing each take this
// long. Total durations must be at least two steps, or the middle wait in IEHammer would turn
// negative.
constexpr float kForgeStepSeconds = 0.3f;
constexpr float kHammerSwing = -12;
constexpr float kForgeOneSeconds = 1.2f;
constexpr float kForgeTenSeconds = 1.5f;
// Must stay below kBagOrderOverHub, so that a bag opened from the forge is drawn on top of it.
constexpr int kHubOrderUnderBag = 200;
constexpr float kTutDelaySeconds = 0.4f;
constexpr int kBagOrderOverHub = 210;
// On parchment: the green and red shades of the kit, which read there; the bases and a pale grey do not.
constexpr Color kKeepColour{0.31f, 0.62f, 0.27f, 1};
constexpr Color kLoseColour{0.73f, 0.26f, 0.3f, 1};

// Despite the name, the colour depends on the count: owning 3 of a needed 5 is red, owning 5 of 5
// is green. The needed amount is appended by the caller and stays uncoloured.
std::string green(int owned, int needed) {
    return (owned < needed ? "<color=#FF0000FF>" : "<color=#68C26CFF>") + std::to_string(owned) + "</color>";
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------- the hub

TW_COMPONENT(EHForgePanel) {
    TW_FIELD(forgeLevel);
    TW_FIELD(forgeTitleText);
    TW_FIELD(forgeUpgradeCoinNum);
    TW_FIELD(forgeUpgradeGemNum);
    TW_FIELD(forgeUpgradePanel);
    TW_FIELD(forgeMaterialLayer);
    TW_FIELD(typeBtnImages);
    TW_FIELD(typeBtns);
    TW_FIELD(expText);
    TW_FIELD(expForeImg);
    TW_FIELD(CrossInfo);
    TW_FIELD(CrossInfoText);
    TW_FIELD(CrossInfoButton);
    // The tab lists may be absent or differ in length, so refreshBtns checks each index before
    // using it.
    TW_OPTIONAL(tabs);
    TW_OPTIONAL(tabPanels);
    TW_OPTIONAL(btns);
    TW_FIELD(EVERY_LEVEL_UP_TIME);
    TW_OPERATION(open);
    TW_OPERATION(initForgePanel);
    TW_OPERATION(forgeMaterialEnoughBtnTapped);
    TW_OPERATION(forgeHandheldBtnTapped);
    TW_OPERATION(forgeArmorBtnTapped);
    TW_OPERATION(forgeStoneBtnTapped);
    TW_OPERATION(forgePotionBtnTapped);
    TW_OPERATION(tap1BtnTapped);
    TW_OPERATION(tap2BtnTapped);
    TW_OPERATION(upgradeBtnTapped);
    TW_FIELD_AS(EHSalePanel, salePanel);
    TW_OPERATION(GetMaterial);
    TW_OPERATION(infoBtnTapped);
    TW_OPERATION(infoBtn2Tapped);
    TW_OPERATION(closeBtnTapped);
}

// The hub is initialised before a recipe is chosen, because openKind needs the fresh forgeLv for
// the level limit and returns early while isProcessForge is still set.
void EHForgePanel::open() {
    object().scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(object()));
    initForgePanel();
    forgeMaterialEnoughBtnTapped();
}

// Opens the first kind, in the order of the list below, whose highest available recipe can be paid
// for at least once. If armour lacks materials but handhelds and stones can both be forged,
// handhelds open.
void EHForgePanel::forgeMaterialEnoughBtnTapped() {
    const TableList recipes = dm().ReadFromCSV("forgeMaterial");
    using Kind = BXConstants::ForgeType;
    for (const Kind kind : {Kind::Armor, Kind::Handheld, Kind::Stone, Kind::Potion}) {
        const int level = forge::recipeMaxLevel(kind, dm().getForgeLevel());
        const std::vector<forge::MaterialNeed> needs =
            forge::parseRecipe(forge::recipeText(recipes->rows(), level, kind));
        std::vector<int> owned;
        // Amounts are collected in the order of the needs, since forgesAffordable receives the two
        // lists side by side and matches them by position.
        for (const forge::MaterialNeed& need : needs) owned.push_back(dm().getMaterialNum(need.id));
        // A kind without a recipe at this level is passed over rather than taken as free to forge.
        if (needs.empty() || forge::forgesAffordable(needs, owned, 1) == 0) continue;
        switch (kind) {
            case Kind::Armor: forgeArmorBtnTapped(); return;
            case Kind::Stone: forgeStoneBtnTapped(); return;
            case Kind::Potion: forgePotionBtnTapped(); return;
            default: forgeHandheldBtnTapped(); return;
        }
    }
    // With nothing affordable the panel still needs a recipe to show, so handhelds are the
    // fallback.
    forgeHandheldBtnTapped();
}

// Rebuilds the hub from saved data. It also runs after each experience animation, so it returns to
// the first tab and recomputes the prices for the level then reached.
void EHForgePanel::initForgePanel() {
    tap1BtnTapped();
    ShowCrossInfoTip();
    forgeMaterialLayer->isProcessForge = false;
    checkTut();
    // The cached level is renewed here alone. Until then addExpAnim can compare it with the saved
    // level to see whether experience just raised it.
    forgeLv = dm().getForgeLevel();
    forgeUpgradePanel->setActive(forgeLv < forge::kMaxForgeLevel);
    forgeMaterialLayer->forgeMaxLevel = forge::recipeMaxLevel(forgeMaterialLayer->forgeType, forgeLv);
    // Both prices follow from the experience still missing, so they are recomputed whenever
    // experience changes. The confirmation popout and buyLevel use these stored values, which
    // keeps the shown and the charged price equal.
    const int missing = dm().getNextForgeLvLackExp();
    forgeUpgradeCoin = forge::buyLevelCoins(missing, forgeLv);
    forgeUpgradeGem = forge::buyLevelGems(missing, forgeLv);
    forgeLevel->setText(T("LV.") + std::to_string(forgeLv));
    forgeUpgradeCoinNum->setText(Number(forgeUpgradeCoin).ToString());
    forgeUpgradeGemNum->setText(std::to_string(forgeUpgradeGem));
    refreshProgressBar(dm().getCurrentForgeLvExp(), dm().getNextForgeLvExp());
}

// 150 of 200 shows "150/200" and a bar scaled to 0.75. The clamp keeps the bar inside its frame, a
// requirement of zero gives an empty bar without dividing, and the top level shows a full bar
// whatever the numbers.
void EHForgePanel::refreshProgressBar(int exp, int nextLvExp) {
    if (forgeLv >= forge::kMaxForgeLevel) {
        expText->setText(T("MAXLevel"));
        expForeImg->scale = {1, 1};
        return;
    }
    expText->setText(std::to_string(exp) + "/" + std::to_string(nextLvExp));
    expForeImg->scale = {nextLvExp > 0 ? std::clamp(static_cast<float>(exp) / nextLvExp, 0.0f, 1.0f) : 0, 1};
}

// Below dimension 1 the whole hint is hidden. From 1 on the text tells whether the forge is kept,
// and the button appears only while it is not.
void EHForgePanel::ShowCrossInfoTip() {
    if (dm().GetDimension() < 1) {
        CrossInfo->setActive(false);
        CrossInfoButton->setActive(false);
        return;
    }
    CrossInfo->setActive(true);
    const bool kept = dm().playerData->keepForge();
    CrossInfoButton->setActive(!kept);
    CrossInfoText->setText(T(kept ? "cross_keep" : "cross_not_keep"));
    CrossInfoText->color = kept ? kKeepColour : kLoseColour;
}

void EHForgePanel::checkTut() {
    GDESettingData& settings = *dm().settingData;
    if (settings.tut_forge() != 0) return;
    // The mark is set before the delay, so a second initForgePanel within that time does not
    // schedule the lesson again. The delayed function captures nothing and looks its objects up
    // when it runs, so it does not rely on this panel still being there.
    settings.tut_forge(1);
    // The spotlight finds the recipe once the panel has come in.
    after(kTutDelaySeconds, [] {
        const Ref<WMTutsManager> sets = WMTutsManager::Instance;
        const Ref<WMPopoutIntro> intro = scenes().findFirst<WMPopoutIntro>(Search::All);
        if (sets && sets->tut_forge && intro) intro->StartTut(sets->tut_forge);
    });
}

// Does nothing while a ten-forge is in progress, as changing forgeType then would mix two kinds.
// Kind and level limit must be set before initForgeMaterialPanel, which starts at that limit and
// reads that kind's recipe. `index` is the button's position in typeBtnImages.
void EHForgePanel::openKind(BXConstants::ForgeType kind, const char* titleKey, int index) {
    if (forgeMaterialLayer->isProcessForge) return;
    forgeTitleText->setText(T(titleKey));
    forgeMaterialLayer->forgeType = kind;
    forgeMaterialLayer->forgeMaxLevel = forge::recipeMaxLevel(kind, forgeLv);
    forgeMaterialLayer->initForgeMaterialPanel();
    setTypeBtnActived(index);
}

// The chosen button is made non-interactable, so tapping it again does not reset the selected
// forge level.
void EHForgePanel::setTypeBtnActived(int index) {
    for (std::size_t i = 0; i < typeBtnImages.size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        typeBtnImages[i]->setSprite(chosen ? "Sprites/Kit/chip-on" : "Sprites/Kit/chip-off");
        if (i < typeBtns.size()) typeBtns[i]->interactable = !chosen;
    }
}

void EHForgePanel::GetMaterial() {
    if (salePanel) UIEffectManager::Instance().showAnimFadeInByScale(salePanel);
}

// The panels set the length of the loop; a panel without a matching button or tab image is still
// shown or hidden.
void EHForgePanel::refreshBtns(int index) {
    for (std::size_t i = 0; i < tabPanels.size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        if (i < btns.size()) btns[i]->interactable = !chosen;
        if (i < tabs.size()) tabs[i]->setSprite(chosen ? "Sprites/Kit/tab-on" : "Sprites/Kit/tab-off");
        tabPanels[i]->setActive(chosen);
    }
}

void EHForgePanel::tap1BtnTapped() {
    BXGameManager::Instance().isStrengthenEquip = false;
    refreshBtns(0);
}

// The gate is asked only if a second panel exists. When it refuses, the current tab stays and the
// upgrade panel is not initialised.
void EHForgePanel::tap2BtnTapped() {
    if (tabPanels.size() < 2 || !passFeatureGate(kEquipUpgradeLock)) return;
    refreshBtns(1);
    if (const Ref<EHEquipUpPanel> upgrade = tabPanels[1]->get<EHEquipUpPanel>()) upgrade->initEquipUpPanel();
    // The upgrade's lesson, once, at the first visit of the tab.
    const Ref<EHTutsController> tutorial = EHTutsController::Instance();
    // The tutorial is tested first, so a visit without a tutorial controller does not use up the
    // one-time mark.
    if (tutorial && EHTutsController::markFirstVisit(EHTutsController::kRefineVisit)) tutorial->showTutRefine();
}

// The answer comes later, when the panel may be gone, so the callback holds a Ref and tests it
// before buying.
void EHForgePanel::upgradeBtnTapped() {
    const Ref<EHForgePanel> self(*this);
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T("UpgradeForgeNowPriceText", Number(forgeUpgradeCoin).ToString(), forgeUpgradeGem),
        WMPopoutController::kDefaultOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        [self](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer == PopoutWindowAlertActionType::OnConfirm && self) self->buyLevel();
        },
        "con");
}

// The price is paid in coins and gems together. Both balances are checked before either is
// touched, so a refusal costs nothing; balances are read at confirmation because they may have
// changed since the popout opened.
void EHForgePanel::buyLevel() {
    if (forgeLv >= forge::kMaxForgeLevel) return;
    if (dm().GetCoin() < Number(forgeUpgradeCoin)) {
        toast(T("CoinsNotEnough"));
        return;
    }
    if (dm().GetGem() < forgeUpgradeGem) {
        BXGameManager::Instance().goToStore(scenes().findFirst<WMPlayerInfoController>(), true, false);
        toast(T("DiamondNotEnough"));
        return;
    }
    dm().SubCoin(forgeUpgradeCoin);
    dm().ChangeGem(-forgeUpgradeGem);
    // Adds exactly the missing experience, which completes the level. forgeLv is left at the old
    // value on purpose for addExpAnim, which needs the difference.
    dm().addForgeExp(dm().getNextForgeLvLackExp());
    addExpAnim();
}

// Call this after the experience is saved but before initForgePanel. Without a level gain, 150 of
// 200 moves the bar to 0.75; with a gain it fills to 1 first, and the refresh then shows the new
// level's share. At the top level it stays at 1.
void EHForgePanel::addExpAnim() {
    const bool wasTop = forgeLv >= forge::kMaxForgeLevel;
    const int span = dm().getNextForgeLvExp();
    const float to = span > 0 ? static_cast<float>(dm().getCurrentForgeLvExp()) / span : 1;
    const bool gained = dm().getForgeLevel() != forgeLv;
    run(IEAddExpAnim(gained, wasTop, gained || wasTop ? 1 : to));
}

Sequence EHForgePanel::IEAddExpAnim(bool levelGained, bool wasTop, float to) {
    tween::scaleX(expForeImg, to, EVERY_LEVEL_UP_TIME);
    co_await waitSeconds(EVERY_LEVEL_UP_TIME);
    // The refresh waits for the bar to finish, since it sets the bar's scale directly and would
    // cut the movement short.
    initForgePanel();
    // The refresh may have raised the level limit while the selected recipe level stayed, so the
    // limit's label is rewritten when the two differ.
    if (forgeMaterialLayer->forgeMaxLevel != forgeMaterialLayer->forgeLevel)
        forgeMaterialLayer->forgeMaxLevelText->setText(T("ForgingLevel", forgeMaterialLayer->forgeMaxLevel));
    if (levelGained && !wasTop) toast(T("UpgradeSuccess"));
}

void EHForgePanel::infoBtnTapped() {
    BXGameManager::createHintPopout(T("InfoForgeHint"), "Windows/PopoutHintForge");
}

void EHForgePanel::infoBtn2Tapped() {
    WMPopoutController::CreatePopoutAlert(T("Tip"), T("cross_tip"), WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {}, "con");
}

void EHForgePanel::onDisable() {
    // However it closes, the flag of the upgrade tab goes and the home shows what was forged.
    BXGameManager::Instance().isStrengthenEquip = false;
    const Ref<BXHomeScene> home = BXHomeScene::Instance();
    if (home && home->isActiveAndEnabled()) home->refreshHomeInfo();
    // A hidden selection panel is left alone; one still in view under the forge is rebuilt, since
    // its list of pieces may have grown.
    if (equipSelect && equipSelect->object().activeInHierarchy()) equipSelect->InitEquipSelectPanel();
    // A bag under the forge shows what was forged.
    const Ref<EHBagPanel> bag = bagPanel ? bagPanel : scenes().findFirst<EHBagPanel>(Search::All);
    if (bag && bag->object().activeInHierarchy()) {
        bag->initQuickSellBtn();
        bag->initBagPanel();
    }
}

void EHForgePanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

// ------------------------------------------------------------------------------------------------------- the recipe

TW_COMPONENT(EHForgeMaterial) {
    TW_FIELD(forgeMaxLevelText);
    TW_FIELD(forgeLevelText);
    TW_FIELD(materialSlots);
    TW_FIELD(forgeSuccessLayer);
    TW_FIELD(forgeTenSuccessLayer);
    TW_FIELD(forgePanel);
    TW_FIELD(forgeAnimPanel);
    TW_FIELD(forgeAnim);
    TW_OPERATION(forgeLevelReduceBtnTapped);
    TW_OPERATION(forgeLevelAddBtnTapped);
    TW_OPERATION(produceBtnTapped);
    TW_OPERATION(produceTenBtnTapped);
    TW_OPERATION(material1HintTapped);
    TW_OPERATION(material2HintTapped);
    TW_OPERATION(material3HintTapped);
    TW_OPERATION(material4HintTapped);
}

// Starts at the highest level allowed, or at 1 if the limit is lower. setMaterialReq has to come
// before updateMaterialState, because it fills the _needs that the slots are drawn from.
void EHForgeMaterial::initForgeMaterialPanel() {
    forgeLevel = std::max(1, forgeMaxLevel);
    setMaterialReq();
    updateMaterialState();
    forgeMaxLevelText->setText(T("ForgingLevel", forgeMaxLevel));
    forgeLevelText->setText(T("LV.") + std::to_string(forgeLevel));
}

void EHForgeMaterial::setMaterialReq() {
    const std::string text = forge::recipeText(dm().ReadFromCSV("forgeMaterial")->rows(), forgeLevel, forgeType);
    // A level without a recipe keeps the one shown.
    if (!text.empty()) _needs = forge::parseRecipe(text);
}

// Slots beyond the recipe's length, or whose need has id 0, are hidden. Each slot object must have
// the children Back/Icon, Name and Count with their image and text parts, as the lookups are used
// directly.
void EHForgeMaterial::updateMaterialState() {
    const TableList materials = dm().ReadFromCSV("material");
    for (std::size_t i = 0; i < materialSlots.size(); ++i) {
        const Ref<Object>& slot = materialSlots[i];
        if (i >= _needs.size() || _needs[i].id == 0) {
            slot->setActive(false);
            continue;
        }
        slot->setActive(true);
        const forge::MaterialNeed& need = _needs[i];
        const TableRow* row = materials->findById(need.id);
        if (!row) continue;
        slot->find("Back/Icon")->get<Image>()->setSprite("Sprites/Material_assets/material" + std::to_string(need.id));
        slot->find("Name")->get<Text>()->setText(T(row->at("name")));
        slot->find("Count")->get<Text>()->setText(green(dm().getMaterialNum(need.id), need.count) + "/" +
                                                  std::to_string(need.count));
    }
}

// `slot` counts from zero, and a slot beyond the recipe gives no hint.
void EHForgeMaterial::createMaterialDropHint(int slot) {
    if (slot >= static_cast<int>(_needs.size())) return;
    const TableRow* row = dm().ReadFromCSV("material")->findById(_needs[slot].id);
    // A minimum of 0 is raised to 1, so a row with 0 for both ends gives low 1 and high 0, the
    // mark of a material that does not drop. Without a row the range is 1 to 10, which ends at the
    // toast below, so `row` is non-null in the code after it.
    const int low = row ? std::max(1, DataTables::getInteger(*row, "minLV")) : 1;
    const int high = row ? DataTables::getInteger(*row, "maxLV") : 10;
    if (high >= low) {
        toast(T("MATERIAL_DROP_HINT", low, high));
        return;
    }
    // A range that ends before it begins is a material no battle drops: planks, ingots, stones and shards are
    // traded for at the mines' exchange, each kind on its own page.
    static constexpr std::pair<std::string_view, const char*> kExchangePages[] = {
        {"wood", "Exchange_TabWood"},
        {"steel", "Exchange_TabSteel"},
        {"stone", "Exchange_TabStone"},
        {"magicFragment", "Exchange_TabMagic"},
    };
    const auto type = row->find("materialType");
    for (const auto& [kind, page] : kExchangePages) {
        if (type != row->end() && type->second == kind) {
            toast(T("MATERIAL_EXCHANGE_HINT", T(page)));
            return;
        }
    }
    toast(T("MATERIAL_NO_DROP_HINT"));
}

// Level 1 is the floor. After a change the needs are read first and the slots drawn second, as in
// forgeLevelAddBtnTapped.
void EHForgeMaterial::forgeLevelReduceBtnTapped() {
    if (forgeLevel < 2) {
        toast(T("MinForgeLevel"));
        return;
    }
    --forgeLevel;
    forgeLevelText->setText(T("LV.") + std::to_string(forgeLevel));
    setMaterialReq();
    updateMaterialState();
}

void EHForgeMaterial::forgeLevelAddBtnTapped() {
    forgeMaxLevel = forge::recipeMaxLevel(forgeType, forgeMaxLevel);
    if (forgeLevel >= forgeMaxLevel) {
        toast(T("MAXForgeLevel"));
        return;
    }
    ++forgeLevel;
    forgeLevelText->setText(T("LV.") + std::to_string(forgeLevel));
    setMaterialReq();
    updateMaterialState();
}

// A need of 3 asks for 3 owned for one forge and 3 * kTenForges for ten. Needs with id 0 are
// placeholders and count as met, and an empty list passes.
bool EHForgeMaterial::checkMaterialEnough(bool isTen) {
    const int times = isTen ? forge::kTenForges : 1;
    return std::all_of(_needs.begin(), _needs.end(), [times](const forge::MaterialNeed& need) {
        return need.id == 0 || dm().getMaterialNum(need.id) >= need.count * times;
    });
}

int EHForgeMaterial::checkRepeatForgeNum(bool isTen) {
    std::vector<int> owned;
    for (const forge::MaterialNeed& need : _needs) owned.push_back(dm().getMaterialNum(need.id));
    return forge::forgesAffordable(_needs, owned, isTen ? forge::kTenForges : 1);
}

// True means there is no room. Each kind has its own limit, and isTen is passed on so that the
// check fits the size of the batch.
bool EHForgeMaterial::checkBagUpToMaxNum(bool isTen) {
    switch (forgeType) {
        case BXConstants::ForgeType::Armor: return dm().checkArmorUnequipedUpToMaxNum(isTen);
        case BXConstants::ForgeType::Handheld: return dm().checkHandheldUnequipedUpToMaxNum(isTen);
        case BXConstants::ForgeType::Stone: return dm().checkStoneUnequipedUpToMaxNum(isTen);
        case BXConstants::ForgeType::Potion: return dm().checkPotionUpToMaxNum(isTen);
        default: return false;
    }
}

// A positive sign takes the materials and another sign gives them back. Both use the same amounts,
// so a need of 3 taken once is restored by 3, provided _needs has not changed in between.
void EHForgeMaterial::consumeMaterial(int times, int sign) {
    for (const forge::MaterialNeed& need : _needs) {
        if (need.id == 0 || need.count == 0) continue;
        if (sign > 0)
            dm().consumeMaterial(need.id, need.count * times);
        else
            dm().addMaterial(need.id, need.count * times);
    }
}

void EHForgeMaterial::showBagBtnPanel() {
    const Ref<EHBagPanel> bag = scenes().findFirst<EHBagPanel>(Search::All);
    if (!bag || !forgePanel) return;
    Object& hub = forgePanel->object();
    Object& shown = bag->object();
    const Ref<Canvas> hubCanvas = hub.get<Canvas>();
    const Ref<Canvas> bagCanvas = shown.get<Canvas>();
    // With canvases the sorting order decides what is in front, 210 over 200. Sibling order is the
    // fallback, used only when both panels share a parent and the bag lies behind the forge.
    if (hubCanvas && bagCanvas) {
        hubCanvas->sortingOrder = kHubOrderUnderBag;
        bagCanvas->sortingOrder = kBagOrderOverHub;
    } else if (shown.parent() == hub.parent() && shown.siblingIndex() < hub.siblingIndex()) {
        // Panels without canvases draw in sibling order: the bag goes just above the forge, below the dialogs.
        shown.setSiblingIndex(hub.siblingIndex());
    }
    bag->showPanel();
}

// Materials are checked first, so a player who lacks them sees only that toast and not the offer
// to clear the bag. Nothing has been spent when this returns false.
bool EHForgeMaterial::mayForge(bool isTen) {
    if (!checkMaterialEnough(isTen)) {
        toast(T("ResourcesNotEnough"));
        return false;
    }
    if (checkBagUpToMaxNum(isTen)) {
        const Ref<EHForgeMaterial> self(*this);
        WMPopoutController::CreatePopoutAlert(
            "", T("Inventory_Full_Rearrange"), WMPopoutController::kDefaultOrder, true,
            PopoutWindowAlertType::ConfrimOrCancel,
            [self](WMPopoutController&, PopoutWindowAlertActionType answer) {
                if (answer == PopoutWindowAlertActionType::OnConfirm && self) self->showBagBtnPanel();
            },
            "con");
        return false;
    }
    return true;
}

// The essence gain is worked out at the tap and handed to the animation, so its toast fits the
// level forged even if forgeLevel differs by the end. The result of forgeOne is not read here; the
// animation judges it by forgeItemId.
void EHForgeMaterial::produceBtnTapped() {
    if (!mayForge(false)) return;
    AFHelper::trackEvent("forgeLevel" + std::to_string(forgeLevel), enumName(forgeType));
    Sequence shown = IEForgeOneAnim(forge::essence(forgeLevel, 1));
    // Materials, piece, exp and essence change in one step at the tap; the guard holds the panel while it is shown.
    forgePanel->object().get<CommitGuard>()->commit([this] { forgeOne(); }, std::move(shown));
}

// isProcessForge stops openKind from switching the recipe during the ten-forge. IEForgeTenAnim
// clears it after the hammer; if commit returns false, it is cleared here instead, or the kind
// buttons would stay dead until the hub is initialised again.
void EHForgeMaterial::produceTenBtnTapped() {
    if (!mayForge(true)) return;
    isProcessForge = true;
    AFHelper::trackEvent("forgeTenLevel" + std::to_string(forgeLevel), enumName(forgeType));
    Sequence shown = IEForgeTenAnim(forge::essence(forgeLevel, forge::kTenForges));
    if (!forgePanel->object().get<CommitGuard>()->commit([this] { forgeTen(); }, std::move(shown)))
        isProcessForge = false;
}

// Materials are taken first and returned in full if no pieces come out. The result layer needs the
// kind and level before forgeTenPieces, which has no arguments to tell it what to make.
bool EHForgeMaterial::forgeTen() {
    consumeMaterial(forge::kTenForges, 1);
    forgeTenSuccessLayer->forgeType = forgeType;
    forgeTenSuccessLayer->forgeLevel = forgeLevel;
    if (!forgeTenSuccessLayer->forgeTenPieces()) {
        consumeMaterial(forge::kTenForges, -1);
        return false;
    }
    GDEPlayerData& player = *dm().playerData;
    // Potions do not count towards this tally, and it advances only while PugilistLv is exactly 1.
    if (forgeType != BXConstants::ForgeType::Potion && player.PugilistLv() == 1)
        player.Pugilist2_1(forge::pugilistCount(player.Pugilist2_1(), forge::kTenForges));
    dm().addForgeExp(forge::forgeExp(forgeLevel, forge::kTenForges));
    dm().addEssenceNum(Number(forge::essence(forgeLevel, forge::kTenForges)));
    return true;
}

// The single-piece twin of forgeTen, with the same order: take, forge, refund on failure, and then
// add tally, experience and essence. A change to one usually belongs in the other too.
bool EHForgeMaterial::forgeOne() {
    consumeMaterial(1, 1);
    forgeSuccessLayer->forgeType = forgeType;
    forgeSuccessLayer->forgeLevel = forgeLevel;
    if (!forgeSuccessLayer->forgeAPiece()) {
        consumeMaterial(1, -1);
        return false;
    }
    GDEPlayerData& player = *dm().playerData;
    if (forgeType != BXConstants::ForgeType::Potion && player.PugilistLv() == 1)
        player.Pugilist2_1(forge::pugilistCount(player.Pugilist2_1(), 1));
    dm().addForgeExp(forge::forgeExp(forgeLevel, 1));
    dm().addEssenceNum(Number(forge::essence(forgeLevel, 1)));
    return true;
}

// The three waits add up to `seconds`: for 1.2 they are 0.3, 0.6 and 0.3. Half a step per swing
// direction gives 1.2 / 0.3 = 4 steps and so 8 for yoyo.
Sequence EHForgeMaterial::IEHammer(float seconds) {
    forgeAnim->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeInByScale(forgeAnimPanel);
    tween::rotate(forgeAnim, kHammerSwing, kForgeStepSeconds / 2)
        .yoyo(static_cast<int>(seconds / kForgeStepSeconds) * 2);
    co_await waitSeconds(kForgeStepSeconds);
    if (const Ref<WMSoundManager> sound = WMSoundManager::Instance()) sound->PlayButtonSound(kForgeSound);
    co_await waitSeconds(seconds - 2 * kForgeStepSeconds);
    UIEffectManager::Instance().hideAnimFadeOutByScale(forgeAnimPanel);
    co_await waitSeconds(kForgeStepSeconds);
    forgeAnim->rotation = 0;
    // The saved amounts already fell when the forge was committed; the slots are redrawn here so
    // that the new counts appear once the hammer is done.
    updateMaterialState();
}

// The data change is finished by the time the result is read after the hammer. An item id of 0
// means nothing was made, so the result, experience animation and essence toast are skipped.
Sequence EHForgeMaterial::IEForgeOneAnim(int essenceGain) {
    Sequence hammer = IEHammer(kForgeOneSeconds);
    co_await hammer;
    if (forgeSuccessLayer->forgeItemId == 0) {
        toast(T("ForgeNothing"));
        co_return;
    }
    forgeSuccessLayer->tenCell = -1;
    const Ref<Object> result(forgeSuccessLayer->object());
    result->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeInByScale(result);
    // Both values are read after the materials were taken, so the repeat button reflects what is
    // left and not what was owned before the tap.
    forgeSuccessLayer->showRepeatForgeBtn(checkMaterialEnough(false), checkRepeatForgeNum(false));
    forgePanel->addExpAnim();
    toast(T("C7ForgeText") + " +" + std::to_string(essenceGain));
}

Sequence EHForgeMaterial::IEForgeTenAnim(int essenceGain) {
    Sequence hammer = IEHammer(kForgeTenSeconds);
    co_await hammer;
    // Cleared before the check for empty cards, so the kind buttons work again on both the
    // successful and the early exit.
    isProcessForge = false;
    if (forgeTenSuccessLayer->cards().empty()) {
        toast(T("ForgeNothing"));
        co_return;
    }
    const Ref<Object> result(forgeTenSuccessLayer->object());
    result->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeInByScale(result);
    forgeTenSuccessLayer->showCards();
    forgePanel->addExpAnim();
    toast(T("C7ForgeText") + " +" + std::to_string(essenceGain));
}

}  // namespace tw
