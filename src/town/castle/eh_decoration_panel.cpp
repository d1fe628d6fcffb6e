/*
 * Shows the castle's buildings with their levels and prices, and raises them for coins. A tap
 * leads to upgrade, which checks the rules, takes the coins, raises the level and redraws the row.
 * It then has initMainCastle compare the castle's new level with the one the panel remembers, to
 * announce a rise and grant knight places. That remembered level also limits the buildings, so
 * initDecoration has to run before the first upgrade. Auto upgrade goes through the same path in
 * rounds until the coins run short or the rounds are done.
 */
#include "town/castle/eh_decoration_panel.h"

#include <algorithm>
#include <array>

#include "core/game_manager.h"
#include "core/number.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/bx_home_scene.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

using Building = BXConstants::BuildingType;

constexpr int kCastleUpgradePricePerLevel = 20;
// Serves both as the distance in castle levels between two grants and as the number of knight
// places in one grant.
constexpr int kKnightPlacesStep = 3;
constexpr int kAutoUpgradePasses = 30;
constexpr int kAutoUpgradeFromLevel = 5;
constexpr float kUpgradeShowSeconds = 0.35f;

// Toast orders, one per kind of message.
constexpr int kCastleFirstOrder = 904;
constexpr int kMaxLevelOrder = 905;
constexpr int kCoinsOrder = 906;
constexpr int kCastleNewsOrder = 907;
constexpr int kCastleHintOrder = 908;
constexpr int kSuccessOrder = 909;

// On parchment: the green and red shades of the kit, which read there; the bases and a pale grey do not.
constexpr Color kKeepColour{0.31f, 0.62f, 0.27f, 1};
constexpr Color kLoseColour{0.73f, 0.26f, 0.3f, 1};

// The nine that the panel shows and auto upgrade raises, in their order.
constexpr std::array kShownBuildings{
    Building::Wall,  Building::Garden, Building::CongressHall, Building::KnightResidence, Building::KnightRestaurant,
    Building::Altar, Building::Stable, Building::UtilityRoom,  Building::MageHall};

struct BuildingRules {
    int (DataBuildings::*level)();
    void (DataBuildings::*upgrade)();
    std::vector<int> milestones;
};

// The building's enum value is the index into this table, so the rows must stand in the enum's
// order, and a new building needs its row at the matching place. The member pointers let one
// upgrade path serve all the buildings. An empty milestone list means no level of that building is
// announced.
const BuildingRules& rules(Building building) {
    static const std::array<BuildingRules, 10> table{{
        {&DataBuildings::getDecoWallLv, &DataBuildings::upgradeDecoWallLv, {5, 13, 20, 25, 30}},
        {&DataBuildings::getDecoGardenLv, &DataBuildings::upgradeDecoGardenLv, {20, 23, 26, 29, 30}},
        {&DataBuildings::getDecoCongressHallLv, &DataBuildings::upgradeDecoCongressHallLv, {20, 23, 26, 29, 30}},
        {&DataBuildings::getDecoKnightResidenceLv, &DataBuildings::upgradeDecoKnightResidenceLv, {15, 20, 24, 28, 30}},
        {&DataBuildings::getDecoKnightRestaurantLv, &DataBuildings::upgradeDecoKnightRestaurantLv, {5, 11, 21, 25}},
        {&DataBuildings::getDecoAltarLv, &DataBuildings::upgradeDecoAltarLv, {7, 15, 20, 23, 30}},
        {&DataBuildings::getDecoStableLv, &DataBuildings::upgradeDecoStableLv, {12, 17, 22, 27, 30}},
        {&DataBuildings::getDecoUtilityRoomLv, &DataBuildings::upgradeDecoUtilityRoomLv, {12, 15, 25, 28, 30}},
        {&DataBuildings::getDecoMageHallLv, &DataBuildings::upgradeDecoMageHallLv, {10, 15, 20, 25, 30}},
        {&DataBuildings::getDecoTheaterLv, &DataBuildings::upgradeDecoTheaterLv, {}},
    }};
    return table[static_cast<std::size_t>(building)];
}

GDESettingData& settings() {
    return *BXDataManager::Instance().settingData;
}

}  // namespace

