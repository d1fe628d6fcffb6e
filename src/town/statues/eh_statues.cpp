/*
 * Runs the statue cards and the two boxes they open. A small statue is unlocked with gems,
 * activated by a paid roll that brings it to level 1, and then raised by further rolls. The big
 * statue rises without a roll, but only when the small ones are at their cap, and its level in
 * turn sets that cap. The records hold the truth and initStatue copies them into the card; the
 * level-up box reads those copies, so after a change the card must be refreshed before the box.
 */
#include "town/statues/eh_statues.h"

#include <algorithm>

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/random.h"
#include "progression/prestige/eh_elf_store_panel.h"
#include "state/record_store.h"
#include "state/records/town.h"
#include "town/statues/statue_rules.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr char kGainColour[] = "<color=#68C26CFF>(";
constexpr char kGainEnd[] = ")</color>";
// Positions in frameSps, which therefore needs three sprites in this order; initStatue reads them
// with at(), which throws if one is missing.
constexpr std::size_t kLockedFrame = 0;
constexpr std::size_t kNormalFrame = 1;
constexpr std::size_t kSpecialFrame = 2;

RecordRef<GDEStatueData> statueAt(int index) {
    return dm().getStatueByIndex(index);
}

// Runs the action only on a confirm; any other answer does nothing. The action runs later, so
// callers capture a reference to the card and test the state again inside it.
void confirm(const std::string& message, std::function<void()> onConfirm) {
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), message, WMPopoutController::kDefaultOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        [onConfirm = std::move(onConfirm)](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer == PopoutWindowAlertActionType::OnConfirm) onConfirm();
        },
        "con");
}

}  // namespace

TW_COMPONENT(EHSingleStatue) {
    TW_FIELD(frameImg);
    TW_FIELD(frameSps);
    TW_FIELD(statueImg);
    TW_FIELD(statueSps);
    TW_FIELD(colors);
    TW_FIELD(levelText);
    TW_FIELD(nameText);
    TW_FIELD(lockImg);
    TW_OPTIONAL(detailPanel);
    TW_OPTIONAL(elfStorePanel);
    TW_OPTIONAL(statueSelectPanel);
    // Picks the statue's record, its name key and, for a small statue, its sprite.
    TW_FIELD(index);
    TW_OPERATION(statueBtnTapped);
    TW_OPERATION(bigStatueBtnTapped);
}

