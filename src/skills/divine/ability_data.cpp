/*
 * Loads the table of divine powers from JSON, draws weighted offers from it and builds the texts
 * shown for a power. Loading turns each entry into a power with an effect object chosen by name; a
 * draw then pools the unlocked lists, samples them and hands out clones. Clones share texts and
 * effect with the table's entry, and the effect points back at the newest clone to learn whether
 * it was doubled. Missing or unreadable data leads to an empty table or to default values, with a
 * log line where the table itself cannot be used.
 */
#include "skills/divine/ability_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/helpers/random_ex.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/resources/resources.h"
#include "platform/log.h"
#include "state/records/player.h"

namespace tw {

namespace {

constexpr char kNumColorOpen[] = "<color=#ffcd1e>";
constexpr char kNumColorClose[] = "</color>";

// Every language gets an entry up front, empty if need be, so a lookup finds its key even when the
// table lacks a translation. A null node gives three empty texts, which is what the constructor
// relies on.
AbilityItemData::Texts textsOf(const nlohmann::json& node) {
    AbilityItemData::Texts texts = std::make_shared<std::map<Lang, std::string>>();
    (*texts)[Lang::English] = "";
    (*texts)[Lang::Chinese_Simplified] = "";
    (*texts)[Lang::Chinese_Traditional] = "";
    if (!node.is_object()) return texts;
    const auto put = [&](const char* name, Lang lang) {
        if (node.contains(name) && node[name].is_string()) (*texts)[lang] = node[name].get<std::string>();
    };
    put("English", Lang::English);
    put("Chinese_Simplified", Lang::Chinese_Simplified);
    put("Chinese_Traditional", Lang::Chinese_Traditional);
    return texts;
}

}  // namespace

// Effects

int AbilityEffectBase::doubling() const {
    // The flag is read when the effect is applied, through the back reference, so it counts even
    // if the power was doubled after it was cloned. An effect that belongs to no power counts as
    // single.
    return AbilityItemData && AbilityItemData->IsDouble ? 2 : 1;
}

std::string AbilityEffectBase::NumColor(const std::string& text) {
    return kNumColorOpen + text + kNumColorClose;
}

std::string AbilityEffectBase::GetShortDescription(const std::string& str, bool isDouble) {
    // The doubling follows the argument, not the power's own flag, so a caller can show either
    // figure: a value of 15 reads 15 or 30.
    return formatTexts(str, {NumColor(std::to_string(isDouble ? value() * 2 : value()))});
}

std::string AbilityEffectBase::GetDescription(const std::string& str) {
    return formatTexts(str, {NumColor(std::to_string(value()))});
}

// A power

AbilityItemData::AbilityItemData()
    : Name(textsOf(nullptr)), Description(textsOf(nullptr)), ShortDescription(textsOf(nullptr)) {}

Lang AbilityItemData::GetLang(std::string_view langStr) {
    if (langStr == kChineseSimplified) return Lang::Chinese_Simplified;
    if (langStr == kChineseTraditional) return Lang::Chinese_Traditional;
    // Any code other than the two Chinese ones falls back to English.
    return Lang::English;
}

std::string AbilityItemData::textOf(const Texts& texts) {
    if (!texts) return {};
    const auto found = texts->find(GetLang(currentLanguage()));
    return found == texts->end() ? std::string() : found->second;
}

std::string AbilityItemData::GetName() const {
    return textOf(Name);
}

std::string AbilityItemData::GetDescription() const {
    // Without an effect there is no number to put in, so the text is returned with its placeholder
    // unfilled.
    return Effect ? Effect->GetDescription(textOf(Description)) : textOf(Description);
}

std::string AbilityItemData::GetShortDescription(bool isDouble) const {
    return Effect ? Effect->GetShortDescription(textOf(ShortDescription), isDouble) : textOf(ShortDescription);
}

std::shared_ptr<AbilityItemData> AbilityItemData::Clone() const {
    auto copy = std::make_shared<AbilityItemData>();
    copy->Icon = Icon;
    copy->Description = Description;
    copy->Name = Name;
    copy->ShortDescription = ShortDescription;
    // Only the pointer is copied, so the clone and the table's power run the same effect object. A
    // change to its EffectValues would show in both.
    copy->Effect = Effect;
    copy->IconChar = IconChar;
    copy->Weight = Weight;
    copy->CanDouble = CanDouble;
    copy->IsDouble = IsDouble;
    copy->analyticsId = analyticsId;
    // From here on the effect reads the doubled flag of this clone; setting the flag on an earlier
    // one no longer influences it. The reference is a plain pointer and does not keep the clone
    // alive.
    if (Effect) Effect->AbilityItemData = copy.get();
    return copy;
}

// The table

std::shared_ptr<AbilityData> AbilityData::GetData() {
    const std::optional<std::string> text = readAsset(kAsset);
    if (!text) {
        logError("no divine powers: {} is missing", kAsset);
        return std::make_shared<AbilityData>();
    }
    return FromText(*text);
}

std::shared_ptr<AbilityData> AbilityData::FromText(const std::string& json) {
    auto data = std::make_shared<AbilityData>();
    // With exceptions turned off, broken JSON gives a discarded value. That is not an object
    // either, so the one test below covers both malformed text and a wrong top level.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) {
        logError("no divine powers: the table is not readable");
        return data;
    }
    // Only integers are accepted; a missing entry, a string or a value such as 2.5 gives the
    // fallback.
    const auto number = [&](const char* name, int fallback) {
        return root.contains(name) && root[name].is_number_integer() ? root[name].get<int>() : fallback;
    };
    data->DoubleOdds = number("DoubleOdds", 0);
    data->Odds = number("Odds", 0);
    // Never below 1, even if the table says 0 or less.
    data->IntervalLevel = std::max(1, number("IntervalLevel", 1));
    data->MaxAbilityNum = number("MaxAbilityNum", 0);
    data->StartLevel = number("StartLevel", 1);
    data->WaitTime = number("WaitTime", 0);
    data->LongWaitTime = number("LongWaitTime", 0);
    data->DoubleGem = number("DoubleGem", 0);
    data->FreeDouble = number("FreeDouble", 0);
    // The tuning numbers read so far are kept even when there are no powers to load.
    if (!root.contains("abilityItems") || !root["abilityItems"].is_array()) return data;
    for (const nlohmann::json& list : root["abilityItems"]) {
        AbilityItems items;
        // An entry that is not an array still adds an empty list below. Dropping it would shift
        // the later lists and change which powers an unlock count opens.
        if (list.is_array()) {
            for (const nlohmann::json& node : list) {
                auto item = std::make_shared<AbilityItemData>();
                item->Icon = node.value("Icon", "");
                item->Weight = node.value("Weight", 0);
                item->IconChar = node.value("IconChar", "");
                item->CanDouble = node.value("CanDouble", false);
                item->IsDouble = node.value("IsDouble", false);
                item->analyticsId = node.value("Id", "");
                item->Name = textsOf(node.value("Name", nlohmann::json()));
                item->Description = textsOf(node.value("Description", nlohmann::json()));
                item->ShortDescription = textsOf(node.value("ShortDescription", nlohmann::json()));
                item->Effect = makeAbilityEffect(node.value("Effect", ""));
                if (item->Effect && node.contains("EffectValues") && node["EffectValues"].is_array())
                    for (const nlohmann::json& v : node["EffectValues"])
                        if (v.is_number_integer()) item->Effect->EffectValues.push_back(v.get<int>());
                // The power is kept all the same: it can be drawn and shows its plain text, and
                // the log names it by its id.
                if (!item->Effect) logError("divine power {} has no known effect", item->analyticsId);
                items.push_back(std::move(item));
            }
        }
        data->abilityItems.push_back(std::move(items));
    }
    return data;
}