namespace castle {

// The price of going from lv to lv + 1 grows with the square of the level reached: 40 from level
// 0, 160 from level 1, 1000 from level 4.
int upgradePrice(int lv) {
    return 2 * kCastleUpgradePricePerLevel * (lv + 1) * (lv + 1);
}

// The order of the tests decides which message the player sees. A building at the top is never
// reported as short of coins, which matters to auto upgrade, since it stops on that answer. Coins
// are tested before the castle, so a building blocked by both reports the coins. With enough coins
// and a castle at level 3, a building at 2 may rise and one at 3 may not.
DecorationRefusal refusal(int buildingLv, const Number& coins, int castleLv) {
    if (buildingLv >= kMaxDecoLevel) return DecorationRefusal::MaxLevel;
    if (coins < Number(upgradePrice(buildingLv))) return DecorationRefusal::CoinsShort;
    if (buildingLv >= castleLv) return DecorationRefusal::CastleFirst;
    return DecorationRefusal::None;
}

bool isMilestone(Building building, int lv) {
    const std::vector<int>& milestones = rules(building).milestones;
    return std::find(milestones.begin(), milestones.end(), lv) != milestones.end();
}

// Finds the next multiple of three above the best castle level known. A record of 7 with a castle
// now at 5 gives 9, and a record of 9 gives 12, because a level already reached grants nothing
// more. 0 means that no grant is left below or at the top level.
int nextKnightPlacesLevel(int highestLv, int castleLv) {
    const int target = std::max(highestLv, castleLv) / kKnightPlacesStep * kKnightPlacesStep + kKnightPlacesStep;
    return target > kMaxDecoLevel ? 0 : target;
}

int buildingLevel(Building building) {
    return (BXDataManager::Instance().*rules(building).level)();
}

}  // namespace castle

TW_COMPONENT(EHDecorationRow) {
    TW_FIELD(building);
    TW_FIELD(img);
    TW_FIELD(lvText);
    TW_FIELD(upgradeText);
    TW_FIELD(upgradeImg);
    TW_FIELD(upgradeBtnImg);
    TW_FIELD(coinImg);
}

void EHDecorationRow::fill() {
    currLv = castle::buildingLevel(building);
    upgradePrice = castle::upgradePrice(currLv);
    lvText->setText(currLv == 0 ? T("NOT_BUILD_YET")
                                : T("LV.") + std::to_string(currLv) + "/" + std::to_string(castle::kMaxDecoLevel));
    const bool top = currLv >= castle::kMaxDecoLevel;
    upgradeText->setText(top ? T("MAX") : Number(upgradePrice).ToString());
    if (upgradeBtnImg) upgradeBtnImg->setSprite(top ? "Sprites/Kit/button-disabled" : "Sprites/Kit/button-orange");
    if (coinImg) coinImg->setActive(!top);
    // "MAX" stands alone in the middle of the button; a price leaves room for the coin.
    Object& price = upgradeText->object();
    // The designed position is saved on the first fill, before the line below can move the text.
    // Reading it later could pick up the 0 of a "MAX" row and lose the place beside the coin.
    if (!_priceX) _priceX = price.anchoredPosition.x;
    price.anchoredPosition.x = top ? 0 : *_priceX;
}

TW_COMPONENT(EHDecorationPanel) {
    TW_FIELD(rows);
    TW_OPTIONAL(knightManagePanel);
    TW_FIELD(mainCastleLvText);
    TW_FIELD(mainCastleForeImg);
    TW_FIELD(mainCastleExpText);
    TW_FIELD(upgradeHintText);
    TW_FIELD(CrossInfo);
    TW_FIELD(CrossInfoText);
    TW_FIELD(CrossInfoButton);
    TW_FIELD(autoUpgradeBtn);
    TW_FIELD(scrollRect);
    TW_OPERATION(initDecoration);
    TW_OPERATION(resetScollViewPosition);
    TW_OPERATION(wallUpgradeBtnTapped);
    TW_OPERATION(gardenUpgradeBtnTapped);
    TW_OPERATION(congressHallUpgradeBtnTapped);
    TW_OPERATION(knightResidenceUpgradeBtnTapped);
    TW_OPERATION(knightRestaurantUpgradeBtnTapped);
    TW_OPERATION(altarUpgradeBtnTapped);
    TW_OPERATION(stableUpgradeBtnTapped);
    TW_OPERATION(utilityRoomUpgradeBtnTapped);
    TW_OPERATION(mageHallUpgradeBtnTapped);
    TW_OPERATION(theaterUpgradeBtnTapped);
    TW_OPERATION(autoUpgradeBtnTapped);
    TW_OPERATION(DBUG_Add_All_Level1);
    TW_OPERATION(DBUG_Add_All_Level10);
    TW_OPERATION(closeBtnTapped);
}

// Gives an empty reference when the panel has no row for the building, so callers must test the
// result; the upgrade itself works without a row.
Ref<EHDecorationRow> EHDecorationPanel::row(Building building) const {
    for (const Ref<EHDecorationRow>& each : rows) {
        if (each && each->building == building) return each;
    }
    return {};
}

