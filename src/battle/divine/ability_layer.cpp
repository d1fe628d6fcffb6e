/*
 * Runs the offer of divine powers from the decision to show it until the battle is told it has
 * closed. CheckShow decides and pauses the game; enabling the layer then reloads the table, draws
 * an offer and fills the buttons. A tap reaches GetAbility either directly or through the double
 * panel, and GetAbility adds the power to the battle's heroAbilities, runs its effect and starts
 * the delayed closing. The _taken flag guards these routes: it is cleared on enable and set by
 * taking or closing.
 */
#include "battle/divine/ability_layer.h"

#include <regex>

#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "core/helpers/random_ex.h"
#include "core/time/timer.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/log.h"
#include "platform/random.h"
#include "services/ads/eh_ads_init.h"
#include "skills/divine/ability_effects.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "ui/panels/commit_guard.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(AbilityItem) {
    TW_FIELD(AbilityLayer);
    TW_FIELD(Id);
    TW_FIELD(Icon);
    TW_FIELD(Name);
    TW_FIELD(Description);
    TW_OPTIONAL(BgLight);
    TW_OPERATION(GetAbilityButton);
}

TW_COMPONENT(EhTowerAbilityLayer) {
    TW_FIELD(abilityDoublePanel);
    TW_FIELD(AbilityItem);
    TW_FIELD(abilityPanel);
    TW_FIELD(DoubleEffectDescription);
    TW_FIELD(DoubleGemText);
    TW_FIELD(EffectDescription);
    TW_FIELD(FreeDoubleBtn);
    TW_FIELD(FreeDoubleBtnText);
    TW_FIELD(GiveUpButtonTextSkip);
    TW_FIELD(GiveUpButtonTextWait);
    TW_FIELD(HasAbilities);
    TW_FIELD(HasAbilityLabel);
    TW_FIELD(HeldIcons);
    TW_OPTIONAL(HeldNone);
    TW_FIELD(DoubleOddsOverride);
    TW_OPERATION(InfoButton);
    TW_OPERATION(GemDouble);
    TW_OPERATION(FreeDouble);
    TW_OPERATION(CloseDoublePanel);
    TW_OPERATION(GiveUpAbility);
}

namespace {

constexpr float kCloseAfterToast = 0.3f;
constexpr int kInfoOrder = 901;

// Loads the table on first use if the data manager has none. Call this again rather than keep the
// reference, because reloadAbilityData replaces the pointer it comes from.
AbilityData& abilityData() {
    BXDataManager& data = BXDataManager::Instance();
    if (!data.AbilityData) data.AbilityData = tw::AbilityData::GetData();
    return *data.AbilityData;
}

void reloadAbilityData() {
    BXDataManager::Instance().AbilityData = tw::AbilityData::GetData();
}

const std::map<std::string, std::string, std::less<>>& iconOfLetter() {
    static const std::map<std::string, std::string, std::less<>> icons = {
        {"a", "buff07"}, {"b", "buff08"}, {"c", "buff21"}, {"d", "buff15"}, {"e", "buff16"}, {"f", "buff09"},
        {"g", "buff10"}, {"h", "buff19"}, {"i", "buff20"}, {"j", "buff17"}, {"k", "buff18"}, {"l", "buff05"},
        {"m", "buff06"}, {"n", "buff13"}, {"o", "buff14"}, {"p", "buff11"}, {"q", "buff12"}, {"r", "buff01"},
        {"s", "buff02"}, {"t", "buff03"}, {"u", "buff04"}, {"v", "buff23"}, {"w", "buff22"}};
    return icons;
}

}  // namespace

// An offer button

void AbilityItem::SetData(int id, const AbilityItemData& data) {
    // The id is the button's position in the layer's AbilityDatas, and a later tap indexes the
    // list with it.
    Id = id;
    if (Icon) Icon->setSprite(data.Icon);
    if (Name) Name->setText(data.GetName());
    if (Description) Description->setText(data.GetDescription());
    logInfo("success in id: {}", id);
}

