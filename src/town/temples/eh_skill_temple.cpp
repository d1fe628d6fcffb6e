/*
 * Runs the skill temple panel: choosing a career redraws its tree from the saved levels, tapping a
 * temple fills the detail box, and buying there spends a currency, raises the level and saves. The
 * career held by the panel is the shared state; every temple copies it when redrawn, so the career
 * has to be selected before the tree is initialised. Prices, refusals and parent links come from
 * the temple rules, while levels and balances are read from the data manager.
 */
#include "town/temples/eh_skill_temple.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/improve/eh_replace_knight.h"
#include "state/record_store.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

using TempleType = temples::TempleType;

constexpr int kCareerTabs = 11;
constexpr float kBoughtSeconds = 0.35f;
constexpr float kOpenArrowAlpha = 1.0f;
constexpr float kClosedArrowAlpha = 150.0f / 255.0f;
constexpr char kGainColour[] = "<color=#68C26CFF>(";
constexpr char kGainEnd[] = ")</color>";

// Zero prints without a sign and a negative number brings its own minus, so only values from 1 up
// get the plus added.
std::string signedText(int value) {
    return value >= 1 ? "+" + std::to_string(value) : std::to_string(value);
}

// Takes one snapshot of a career's nine saved levels. The position in the array is the TempleType
// value, which is how the parent lookups index it.
std::array<int, temples::kNodes> levelsOf(CareerType career) {
    std::array<int, temples::kNodes> levels{};
    for (int kind = 0; kind < temples::kNodes; ++kind)
        levels[static_cast<std::size_t>(kind)] = dm().getTempleLevelByType(career, static_cast<TempleType>(kind));
    return levels;
}

// An arrow is opaque once the parent it comes from has reached level 5, and at 150/255, about
// 0.59, below that. A temple may have no arrow, hence the null check.
void tintArrow(const Ref<Image>& arrow, int parentLevel) {
    if (!arrow) return;
    arrow->color = Color{1, 1, 1, parentLevel >= temples::kOpensChildrenAt ? kOpenArrowAlpha : kClosedArrowAlpha};
}

// The stat temples' names and description formats, Dodge to MgDmg.
constexpr std::array<const char*, 6> kStatNames{"C7Knight19", "C7Knight20", "C7Knight21",
                                                "C7Knight22", "C7Knight23", "C7Knight24"};

// Here `bonus` is the total so far, not the gain of one level: a temple giving 2 per level passes
// 6 at level 3. MgDmg takes the default branch.
std::string statDescription(TempleType type, int bonus) {
    switch (type) {
        // The shared stat lines take a base, a gain and a tail; only the gain is the temple's.
        case TempleType::Dodge: return T("dodge_DES", "", bonus, "");
        case TempleType::CriDmg: return T("criDamage_DES", "", bonus, "");
        case TempleType::Cri: return T("cri_DES", "", bonus, "");
        case TempleType::Hp: return T("C7Knight25", bonus);
        case TempleType::Str: return T("C7Knight27", bonus);
        default: return T("C7Knight26", bonus);
    }
}

}  // namespace

// In these three declarations, the optional fields are the ones the code tests for null before
// use. The others are used unchecked, so a field moved to optional needs a guard at each use.
TW_COMPONENT(EHSingleTemple) {
    TW_FIELD(iconImg);
    TW_FIELD(lockImg);
    TW_OPTIONAL(levelText);
    TW_FIELD(skillSps);
    TW_FIELD(templeDetail);
    TW_FIELD(skillTemple);
    TW_OPTIONAL(arrow1);
    TW_OPTIONAL(arrow2);
    TW_OPERATION(BtnTapped);
}

TW_COMPONENT(EHTempleDetail) {
    TW_FIELD(skillTemple);
    TW_OPTIONAL(itemImg);
    TW_OPTIONAL(flashImg);
    TW_FIELD(levelText);
    TW_FIELD(buyPriceText);
    TW_FIELD(buyBtn);
    TW_FIELD(coinTypeImg);
    TW_FIELD(coinsSps);
    TW_FIELD(itemName);
    TW_FIELD(itemDes);
    TW_FIELD(itemNextDes);
    TW_FIELD(UpgradeHintText);
    TW_FIELD(selectedAnim);
    TW_OPERATION(upgradeBtnTapped);
}

TW_COMPONENT(EHSkillTemple) {
    TW_FIELD(temples);
    TW_FIELD(careerItems);
    TW_FIELD(skillIconSps);
    TW_FIELD(templeDetail);
    TW_OPTIONAL(elfStoneText);
    TW_OPTIONAL(crystalText);
    TW_OPERATION(initTemple);
    TW_OPERATION(selectCareer);
    TW_OPERATION(showCareer);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(infoBtnTapped);
}

// --- one temple ---