void EHDecorationPanel::initDecoration() {
    for (Building building : kShownBuildings) {
        if (const Ref<EHDecorationRow> shown = row(building)) shown->fill();
    }
    ShowCrossInfoTip();
    refreshMainCastle();
    // The stored kingdom level counts from one below the level compared here, so a stored 4 is
    // enough to show the button.
    autoUpgradeBtn->setActive(BXDataManager::Instance().playerData->kingdomLv() + 1 >= kAutoUpgradeFromLevel);
}

void EHDecorationPanel::resetScollViewPosition() {
    // Movement is stopped first so that a scroll still under way does not carry the list off the
    // top again.
    scrollRect->stopMovement();
    scrollRect->scrollToTop();
}

void EHDecorationPanel::ShowCrossInfoTip() {
    const BXDataManager& data = BXDataManager::Instance();
    // The notice about keeping the buildings has a meaning from dimension 1 on; before that both
    // it and its button are hidden.
    if (data.GetDimension() < 1) {
        CrossInfo->setActive(false);
        CrossInfoButton->setActive(false);
        return;
    }
    CrossInfo->setActive(true);
    const bool kept = data.playerData->keepDeco();
    CrossInfoButton->setActive(!kept);
    CrossInfoText->setText(T(kept ? "cross_keep" : "cross_not_keep"));
    CrossInfoText->color = kept ? kKeepColour : kLoseColour;
}

void EHDecorationPanel::showCastleLevel() {
    mainCastleLvText->setText(mainCastleCurrLv == 0 ? T("NOT_BUILD_YET")
                              : mainCastleCurrLv >= castle::kMaxDecoLevel
                                  ? T("MAX")
                                  : T("LV.") + std::to_string(mainCastleCurrLv));
}

void EHDecorationPanel::refreshMainCastle() {
    // The level is read first because the three calls below work from this field. No toast or
    // grant comes from here, unlike in initMainCastle.
    mainCastleCurrLv = BXDataManager::Instance().getMainCastleLevel();
    refreshProgressBar();
    refreshUpgradeHintText();
    showCastleLevel();
}

void EHDecorationPanel::refreshProgressBar() {
    if (mainCastleCurrLv >= castle::kMaxDecoLevel) {
        mainCastleForeImg->scale = {1, 1};
        mainCastleExpText->setText("");
        return;
    }
    BXDataManager& data = BXDataManager::Instance();
    const int current = data.getMainCastleNextLevelCurrExp();
    const int required = data.getMainCastleNextLevelReqExp();
    mainCastleExpText->setText(std::to_string(current) + "/" + std::to_string(required));
    // The cast keeps the division from being a whole-number one: 3 of 12 fills 0.25 of the bar. A
    // requirement of 0 gives an empty bar instead of a division by zero.
    mainCastleForeImg->scale = {required > 0 ? std::clamp(static_cast<float>(current) / required, 0.0f, 1.0f) : 0, 1};
}

void EHDecorationPanel::refreshUpgradeHintText() {
    const int target = castle::nextKnightPlacesLevel(settings().LastMainCastleMaxLevel(), mainCastleCurrLv);
    upgradeHintText->setText(target == 0 ? T("GuildMAXLevel") : T("UpgradeGuild", target));
}

// With a CommitGuard on the object, the upgrade is handed to it along with a 0.35 second sequence;
// without one, the upgrade runs at once.
void EHDecorationPanel::upgradeTapped(Building building) {
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (!guard) {
        upgrade(building);
        return;
    }
    Sequence shown = IEUpgradeShown();
    guard->commit([this, building] { upgrade(building); }, std::move(shown));
}

Sequence EHDecorationPanel::IEUpgradeShown() {
    co_await waitSeconds(kUpgradeShowSeconds);
}

void EHDecorationPanel::showUpgradeAnim(Building building) {
    if (const Ref<EHDecorationRow> shown = row(building))
        UIEffectManager::Instance().showUpgradeEffect(shown->upgradeImg);
}