void AbilityItem::GetAbilityButton() {
    EhTowerAbilityLayer* layer = AbilityLayer ? AbilityLayer.get() : nullptr;
    // The offer may have been taken or closed since the button was filled, and the id may lie
    // outside the present list, so both are checked before indexing.
    if (!layer || layer->taken() || Id < 0 || Id >= static_cast<int>(layer->AbilityDatas.size())) return;
    layer->SelectID = Id;
    const AbilityItemData& offered = *layer->AbilityDatas[static_cast<std::size_t>(Id)];
    const int odds = layer->DoubleOddsOverride >= 0 ? layer->DoubleOddsOverride : abilityData().DoubleOdds;
    // An override of 0 switches the double offer off, since a draw from 0 upwards is never below
    // 0, while -1 leaves the table's odds in force. A power that cannot be doubled uses no random
    // draw.
    if (offered.CanDouble && randomRange(0, 100) < odds) {
        layer->InitDoublePanel();
        return;
    }
    layer->GetAbility();
}

// The layer

EhTowerAbilityLayer::~EhTowerAbilityLayer() = default;

std::string EhTowerAbilityLayer::iconSpriteOf(const std::string& letter) {
    const auto found = iconOfLetter().find(letter);
    // An unknown letter gives an empty path, which GetIcon takes as a sign to leave the picture as
    // it is.
    return found == iconOfLetter().end() ? std::string() : "Sprites/AbilityIcon/" + found->second;
}

Ref<EhTowerAbilityLayer> EhTowerAbilityLayer::showing() {
    const Ref<EhTowerAbilityLayer> layer = scenes().findFirst<EhTowerAbilityLayer>(Search::All);
    return layer && layer->object().activeInHierarchy() ? layer : Ref<EhTowerAbilityLayer>();
}

void EhTowerAbilityLayer::wake() {
    reloadAbilityData();
    IsLongWait = true;
}

// Everything is reset before InitAbilityPanel, which fills the panel and starts the timer. The
// timer is made anew for each showing because closing disposes of the previous one.
void EhTowerAbilityLayer::onEnable() {
    reloadAbilityData();
    IsLongWait = true;
    SelectID = 0;
    _taken = false;
    if (HasAbilities) HasAbilities->setText("");
    Timer = std::make_unique<tw::Timer>();
    InitAbilityPanel();
}

void EhTowerAbilityLayer::onDisable() {
    if (Timer) Timer->Dispose();
    tellBattle();
}

int EhTowerAbilityLayer::GetWaitTime() const {
    return IsLongWait ? abilityData().LongWaitTime : abilityData().WaitTime;
}

// The length counts from 1, so the first held power goes to child 0 and the third to child 2.
// Powers beyond the last child are dropped without an icon.
void EhTowerAbilityLayer::GetIcon(int stringlength, const std::string& IconChar) {
    if (!HeldIcons) return;
    const std::vector<Ref<Object>> icons = HeldIcons->children();
    const int index = stringlength - 1;
    if (index < 0 || index >= static_cast<int>(icons.size())) return;
    const Ref<Object>& icon = icons[static_cast<std::size_t>(index)];
    const std::string sprite = iconSpriteOf(IconChar);
    if (const Ref<Image> image = icon->get<Image>(); image && !sprite.empty()) image->setSprite(sprite);
    icon->setActive(true);
}

AbilityItems EhTowerAbilityLayer::GetAbilityData() {
    return abilityData().GetAbilityData(kOfferSize, BXDataManager::Instance().playerData->oldGodUnlock());
}

