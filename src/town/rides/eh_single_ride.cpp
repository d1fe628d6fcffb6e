/*
 * Sells and upgrades rides on the store's cards and spends coins to use them on the ride panel's
 * cards. Both kinds of card begin with readRecord, which copies the price table and the player's
 * record into the fields that the other methods read. A purchase goes from BtnTapped, which fills
 * the popup, to buyBtnTapped, which charges and saves. A use goes from useBtnTapped, directly or
 * through a question, to ride, which pays, starts the rest, moves the level and has the panel
 * redrawn.
 */
#include "town/rides/eh_single_ride.h"

#include <algorithm>

#include "core/flow/countdown.h"
#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "progression/levels/level_select.h"
#include "progression/prestige/eh_elf_store_panel.h"
#include "state/record_store.h"
#include "state/records/items.h"
#include "state/records/player.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kLevelsPerBlock = 10;

// Any type other than ride1 and ride2 reads the third ride's record.
RecordRef<GDERelicData> record(rides::RideType type) {
    GDEPlayerData& player = *dm().playerData;
    switch (type) {
        case rides::RideType::ride1: return player.ride1();
        case rides::RideType::ride2: return player.ride2();
        default: return player.ride3();
    }
}

}  // namespace

TW_COMPONENT(EHSingleRide) {
    TW_FIELD(type);
    TW_FIELD(itemAddPerLv);
    TW_FIELD(maxUpLevel);
    TW_FIELD(img);
    TW_FIELD(iconSps);
    TW_FIELD(nameText);
    // The widgets from here on are tested before use: a store card and a panel card need not have
    // the same ones.
    TW_OPTIONAL(buyPriceText);
    TW_OPTIONAL(lockText);
    TW_OPTIONAL(passLvText);
    TW_OPTIONAL(coinText);
    TW_OPTIONAL(rideLvText);
    TW_OPTIONAL(passBtn);
    TW_OPTIONAL(cdTrans);
    TW_OPTIONAL(countDown);
    TW_OPTIONAL(ridePanel);
    TW_OPTIONAL(levelSelect);
    TW_OPTIONAL(elfstoneItemDetail);
    TW_OPERATION(BtnTapped);
    TW_OPERATION(useBtnTapped);
}

TW_COMPONENT(EHRidePanel) {
    TW_FIELD(levelText);
    TW_FIELD(rideItems);
    TW_OPERATION(initRidePanel);
    TW_OPERATION(closeBtnTapped);
}

// Refreshes the card's copies, and must run before isSold, itemUpLv or the prices are trusted. A
// ride with no record counts as unsold at upgrade level 0.
void EHSingleRide::readRecord() {
    const rides::RideInfo& ride = rides::info(type);
    if (static_cast<std::size_t>(type) < iconSps.size()) img->setSprite(iconSps[static_cast<std::size_t>(type)]);
    nameText->setText(T(ride.nameKey));
    buyPrice = Number(ride.buyPrice);
    coinNum = Number(ride.usePrice);
    basicLv = ride.basicLv;
    const RecordRef<GDERelicData> stored = record(type);
    isSold = stored && stored->isOwned();
    // Counts upgrades after the purchase, so a newly bought ride holds 0 and is shown as level 1.
    itemUpLv = stored ? stored->upLv() : 0;
}

// Draws the store side. A card without a price text is not a store card and only has its copies
// refreshed.
void EHSingleRide::initRide() {
    readRecord();
    if (!buyPriceText) return;
    if (isSold) {
        if (lockText) lockText->setActive(false);
        // With the default of nine upgrades, MAX appears at itemUpLv 9, which is shown level 10.
        buyPriceText->setText(itemUpLv < maxUpLevel ? nextPrice().ToString() : T("MAX"));
    } else {
        if (lockText) lockText->setActive(true);
        // The card shows the plain price; a purchase charges the price of level 1, which is 10 more.
        buyPriceText->setText(buyPrice.ToString());
    }
}

void EHSingleRide::initRideUse() {
    if (cdTrans) cdTrans->setActive(false);
    readRecord();
    if (coinText) coinText->setText(coinNum.ToString());
    if (passLvText) passLvText->setText(T("C7PassLv6") + std::to_string(skipLevels()));
    if (isSold) {
        if (rideLvText) rideLvText->setText(T("LV.") + std::to_string(itemUpLv + 1));
        // Set up before remainT is read below, so that the cool-down shown is the current one.
        if (countDown) countDown->initState();
    } else if (rideLvText) {
        rideLvText->setText("");
    }
    const bool coolingDown = isSold && countDown && countDown->remainT > 0;
    if (cdTrans) cdTrans->setActive(coolingDown);
    if (passBtn) {
        // Transparency hides the button but leaves it in place, so it is also made
        // non-interactable to refuse taps while the ride rests.
        passBtn->getOrAdd<CanvasGroup>()->alpha = coolingDown ? 0.0f : 1.0f;
        if (const Ref<Button> button = passBtn->get<Button>()) button->interactable = !coolingDown;
    }
    // Replaces the coin price written above for a ride not owned yet, so it has to come after it.
    if (!isSold && coinText) coinText->setText(T("C7PassLv7"));
    // Without a ride there is no coin price to show.
    if (passBtn)
        if (const Ref<Object> coin = passBtn->find("Coin")) coin->setActive(isSold);
}

// Acts only while the cool-down mark is on. The redraw switches that mark off, so it does not
// repeat on every update.
void EHSingleRide::update() {
    // Rested: the button comes back without waiting for the panel to open again.
    if (cdTrans && cdTrans->activeSelf() && countDown && countDown->remainT <= 0) initRideUse();
}