TW_COMPONENT(EHStatueDetail) {
    TW_FIELD(levelText);
    TW_FIELD(buyPriceText);
    TW_FIELD(itemName);
    TW_FIELD(itemImg);
    TW_FIELD(itemDes);
    TW_FIELD(buyBtn);
    TW_OPTIONAL(storePanel);
    TW_FIELD(UpgradeText);
    TW_FIELD(UpgradeHintText);
    TW_OPERATION(buyBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

TW_COMPONENT(EHStatueSelect) {
    TW_FIELD(nameText1);
    TW_FIELD(nameText2);
    TW_FIELD(effectText1);
    TW_FIELD(effectText2);
    TW_OPTIONAL(priceText1);
    TW_OPTIONAL(priceText2);
    TW_OPTIONAL(elfStorePanel);
    // One price serves both kinds of activation and is a field of the box, whereas unlocking and
    // level-ups are priced by the statue rules.
    TW_FIELD(price);
    TW_OPERATION(activeBtnLeftTapped);
    TW_OPERATION(activeBtnRightTapped);
    TW_OPERATION(closeBtnTapped);
}

// --- a statue ---

std::string EHSingleStatue::nameFormat(const std::string& typeText) const {
    // The big statue has one form; its name needs no type.
    if (index == statues::kBigStatue) return T("C7StatueName0");
    return T("C7StatueName" + std::to_string(index), typeText);
}

// Rebuilds the card from the records and refreshes the copies that taps and boxes rely on. It has
// to run after every change to the record.
void EHSingleStatue::initStatue() {
    const RecordRef<GDEStatueData> record = statueAt(index);
    unlockState = record->isUnlocked();
    specialStatue = record->specialType();
    upLv = record->upLv();
    if (index != statues::kBigStatue) {
        // The cap comes from the big statue's level, so a small card learns of a higher cap only
        // when it is initialised again.
        maxLv = statues::smallMaxLevel(statueAt(statues::kBigStatue)->upLv());
        // Small statues are numbered from 1 and sprites from 0, so statue 1 shows sprite 0. A
        // missing sprite leaves the image as it was.
        if (static_cast<std::size_t>(index - 1) < statueSps.size())
            statueImg->setSprite(statueSps[static_cast<std::size_t>(index - 1)]);
        // The tint changes every ten levels: 0 to 9 use the first colour, 10 to 19 the second, and
        // levels past the list keep the last.
        if (!colors.empty())
            statueImg->color = colors[std::min<std::size_t>(static_cast<std::size_t>(upLv / 10), colors.size() - 1)];
    } else {
        maxLv = statues::kBigMaxLevel;
        // The big statue has a sprite for each level: level 0 shows the first, level 3 the third,
        // and levels beyond the list the last.
        const int shown = std::clamp(upLv, 1, static_cast<int>(statueSps.size()));
        if (!statueSps.empty()) statueImg->setSprite(statueSps[static_cast<std::size_t>(shown - 1)]);
    }
    lockImg->setActive(!unlockState);
    if (unlockState) {
        frameImg->setSprite(frameSps.at(specialStatue ? kSpecialFrame : kNormalFrame));
        basicPercent = statues::basicPercent(specialStatue);
        addPercent = statues::addPercent(upLv, specialStatue);
        nameText->setText(nameFormat(T(specialStatue ? "C7StatueText1" : "C7StatueText2")));
    } else {
        frameImg->setSprite(frameSps.at(kLockedFrame));
        nameText->setText(T("C7StatueName" + std::to_string(index), T("C7StatueText6")));
    }
    // Replaces whichever name the branch above set, so it must stay after it.
    if (upLv == 0) nameText->setText(T("C7StatueText3"));
    // Below level 1 the text is blank and its parent is hidden as well, unless that parent is the
    // card itself, which would vanish along with it.
    levelText->setText(upLv >= 1 ? T("LV.") + std::to_string(upLv) : "");
    // The badge behind the level goes with it.
    if (const Ref<Object> badge = levelText->object().parent(); badge && badge.get() != &object())
        badge->setActive(upLv >= 1);
}

bool EHSingleStatue::checkSmallStatueMaxLv() const {
    return dm().chekAllSmallStatueMaxLv(upLv);
}

void EHSingleStatue::refreshStore() {
    if (elfStorePanel) elfStorePanel->refreshCurrEffect();
}

// The card's state picks the path: the big statue goes to its own upgrade, an active statue opens
// the level-up box, one at level 0 opens the activation box, and a locked one asks for gems.
void EHSingleStatue::statueBtnTapped() {
    if (index == statues::kBigStatue) {
        bigStatueBtnTapped();
        return;
    }
    const Ref<EHSingleStatue> self(*this);
    if (unlockState) {
        if (upLv >= 1) {
            // The boxes live in the home scene, beside the store.
            if (!detailPanel) detailPanel = scenes().findFirst<EHStatueDetail>(Search::All);
            if (!detailPanel) return;
            detailPanel->object().setScale(1);
            UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(detailPanel->object()));
            // Set before the box is filled, because initStoreItemDetail returns at once without a
            // statue.
            detailPanel->statueItem = self;
            detailPanel->initStoreItemDetail();
        } else {
            if (!statueSelectPanel) statueSelectPanel = scenes().findFirst<EHStatueSelect>(Search::All);
            if (!statueSelectPanel) return;
            statueSelectPanel->object().setScale(1);
            UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(statueSelectPanel->object()));
            statueSelectPanel->statueItem = self;
            statueSelectPanel->initSelect();
        }
        return;
    }
    const int price = statues::unlockPrice(index);
    confirm(T("C7StatueText4", price), [self, price] {
        if (!self) return;
        const RecordRef<GDEStatueData> record = statueAt(self->index);
        // A second answer to the same question finds the statue open already.
        if (record->isUnlocked()) return;
        // Gems are tested when the player confirms, not when the question opens, since the balance
        // may have changed in between.
        if (dm().GetGem() < price) {
            toastKey("DiamondNotEnough");
            return;
        }
        dm().ChangeGem(-price);
        record->isUnlocked(true);
        GDEDataManager::Save();
        toastKey("Statue_Unlocked");
        // Refreshes unlockState, so that the next tap on the statue, still at level 0, leads to
        // the activation box.
        self->initStatue();
        self->refreshStore();
    });
}

// Raises the big statue for crystals with no chance of failure. The cap is tested before the
// question; the small statues and the crystals are tested after it.
void EHSingleStatue::bigStatueBtnTapped() {
    if (upLv >= maxLv) {
        toastKey("MAXLevel");
        return;
    }
    const int price = statues::bigPrice(upLv);
    const Ref<EHSingleStatue> self(*this);
    const int from = upLv;
    confirm(T("C7StatueText5", price), [self, price, from] {
        if (!self) return;
        const RecordRef<GDEStatueData> record = statueAt(statues::kBigStatue);
        // Answered twice, or after the level moved: the price shown is no longer the price.
        if (record->upLv() != from) return;
        // The small statues must all have reached the cap that belongs to the big statue's present
        // level, the same level the price was worked out from.
        if (!dm().chekAllSmallStatueMaxLv(from)) {
            toastKey("C7StatueText7");
            return;
        }
        if (dm().getCrystalNum() < Number(price)) {
            toastKey("C7StatueText10");
            return;
        }
        dm().subCrystalNum(Number(price));
        record->upLv(from + 1);
        GDEDataManager::Save();
        // With a store, its third tab is run again, as the higher level affects more than this
        // card. Without one only this card is redrawn.
        if (self->elfStorePanel)
            self->elfStorePanel->tab3BtnTapped();
        else
            self->initStatue();
    });
}

// --- the level-up box ---