void EhTowerAbilityLayer::InitAbilityPanel() {
    GDEPlayerData& player = *BXDataManager::Instance().playerData;
    // A save whose unlock panel was never opened still offers the first lists.
    if (player.oldGodUnlock() < kFirstUnlocked) player.oldGodUnlock(kFirstUnlocked);
    if (abilityDoublePanel) abilityDoublePanel->setActive(false);
    object().setActive(true);

    BXBattleManager* battle = currentAbilityBattle();
    static const AbilityItems kNone;
    const AbilityItems& held = battle ? battle->heroAbilities : kNone;
    if (HasAbilityLabel)
        HasAbilityLabel->setText(
            formatText(T("CurrentDivinePower"), fmt::format("{}/{}", held.size(), abilityData().GetAbilityNum())));

    std::string letters;
    if (HeldIcons)
        for (const Ref<Object>& icon : HeldIcons->children()) icon->setActive(false);
    for (const auto& power : held) {
        // The running length of the letters doubles as the icon slot, so each IconChar has to be a
        // single character; a longer one would skip a child.
        letters += power->IconChar;
        GetIcon(static_cast<int>(letters.size()), power->IconChar);
    }
    if (HasAbilities) HasAbilities->setText(letters);
    if (HeldNone) HeldNone->setActive(held.empty());

    AbilityDatas = GetAbilityData();
    logInfo("abilityData Count {}", AbilityDatas.size());
    for (std::size_t i = 0; i < AbilityItem.size(); ++i) {
        const Ref<tw::AbilityItem>& button = AbilityItem[i];
        if (!button) continue;
        const bool filled = i < AbilityDatas.size();
        // A button without a power would take one past the offer.
        button->object().setActive(filled);
        if (filled) button->SetData(static_cast<int>(i), *AbilityDatas[i]);
    }

    // The timer starts before the countdown text is drawn, because UpdateTime works from its
    // elapsed time.
    Timer->Start();
    if (GiveUpButtonTextWait) GiveUpButtonTextWait->setText(formatText(T("wait_sec"), GetWaitTime()));
    if (GiveUpButtonTextSkip) GiveUpButtonTextSkip->setText(T("skip_sec"));
    // Only auto battle gets a countdown; otherwise the offer stays until the player takes
    // something or gives up.
    if (BXBattleManager::isAutoBattle()) {
        UpdateTime();
        // The callbacks hold a Ref and test it, since the layer may be gone by the time the timer
        // fires.
        const Ref<EhTowerAbilityLayer> self(this);
        Timer->Every(TimeSpan::fromSeconds(1), [self] {
            if (self) self->UpdateTime();
        });
        Timer->After(TimeSpan::fromSeconds(GetWaitTime()), [self] {
            if (!self) return;
            self->IsLongWait = false;
            self->ClosePanel();
        });
        if (GiveUpButtonTextWait) GiveUpButtonTextWait->object().setActive(true);
        if (GiveUpButtonTextSkip) GiveUpButtonTextSkip->object().setActive(false);
    } else {
        ClearTimeText();
    }
    if (abilityPanel) abilityPanel->setActive(true);

    // The flag turns true once the introduction has been shown, so false marks a player who has
    // not seen it. InfoButton stops the timer, which means that a first offer in auto battle also
    // waits for the player.
    if (!player.IsFirstOldGod()) {
        InfoButton();
        player.IsFirstOldGod(true);
    }
}

// Opening the explanation ends the countdown for this offer: the label changes to the skip text
// and nothing here starts the timer again.
void EhTowerAbilityLayer::InfoButton() {
    ClearTimeText();
    if (Timer) Timer->Stop();
    const AbilityData& data = abilityData();
    WMPopoutController::CreatePopoutAlert(T("Tip"),
                                          formatText(T("divinePowerInfo"), data.StartLevel, data.IntervalLevel),
                                          kInfoOrder, true, PopoutWindowAlertType::ConfrimMessage, {});
}

void EhTowerAbilityLayer::ClearTimeText() {
    if (GiveUpButtonTextWait) GiveUpButtonTextWait->object().setActive(false);
    if (GiveUpButtonTextSkip) GiveUpButtonTextSkip->object().setActive(true);
}

void EhTowerAbilityLayer::UpdateTime() {
    if (!GiveUpButtonTextWait) return;
    const int elapsed = Timer ? static_cast<int>(Timer->Time().totalSeconds()) % 60 : 0;
    // With a wait of 10 seconds and 3 elapsed the label shows 7; a late tick at 12 shows 0 rather
    // than -2.
    const int left = std::max(0, GetWaitTime() - elapsed);
    // The label's number, wherever the language puts it, is the seconds left.
    static const std::regex kDigits("[0-9]+");
    GiveUpButtonTextWait->setText(std::regex_replace(formatText(T("wait_sec"), left), kDigits, std::to_string(left)));
}

