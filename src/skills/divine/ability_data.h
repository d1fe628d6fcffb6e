#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tw {

class AbilityItemData;

/// The languages a power carries its own texts in.
enum class Lang { Chinese_Simplified = 0, Chinese_Traditional = 1, English = 2 };

/// What taking a divine power does to the battle. One effect object serves every copy of its power in the offers; its
/// back reference names the copy offered last, whose doubled flag it reads.
class AbilityEffectBase {
public:
    virtual ~AbilityEffectBase() = default;

    tw::AbilityItemData* AbilityItemData = nullptr;
    std::vector<int> EffectValues;

    virtual void GetEffect() = 0;
    virtual std::string GetShortDescription(const std::string& str, bool isDouble);
    virtual std::string GetDescription(const std::string& str);

    static std::string NumColor(const std::string& text);

protected:
    int value() const { return EffectValues.empty() ? 0 : EffectValues.front(); }
    /// 2 while the power that owns this effect was doubled.
    int doubling() const;
};

/// Makes the effect of the class named in the table; none for an unknown name.
std::shared_ptr<AbilityEffectBase> makeAbilityEffect(const std::string& className);

/// One divine power. Offers hold copies that share the texts and the effect of the table's power.
class AbilityItemData {
public:
    using Texts = std::shared_ptr<std::map<Lang, std::string>>;

    AbilityItemData();

    std::string Icon;
    int Weight = 0;
    std::string IconChar;
    bool CanDouble = false;
    std::string analyticsId;
    bool IsDouble = false;
    Texts Name;
    Texts Description;
    Texts ShortDescription;
    std::shared_ptr<AbilityEffectBase> Effect;

    static Lang GetLang(std::string_view langStr);
    std::string GetName() const;
    std::string GetDescription() const;
    std::string GetShortDescription(bool isDouble) const;
    /// A copy for an offer; the effect now reads this copy's doubled flag.
    std::shared_ptr<AbilityItemData> Clone() const;

private:
    static std::string textOf(const Texts& texts);
};

using AbilityItems = std::vector<std::shared_ptr<AbilityItemData>>;

/// The tuning of the divine powers and the powers themselves, in lists that are unlocked one after another.
class AbilityData {
public:
    int DoubleOdds = 0;
    int Odds = 0;
    int IntervalLevel = 1;
    int MaxAbilityNum = 0;
    int StartLevel = 1;
    int WaitTime = 0;
    int LongWaitTime = 0;
    int DoubleGem = 0;
    int FreeDouble = 0;
    AbilityItems _abilityItemDates;
    std::vector<AbilityItems> abilityItems;

    static constexpr char kAsset[] = "Data/AbilityData.json";

    /// Reads the shipped table; an unreadable one gives no powers.
    static std::shared_ptr<AbilityData> GetData();
    static std::shared_ptr<AbilityData> FromText(const std::string& json);

    /// Up to `num` different powers from the first `max` lists (no more lists than there are), each likelier by its
    /// weight, as copies.
    AbilityItems GetAbilityData(int num, int max);
    /// How many powers may be held at the player's kingdom level.
    int GetAbilityNum() const;
    static int abilityNumAt(int kingdomLv, int startLevel, int maxAbilityNum);
};

}  // namespace tw