void EHStatueDetail::initStoreItemDetail() {
    // Fills the box from the card's copies rather than the record, so the card's initStatue has to
    // come first.
    if (!statueItem) return;
    const EHSingleStatue& statue = *statueItem;
    const int level = statue.upLv;
    // The chance, like buyPrice below, is kept in the box for buyBtnTapped, so the player gets the
    // odds and price that were shown.
    prob = statues::levelUpChance(level);
    levelText->setText(T("LV.") + std::to_string(level));
    itemImg->setSprite(statue.statueImg->sprite());
    itemImg->color = statue.statueImg->color;
    itemName->setText(statue.nameText->text());
    // At level 1 the whole bonus is the basic one. Above that, the total is followed by the part
    // gained through levels: a total of 30 on a basic 20 reads 30 with a coloured (10).
    if (level == 1) {
        itemDes->setText(T("C7ElfStore7", statue.addPercent));
        UpgradeHintText->setText("");
    } else {
        itemDes->setText(T("C7ElfStore7", std::to_string(statue.addPercent) + kGainColour +
                                              std::to_string(statue.addPercent - statue.basicPercent) + kGainEnd));
        UpgradeHintText->setText(T("C7ElfStore5"));
    }
    // Compared with the present cap, so a statue at its cap loses the button until the big statue
    // raises maxLv.
    if (level < statue.maxLv) {
        UpgradeText->setText(T("C7UpgradeProb") + displayText(prob * 100) + "%");
        buyBtn->setActive(true);
    } else {
        buyBtn->setActive(false);
        UpgradeText->setText(T("Max"));
    }
    buyPrice = statues::levelUpPrice(level);
    buyPriceText->setText(std::to_string(buyPrice));
}

void EHStatueDetail::buyBtnTapped() {
    if (!statueItem) return;
    EHSingleStatue& statue = *statueItem;
    // The cap is tested again: the box may show a statue whose cap the big statue has not raised.
    if (statue.upLv < 1 || statue.upLv >= statue.maxLv) return;
    if (dm().getCrystalNum() < Number(buyPrice)) {
        toastKey("C7StatueText10");
        return;
    }
    // A failed roll returns before the charge, so it costs nothing. With a chance of 0.35, rolls
    // from 0.35 upwards fail.
    if (randomRange(0.0f, 1.0f) >= prob) {
        toastKey("Upgrade_Equip_Fail_Retry");
        return;
    }
    toastKey("UpgradeSuccess");
    dm().subCrystalNum(Number(buyPrice));
    const RecordRef<GDEStatueData> record = statueAt(statue.index);
    record->upLv(record->upLv() + 1);
    // The bonus is added to a running total, so this must happen exactly once for each level
    // gained.
    dm().addAllBuffPerc(statues::kBonusPerLevel);
    GDEDataManager::Save();
    // The card is refreshed before the box, which would otherwise show the old level, price and
    // chance.
    statue.initStatue();
    if (storePanel) storePanel->refreshCurrEffect();
    initStoreItemDetail();
}

void EHStatueDetail::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

// --- the activation box ---

void EHStatueSelect::initSelect() {
    // Cleared at each opening, so a success with one statue does not block the next one.
    isProcessing = false;
    if (!statueItem) return;
    nameText1->setText(statueItem->nameFormat(T("C7StatueText2")));
    nameText2->setText(statueItem->nameFormat(T("C7StatueText1")));
    effectText1->setText(T("C7ElfStore7", statues::kNormalBonus));
    effectText2->setText(T("C7ElfStore7", statues::kSpecialBonus));
    if (priceText1) priceText1->setText(std::to_string(price));
    if (priceText2) priceText2->setText(std::to_string(price));
}

void EHStatueSelect::activate(bool special) {
    if (!statueItem) return;
    EHSingleStatue& statue = *statueItem;
    const RecordRef<GDEStatueData> record = statueAt(statue.index);
    // Only a statue still at level 0 can be activated; an active one is neither charged nor raised again.
    if (record->upLv() != 0 || isProcessing) return;
    // The full price must be at hand for both kinds, even though a failed special activation takes
    // nothing.
    if (dm().getCrystalNum() < Number(price)) {
        toastKey("C7StatueText10");
        return;
    }
    // A failure leaves the box open and isProcessing unset, so the player can try again at once.
    if (!statues::activates(randomRange(0, 100), special)) {
        // A failed normal activation costs its price; a failed special one is free.
        if (!special) dm().subCrystalNum(Number(price));
        toastKey("C7StatueText9");
        GDEDataManager::Save();
        return;
    }
    // The box is still fading out after a success, and a second tap in that time is refused by
    // this flag as well as by the level, which is no longer 0.
    isProcessing = true;
    toastKey("C7StatueText8");
    dm().subCrystalNum(Number(price));
    record->upLv(1);
    // The kind is stored with the first level, as initStatue works out the frame, the name and the
    // percentages from it.
    record->specialType(special);
    // Adds the starting bonus of the chosen kind; each later level adds kBonusPerLevel on top in
    // buyBtnTapped.
    dm().addAllBuffPerc(statues::basicPercent(special));
    GDEDataManager::Save();
    closeBtnTapped();
    statue.initStatue();
    if (elfStorePanel) elfStorePanel->refreshCurrEffect();
}

void EHStatueSelect::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