void EhTowerAbilityLayer::InitDoublePanel() {
    if (_taken || SelectID < 0 || SelectID >= static_cast<int>(AbilityDatas.size())) return;
    if (abilityPanel) abilityPanel->setActive(false);
    // The countdown is stopped so that auto battle does not close the layer while the player
    // weighs the double offer.
    if (Timer) Timer->Stop();
    const AbilityData& data = abilityData();
    const int used = BXDataManager::Instance().settingData->DoubleAbilityTimes();
    // With 2 of 3 free doubles used the button shows "2/3"; at 3 used it disappears and the gem
    // price is the remaining way to double.
    if (FreeDoubleBtn) FreeDoubleBtn->setActive(used < data.FreeDouble);
    if (FreeDoubleBtnText)
        FreeDoubleBtnText->setText(formatText(T("DOUBLE"), fmt::format("{}/{}", used, data.FreeDouble)));
    const AbilityItemData& power = *AbilityDatas[static_cast<std::size_t>(SelectID)];
    if (EffectDescription) EffectDescription->setText(power.GetShortDescription(false));
    if (DoubleEffectDescription) DoubleEffectDescription->setText(power.GetShortDescription(true));
    if (DoubleGemText) DoubleGemText->setText(std::to_string(data.DoubleGem));
    if (abilityDoublePanel) abilityDoublePanel->setActive(true);
}

void EhTowerAbilityLayer::DoubleAbility() {
    if (_taken || SelectID < 0 || SelectID >= static_cast<int>(AbilityDatas.size())) return;
    // The flag has to be set before GetAbility, whose effect reads it while running.
    // CloseDoublePanel also reads it later to tell a doubled power from a declined double.
    AbilityDatas[static_cast<std::size_t>(SelectID)]->IsDouble = true;
    GetAbility();
}

void EhTowerAbilityLayer::GetAbility() {
    // One power for each offer: taps during the closing toast take nothing more.
    if (_taken || SelectID < 0 || SelectID >= static_cast<int>(AbilityDatas.size())) return;
    // Set before the effect runs, so that nothing the effect triggers can take a second power from
    // the same offer.
    _taken = true;
    if (BXBattleManager::isAutoBattle()) IsLongWait = true;
    const std::shared_ptr<AbilityItemData> power = AbilityDatas[static_cast<std::size_t>(SelectID)];
    // The battle's list shares ownership of the power, which keeps it alive for the raw pointer
    // handed to the effect below.
    if (BXBattleManager* battle = currentAbilityBattle()) battle->heroAbilities.push_back(power);
    if (power->Effect) {
        // The shared effect reads the doubled flag of the copy that was taken.
        power->Effect->AbilityItemData = power.get();
        power->Effect->GetEffect();
    }
    // The blessing lands on every knight standing, so the pick is seen and heard on the field.
    if (BXBattleManager* battle = currentAbilityBattle())
        for (const Ref<BXBattleUnit>& knight : battle->allHeroUnits)
            if (knight && !knight->isDead)
                WMEffectManager::Instance().playCommonEffectLocalBless(knight->object().worldPosition());
    // The message also starts the delayed closing, so a power taken without the double panel needs
    // no separate call to ClosePanel.
    ShowMsg(power->GetName());
}

void EhTowerAbilityLayer::GemDouble() {
    if (_taken) return;
    BXDataManager& data = BXDataManager::Instance();
    // The price is read once and captured by value, so the amount checked against the player's
    // gems is the amount charged.
    const int price = abilityData().DoubleGem;
    if (data.GetGem() < price) {
        WMPopoutController::CreatePopoutMessage(T("DiamondNotEnough"), kToastOrder);
        return;
    }
    const auto payAndGrant = [this, price] {
        BXDataManager::Instance().ChangeGem(-price);
        DoubleAbility();
    };
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (guard) {
        // When the guard returns false the method leaves the double panel open and the offer
        // untaken.
        if (!guard->commit(payAndGrant)) return;
    } else {
        payAndGrant();
    }
    CloseDoublePanel();
}

