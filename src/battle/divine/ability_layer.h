#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "skills/divine/ability_data.h"

namespace tw {

class Button;
class EhTowerAbilityLayer;
class Image;
class Text;
class Timer;

/// One offered power's button: its picture, name and what it does.
class AbilityItem : public Component {
public:
    Ref<EhTowerAbilityLayer> AbilityLayer;
    int Id = 0;
    Ref<Image> Icon;
    Ref<Text> Name;
    Ref<Text> Description;
    Ref<Image> BgLight;

    void SetData(int id, const AbilityItemData& data);
    /// A tap: takes the power, or for a power that may be doubled sometimes offers to double it first.
    void GetAbilityButton();
};

/// The battle's offer of divine powers between waves: the powers held, three drawn by weight, the double offer (free a
/// few times a day through an advert, or for gems) and, in auto battle, a countdown that closes it with nothing taken.
/// Each offer gives at most one power however often it is tapped.
class EhTowerAbilityLayer : public Component {
public:
    AbilityItems AbilityDatas;
    Ref<Object> abilityDoublePanel;
    std::vector<Ref<tw::AbilityItem>> AbilityItem;
    Ref<Object> abilityPanel;
    Ref<Text> DoubleEffectDescription;
    Ref<Text> DoubleGemText;
    Ref<Text> EffectDescription;
    Ref<Object> FreeDoubleBtn;
    Ref<Text> FreeDoubleBtnText;
    Ref<Text> GiveUpButtonTextSkip;
    Ref<Text> GiveUpButtonTextWait;
    Ref<Text> HasAbilities;
    Ref<Text> HasAbilityLabel;
    /// The held powers' small icons, one child each.
    Ref<Object> HeldIcons;
    /// The line that fills the held strip while no power is held yet.
    Ref<Object> HeldNone;
    bool IsLongWait = true;
    int SelectID = 0;
    /// The chance of the double offer in percent, in place of the table's when 0 or more: scripted plays fix it.
    int DoubleOddsOverride = -1;
    std::unique_ptr<tw::Timer> Timer;

    ~EhTowerAbilityLayer() override;

    static constexpr int kOfferSize = 3;
    static constexpr int kToastOrder = 901;
    /// The lists unlocked in a save whose unlock panel was never opened.
    static constexpr int kFirstUnlocked = 3;

    void InitAbilityPanel();
    int GetWaitTime() const;
    void GetIcon(int stringlength, const std::string& IconChar);
    AbilityItems GetAbilityData();
    void InfoButton();
    void ClearTimeText();
    void InitDoublePanel();
    void UpdateTime();
    void DoubleAbility();
    void GetAbility();
    void GemDouble();
    /// The free double: an advert pays for it.
    void FreeDouble();
    /// The advert for the free double was watched.
    void FreeDoubleRewarded();
    void CloseDoublePanel();
    void ShowMsg(std::string abilityName);
    void GiveUpAbility();
    void ClosePanel();
    /// Whether an offer is due after the wave just won; pauses the battle when it is.
    static bool CheckShow();
    /// The layer on show, if any.
    static Ref<EhTowerAbilityLayer> showing();
    /// Whether this offer's power was taken.
    bool taken() const { return _taken; }

    static std::string iconSpriteOf(const std::string& letter);

private:
    void wake() override;
    void onEnable() override;
    void onDisable() override;
    Sequence IEShowMsg(std::string abilityName);
    void tellBattle();
    bool _taken = false;
};

}  // namespace tw