// Answers true when the building was paid for and raised. A refusal changes no coins and no level.
bool EHDecorationPanel::upgrade(Building building) {
    BXDataManager& data = BXDataManager::Instance();
    // Read once before the raise, so the check and the payment use the same price, and level + 1
    // further down stands for the level just reached.
    const int level = castle::buildingLevel(building);
    switch (castle::refusal(level, data.GetCoin(), mainCastleCurrLv)) {
        case DecorationRefusal::MaxLevel: toast(T("MAXLevel"), kMaxLevelOrder); return false;
        case DecorationRefusal::CoinsShort:
            toast(T("CoinsNotEnough"), kCoinsOrder);
            // Tells autoUpgradeBtnTapped to stop; the other refusals leave the flag alone, so its
            // round goes on to the next building.
            coinEnoughtFlag = false;
            return false;
        case DecorationRefusal::CastleFirst:
            toast(T("UpgradeGuildFirst", mainCastleCurrLv + 1), kCastleFirstOrder);
            return false;
        case DecorationRefusal::None: break;
    }
    // Payment and the new level go in together, before anything is drawn.
    data.SubCoin(castle::upgradePrice(level));
    (data.*rules(building).upgrade)();
    if (const Ref<EHDecorationRow> shown = row(building)) shown->fill();
    data.checkCareerUnlocked();
    // Must follow the raise, and nothing in between may refresh mainCastleCurrLv: the old value
    // there is what shows that the castle rose. It also brings the field up to date for the next
    // building in an auto upgrade.
    initMainCastle();
    if (castle::isMilestone(building, level + 1)) toast(T("MSG_BUILDING_UPGRADE"), kCastleNewsOrder);
    showUpgradeAnim(building);
    return true;
}

// Calls the raises directly, with no payment and no refusal test. It ends in initDecoration, which
// redraws without the toasts, knight places and highest-level record that initMainCastle handles.
void EHDecorationPanel::debugRaiseAll(int levels) {
    BXDataManager& data = BXDataManager::Instance();
    for (int pass = 0; pass < levels; ++pass)
        for (Building building : kShownBuildings) (data.*rules(building).upgrade)();
    initDecoration();
}

void EHDecorationPanel::initMainCastle() {
    const int old = mainCastleCurrLv;
    mainCastleCurrLv = BXDataManager::Instance().getMainCastleLevel();
    refreshProgressBar();
    // This may come before the record is raised below, since the hint takes the higher of the
    // record and the current level.
    refreshUpgradeHintText();
    const int level = mainCastleCurrLv;
    GDESettingData& record = settings();
    if (level == old) {
        toast(T("UpgradeSuccess"), kSuccessOrder);
    } else if (level % kKnightPlacesStep != 0) {
        toast(T("GuildUpgradeHint", level), kCastleHintOrder);
        toast(T("MSG_CASTLE_UPGRADE", level), kCastleNewsOrder);
        // The maximum keeps the record from falling when the castle is rebuilt from a lower level.
        record.LastMainCastleMaxLevel(std::max(record.LastMainCastleMaxLevel(), level));
    } else {
        // Places are granted when the castle passes its record, not each time it reaches a
        // multiple of three. Going from 5 to 6 with a record of 5 adds three places; reaching 6
        // again with a record of 6 or more adds none. The comparison must therefore come before
        // the record is raised.
        if (record.LastMainCastleMaxLevel() < level) {
            toast(T("UpgradeGuildMsg", level), kCastleNewsOrder);
            BXDataManager::Instance().changeMaxKnightHireNum(kKnightPlacesStep);
            toast(T("MSG_KNIGHT_NUM_ADD"), kCastleNewsOrder);
        }
        record.LastMainCastleMaxLevel(std::max(record.LastMainCastleMaxLevel(), level));
        toast(T("MSG_CASTLE_UPGRADE", level), kCastleNewsOrder);
    }
    showCastleLevel();
}

void EHDecorationPanel::autoUpgradeBtnTapped() {
    // An earlier run or a single tap may have left the flag false, which would end this run after
    // its first building.
    coinEnoughtFlag = true;
    // Each round offers every shown building one level, so they rise side by side rather than one
    // at a time. This also lets a castle level gained in one round unlock buildings in the next.
    // The first shortage of coins ends the whole run, while a building at the top or held back by
    // the castle is passed over.
    for (int pass = 0; pass < kAutoUpgradePasses; ++pass) {
        for (Building building : kShownBuildings) {
            upgrade(building);
            if (!coinEnoughtFlag) return;
        }
    }
}

// Covers the panel being switched off by any route, not just by its close button. The home scene
// is refreshed here if it is active.
void EHDecorationPanel::onDisable() {
    backToKnightList();
    const Ref<BXHomeScene> home = BXHomeScene::Instance();
    if (home && home->isActiveAndEnabled()) home->refreshHomeInfo();
}

void EHDecorationPanel::backToKnightList() {
    BXGameManager& game = BXGameManager::Instance();
    if (!game.isFromKnightManagerPanel) return;
    // Clearing the flag before the refresh makes the return happen once: when both closeBtnTapped
    // and onDisable come here, the second call does nothing.
    game.isFromKnightManagerPanel = false;
    // The knight panel is an optional field, so it may be unset. The flag is used up even when
    // that panel is absent or inactive.
    if (knightManagePanel && knightManagePanel->isActiveAndEnabled()) knightManagePanel->knightsInit(true, true);
}

void EHDecorationPanel::closeBtnTapped() {
    backToKnightList();
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshHomeInfo();
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