int EHSingleTemple::getSkillIndexByCareer(int i) const {
    // Counts from the first skill temple, so `i` runs from 0 to 2 for the career's three skills.
    return temples::skillIndex(careerType, static_cast<TempleType>(static_cast<int>(TempleType::Skill1) + i));
}

int EHSingleTemple::level() const {
    return dm().getTempleLevelByType(careerType, templeType);
}

// The panel must have set this temple's type first. The career is copied before anything else
// because the icon, the levels and the lock all depend on it.
void EHSingleTemple::initTemple() {
    careerType = skillTemple->careerType;
    // The six stat temples come before Skill1 in the enum, so one comparison tells the two kinds
    // apart. Skill icons come from the panel's shared list by skill index, stat icons from this
    // temple's own list by type; an index past the end keeps the present icon.
    if (templeType >= TempleType::Skill1) {
        skillIndex = temples::skillIndex(careerType, templeType);
        const std::vector<Sprite>& icons = skillTemple->skillIconSps;
        if (static_cast<std::size_t>(skillIndex) < icons.size())
            iconImg->setSprite(icons[static_cast<std::size_t>(skillIndex)]);
    } else if (static_cast<std::size_t>(templeType) < skillSps.size()) {
        iconImg->setSprite(skillSps[static_cast<std::size_t>(templeType)]);
    }
    const std::array<int, temples::kNodes> levels = levelsOf(careerType);
    const auto [first, second] = temples::parents(templeType);
    reqType1 = first;
    reqType2 = second;
    // NONE is no index into the levels, so a missing parent is recorded as level 0 without a
    // lookup.
    reqLevel1 = first == TempleType::NONE ? 0 : levels[static_cast<std::size_t>(first)];
    reqLevel2 = second == TempleType::NONE ? 0 : levels[static_cast<std::size_t>(second)];
    if (first != TempleType::NONE) tintArrow(arrow1, reqLevel1);
    if (second != TempleType::NONE) tintArrow(arrow2, reqLevel2);
    enable = temples::isOpen(templeType, levels);
    lockImg->setActive(!enable);
    if (levelText) levelText->setText(T("LV.") + std::to_string(levels[static_cast<std::size_t>(templeType)]));
}

void EHSingleTemple::BtnTapped() {
    // A closed temple gives the hint but still opens its details, with the buy button hidden.
    if (!enable) toast(T("C7Knight33"));
    // The detail box returns at once when it has no temple, so the temple is handed over before
    // the box is drawn.
    templeDetail->templeItem = Ref<EHSingleTemple>(*this);
    templeDetail->showTempleDetail(enable);
}

// --- the detail ---

std::string EHTempleDetail::getSkilltypeDes(int skill) {
    return T(temples::isPercentSkill(skill) ? "C7Knight31" : "C7Knight32");
}

// Redraws the whole box from the chosen temple and keeps the level it showed in `currlevel`, which
// the buy button checks first.
void EHTempleDetail::showTempleDetail(bool enableBuy) {
    if (!templeItem) return;
    EHSingleTemple& item = *templeItem;
    buyBtn->setActive(enableBuy);
    selectedAnim->setLocalPosition(item.object().localPosition());
    currlevel = item.level();
    maxlevel = temples::kMaxLevel;
    levelText->setText(T("LV.") + std::to_string(currlevel));
    buyPrice = temples::price(currlevel);
    // Same boundary as the currency rule: level 4 still shows the elf stone (4 > 4 fails), level 5
    // the crystal.
    coinTypeImg->setSprite(coinsSps[currlevel > temples::kCrystalFromLevel - 1 ? 1 : 0]);
    buyPriceText->setText(std::to_string(buyPrice));
    // Comes after the caller's choice and overrides it, so a temple at the top level offers no
    // purchase even when it is open.
    if (currlevel >= maxlevel) buyBtn->setActive(false);
    if (itemImg) itemImg->setSprite(item.iconImg->sprite());

    const TempleType type = item.templeType;
    const CareerType career = item.careerType;
    if (type < TempleType::Skill1) {
        const int perLevel = dm().propBuffs.at(type);
        itemName->setText(T(kStatNames[static_cast<std::size_t>(type)]));
        itemDes->setText(statDescription(type, perLevel * currlevel));
        itemNextDes->setText(T("C7Knight28", signedText(perLevel)));
    } else {
        const int skill = item.skillIndex;
        const int base = dm().skillOriginBuffs.at(career).at(type);
        const int step = dm().skillBuffs.at(career).at(type);
        itemName->setText(T(fmt::format("Skill_Name_{}", skill)) + getSkilltypeDes(skill));
        // At level 0 the base stands alone. Above that the total is followed by the gain in green:
        // base 20, step 3 and level 4 read 32 (+12).
        const std::string value = currlevel == 0 ? std::to_string(base)
                                                 : std::to_string(base + currlevel * step) + kGainColour +
                                                       signedText(currlevel * step) + kGainEnd;
        itemDes->setText(T(fmt::format("Skill_DES_{}", skill), value));
        itemNextDes->setText(T("C7Knight29", signedText(step)));
    }
    UpgradeHintText->setText(T("C7Knight30"));
}