// Fades the popup in only if it is closed; an open one is simply refilled for this ride. The
// values passed are those of the last readRecord.
void EHSingleRide::BtnTapped() {
    if (!elfstoneItemDetail) return;
    const Ref<Object> popup(elfstoneItemDetail->object());
    if (!popup->activeSelf()) {
        popup->setScale(1);
        UIEffectManager::Instance().showAnimFadeIn(popup);
    }
    elfstoneItemDetail->rideItem = Ref<EHSingleRide>(*this);
    // Levels are passed as shown, one above the stored count: no upgrades is level 1, and the
    // default top is 10.
    elfstoneItemDetail->initRideDetail(itemUpLv + 1, img->sprite(), nameText->text(), itemAddPerLv, isSold,
                                       maxUpLevel + 1, nextPrice());
    elfstoneItemDetail->isBuyRide = true;
    // One popup serves several kinds of goods, so the other two flags are cleared along with
    // setting the ride's.
    elfstoneItemDetail->isBuyTool = elfstoneItemDetail->isBuyCareer = false;
}

bool EHSingleRide::buyBtnTapped() {
    // Read anew, so that the price and the choice between purchase and upgrade do not rest on what
    // the card held when drawn.
    readRecord();
    // The popup offers no button at the top; a tap that comes anyway buys nothing.
    if (isSold && itemUpLv >= maxUpLevel) return false;
    // For the first ride, not yet owned, this is 100000 × 1 + 10 × 1 + 0 = 100010 elf stones.
    const Number price = nextPrice();
    if (dm().getElfStoneNum() < price) {
        toastKey("ElfStoneNotEnough");
        return false;
    }
    const bool owned = isSold;
    dm().subElfStoneNum(price);
    dm().setRideOwned(type);
    // A first purchase only marks the ride as owned and leaves its upgrade level alone; each later
    // one raises that level.
    if (owned) dm().addRideLevel(type);
    GDEDataManager::Save();
    toastKey(owned ? "UpgradeSuccess" : "PurchaseSuccess");
    initRide();
    return true;
}

// Tests ownership, rest, coins and the time flag in turn, and each refusal returns before anything
// is charged.
void EHSingleRide::useBtnTapped() {
    readRecord();
    if (!isSold) {
        toastKey("C7ForgeText9");
        return;
    }
    // A card that is still cooling down takes no second use.
    if (countDown) {
        countDown->initState();
        if (countDown->remainT > 0) return;
    }
    const int best = dm().GetNewBestLevel();
    if (dm().GetCoin() < coinNum) {
        toastKey("CoinsNotEnough");
        return;
    }
    // Without the flag the use stops here, before coins are taken or a cool-down is stored.
    if (!EHTimeManager::Instance().flag) {
        EHTimeManager::popMsg();
        return;
    }
    BXGameManager::Instance().gameType = GameType::Normal;
    const int passed = dm().GetMaxPassLevel();
    // With 40 passed, a skip of 30 and a best of 100, the ride jumps to 70 at once. With a best of
    // 70 the same use asks first, because the jump must end below the best.
    switch (rides::useOutcome(passed, skipLevels(), best)) {
        case rides::UseOutcome::Jump: ride(passed + skipLevels()); return;
        case rides::UseOutcome::AskToCapAtBest: break;
    }
    const Ref<EHSingleRide> self(*this);
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T("C7PassLv8"), WMPopoutController::kDefaultOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        [self](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer != PopoutWindowAlertActionType::OnConfirm || !self) return;
            BXDataManager& dm = BXDataManager::Instance();
            BXGameManager::Instance().gameType = GameType::Normal;
            const int best = dm.GetNewBestLevel();
            // Read again: coins or levels may have moved while the question was open. A confirmed use is paid and
            // rests even when the level is at the best already; it never lowers the level.
            if (dm.GetCoin() < self->coinNum) return;
            // Takes the larger of the two, so a passed level already above the best is kept.
            self->ride(std::max(dm.GetMaxPassLevel(), best));
        },
        "con");
}

// Does no checks of its own: callers must have made sure that the coins suffice and the ride is
// rested.
void EHSingleRide::ride(int level) {
    if (countDown) {
        countDown->saveRefreshTime();
        countDown->initState();
    }
    dm().SubCoin(coinNum);
    toastKey("UseSuccess");
    dm().SetMaxPassLevel(level);
    GDEDataManager::Save();
    // Redrawn last, so the cards and the level text pick up the new level and the running
    // cool-down.
    if (ridePanel) ridePanel->initRidePanel();
    if (levelSelect) {
        levelSelect->initLevelSelect();
        levelSelect->refreshProgress();
    }
}

void EHRidePanel::initRidePanel() {
    EHTimeManager::Instance().checkRealNetTime(false);
    for (const Ref<EHSingleRide>& ride : rideItems)
        if (ride) ride->initRideUse();
    const int passed = dm().GetMaxPassLevel();
    const int best = dm().GetNewBestLevel();
    // Whole-number division finds the block: 37 passed gives 30 and the text 31-40. Exactly 40
    // gives 41-50, the block of the next level to play.
    const int first = passed / kLevelsPerBlock * kLevelsPerBlock;
    levelText->setText(
        labelled(T("C7PassLv1"), std::to_string(first + 1) + "-" + std::to_string(first + kLevelsPerBlock)) + "\n" +
        T("C7PassLv2") + std::to_string(best));
}

void EHRidePanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