AbilityItems AbilityData::GetAbilityData(int num, int max) {
    // The pool is a member and outlives the call, so it is emptied first; otherwise powers from an
    // earlier draw would be in it twice.
    _abilityItemDates.clear();
    logInfo("abilityItems num {}", abilityItems.size());
    logInfo("set num {}, set max {}", num, max);
    // An unlock count past the table's lists draws from all of them, never beyond.
    const int lists = std::clamp(max, 0, static_cast<int>(abilityItems.size()));
    for (int i = 0; i < lists; ++i)
        for (const auto& item : abilityItems[static_cast<std::size_t>(i)])
            if (item) _abilityItemDates.push_back(item);
    logInfo("abilityItemData num {}", _abilityItemDates.size());
    std::vector<WeightSample<std::shared_ptr<AbilityItemData>>> samples;
    for (const auto& item : _abilityItemDates) samples.push_back({item, static_cast<float>(item->Weight)});
    AbilityItems drawn = RandomEx::RandomSample(samples, num);
    // Each drawn entry is replaced by a clone, so doubling an offer leaves the table's own power
    // untouched for later draws.
    for (auto& item : drawn) item = item->Clone();
    logInfo("clone num {}", drawn.size());
    return drawn;
}

// The level counts from 0, hence the + 1. With a start level of 3 and a maximum of 10, level 1
// gives 0 and level 2 gives 1. The test for the maximum compares the level, not the resulting
// count: from level 9 on, the answer is 10.
int AbilityData::abilityNumAt(int kingdomLv, int startLevel, int maxAbilityNum) {
    if (kingdomLv + 1 < startLevel) return 0;
    if (kingdomLv + 1 < maxAbilityNum) return kingdomLv - startLevel + 2;
    return maxAbilityNum;
}

int AbilityData::GetAbilityNum() const {
    const auto& player = BXDataManager::Instance().playerData;
    // Without a player record the level is taken as 0.
    return abilityNumAt(player ? player->kingdomLv() : 0, StartLevel, MaxAbilityNum);
}

}  // namespace tw