// The first check uses the level on display, so a refusal can be explained by a toast. The
// purchase itself repeats the check on live data.
void EHTempleDetail::upgradeBtnTapped() {
    if (!templeItem) return;
    const CareerType career = templeItem->careerType;
    switch (
        temples::refusal(dm().checkCareerUnlocked(career), currlevel, dm().getElfStoneNum(), dm().getCrystalNum())) {
        case temples::Refusal::CareerClosed: toast(T("unlockCareer")); return;
        case temples::Refusal::MaxLevel: toast(T("MAX")); return;
        case temples::Refusal::ElfStonesShort: toast(T("ElfStoneNotEnough")); return;
        case temples::Refusal::CrystalsShort: toast(T("C7StatueText10")); return;
        case temples::Refusal::None: break;
    }
    // Without a guard on the panel the purchase runs at once. With one, the guard receives the
    // purchase and a short wait; the lambda holds a bare `this`, so the box must still exist when
    // it runs.
    const Ref<CommitGuard> guard = skillTemple->object().get<CommitGuard>();
    if (!guard) {
        buy();
        return;
    }
    Sequence shown = IEBought();
    guard->commit([this] { buy(); }, std::move(shown));
}

// Needs a chosen temple. A refusal here returns false with nothing spent, raised or shown.
bool EHTempleDetail::buy() {
    EHSingleTemple& item = *templeItem;
    // The level is read again: the shown one may be stale.
    const int level = item.level();
    if (temples::refusal(dm().checkCareerUnlocked(item.careerType), level, dm().getElfStoneNum(),
                         dm().getCrystalNum()) != temples::Refusal::None)
        return false;
    // Currency and price follow the level just read, not the stored `buyPrice`: going up from
    // level 4 costs 800000 elf stones, from level 5 it costs 50 crystals.
    if (temples::currency(level) == temples::Currency::ElfStone)
        dm().subElfStoneNum(Number(temples::price(level)));
    else
        dm().subCrystalNum(Number(temples::price(level)));
    dm().addTempleLevelByType(item.careerType, item.templeType);
    // Paid and raised: on disk together, before anything is shown.
    GDEDataManager::Save();
    toast(T("UpgradeSuccess"));
    // The whole tree is redrawn, since a temple going from 4 to 5 can open its children, and the
    // balances are refreshed with it. The detail box follows, reading the new level again.
    skillTemple->initTemple();
    showTempleDetail(true);
    if (flashImg) UIEffectManager::Instance().showUpgradeEffect(flashImg);
    return true;
}

Sequence EHTempleDetail::IEBought() {
    co_await waitSeconds(kBoughtSeconds);
}

// --- the panel ---

void EHSkillTemple::initTemple() {
    for (std::size_t i = 0; i < temples.size(); ++i) {
        if (!temples[i]) continue;
        // A temple's place in the list decides its type, so the list must follow the TempleType
        // order. The type is set first because the temple's own setup reads it.
        temples[i]->templeType = static_cast<TempleType>(i);
        temples[i]->initTemple();
    }
    for (std::size_t i = 0; i < careerItems.size(); ++i) {
        if (!careerItems[i]) continue;
        careerItems[i]->career = static_cast<int>(i);
        careerItems[i]->initCareer();
    }
    refreshBalances();
}

void EHSkillTemple::refreshBalances() {
    if (elfStoneText) elfStoneText->setText(displayText(dm().getElfStoneNum()));
    if (crystalText) crystalText->setText(displayText(dm().getCrystalNum()));
}

// Marks the tab and stores the career but leaves the tree as it was; the temples need initialising
// afterwards. An index outside 0 to 10 changes nothing.
void EHSkillTemple::selectCareer(int career) {
    if (career < 0 || career >= kCareerTabs) return;
    careerType = static_cast<CareerType>(career);
    for (std::size_t i = 0; i < careerItems.size(); ++i) {
        if (!careerItems[i]) continue;
        if (static_cast<int>(i) == career)
            careerItems[i]->initSelectState();
        else
            careerItems[i]->initUnSelectState();
    }
}

void EHSkillTemple::showCareer(int career) {
    selectCareer(career);
    initTemple();
    // The first temple has no parents and is therefore open, so showing it this way brings up no
    // locked hint.
    if (!temples.empty() && temples.front()) temples.front()->BtnTapped();
}

void EHSkillTemple::open(int career) {
    // The scale is set back to 1 before the fade-in starts, and the career's tree is filled in
    // last.
    object().setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(object()));
    showCareer(career);
}

void EHSkillTemple::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

void EHSkillTemple::infoBtnTapped() {
    BXGameManager::createHintPopout(T("InfoSkillHint"), "Windows/PopoutHintSkill");
}

}  // namespace tw