void EhTowerAbilityLayer::FreeDouble() {
    if (_taken) return;
    const GDESettingData& settings = *BXDataManager::Instance().settingData;
    if (settings.DoubleAbilityTimes() >= abilityData().FreeDouble) return;
    // This only requests the advert. The use is counted in FreeDoubleRewarded, so an advert that
    // could not be shown costs no free double.
    if (!EHAdsInit::Instance().request(AdsRewardType::DoubleAbility))
        WMPopoutController::CreatePopoutMessage(T("AdNotShown"), kToastOrder);
}

void EhTowerAbilityLayer::FreeDoubleRewarded() {
    // If the offer was taken or closed while the advert ran, no use is counted and nothing is
    // granted.
    if (_taken) return;
    GDESettingData& settings = *BXDataManager::Instance().settingData;
    settings.DoubleAbilityTimes(settings.DoubleAbilityTimes() + 1);
    DoubleAbility();
    CloseDoublePanel();
}

void EhTowerAbilityLayer::CloseDoublePanel() {
    if (abilityDoublePanel) abilityDoublePanel->setActive(false);
    const bool doubled = SelectID >= 0 && SelectID < static_cast<int>(AbilityDatas.size()) &&
                         AbilityDatas[static_cast<std::size_t>(SelectID)]->IsDouble;
    // Dismissing the double panel does not forfeit the power: it is taken undoubled. After a paid
    // or free double the power has already been granted and only the closing remains.
    if (!doubled) GetAbility();
    ClosePanel();
}

void EhTowerAbilityLayer::ShowMsg(std::string abilityName) {
    run(IEShowMsg(std::move(abilityName)));
}

Sequence EhTowerAbilityLayer::IEShowMsg(std::string abilityName) {
    WMPopoutController::CreatePopoutMessage(abilityName, kToastOrder);
    // The short wait lets the power's name appear before the layer goes away.
    co_await waitSeconds(kCloseAfterToast);
    ClosePanel();
}

void EhTowerAbilityLayer::GiveUpAbility() {
    ClosePanel();
}

void EhTowerAbilityLayer::ClosePanel() {
    // A closed offer takes nothing more, even from a tap already on its way.
    _taken = true;
    object().setActive(false);
    if (Timer) Timer->Dispose();
    tellBattle();
}

// The battle may hear of one closing more than once, because ClosePanel and onDisable both call
// this. The doomed test covers a layer that is disabled while the battle object itself is being
// destroyed.
void EhTowerAbilityLayer::tellBattle() {
    BXBattleManager* battle = currentAbilityBattle();
    if (battle && !battle->object().isDoomed()) battle->AbilityLayerClosed();
}

// Call this only when a true answer will be followed by showing the layer, because true also
// leaves the game paused. A false answer changes nothing in the game state.
bool EhTowerAbilityLayer::CheckShow() {
    BXBattleManager* battle = currentAbilityBattle();
    if (!battle) return false;
    const AbilityData& data = abilityData();
    BXGameManager& game = BXGameManager::Instance();
    BXDataManager& dm = BXDataManager::Instance();
    const GDEPlayerData& player = *dm.playerData;
    if (static_cast<int>(battle->heroAbilities.size()) >= data.GetAbilityNum()) return false;
    if (game.gameType != GameType::Normal) return false;
    // With an interval of 5, level 215 passes (15 % 5 is 0) and level 213 does not. The floor of 1
    // prevents a division by zero when the table's interval is 0, and lets every level pass.
    if ((game.currentLevel % 100) % std::max(1, data.IntervalLevel) != 0) return false;
    // A player who has not had the introduction skips the draw, but only if the table's odds are
    // exactly 100. Otherwise a draw of 0 means yes.
    const bool certain = !player.IsFirstOldGod() && data.Odds == 100;
    if (!certain && RandomEx::GetRandomValueFormList({0, 1}, "oldGod") != 0) return false;
    // Level 1234 needs a dimension of at least 12. With unlocked chapter 2 the limit is 2 * 500 +
    // 500, so 1499 may still offer and 1500 may not.
    if (dm.GetDimension() < game.currentLevel / 100 || game.currentLevel >= dm.getUnlockedChapter() * 500 + 500)
        return false;
    game.isGamePaused = true;
    return true;
}

}  // namespace tw
