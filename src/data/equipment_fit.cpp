/*
 * Decides which careers can use which equipment types, filters unequipped pieces by that, words it
 * for the player, and turns one piece of a stack into the next upgrade level. The rule tables hold
 * one career mask per type number; the check methods read them, and the bag filters go through
 * those checks. The texts come from tables of their own, so changing a mask does not change what
 * the player reads. Templates carry the shared work for armour, handhelds and stones, with
 * EquipmentKind supplying the list, the type field and the store call.
 */
#include "data/equipment_fit.h"

#include <initializer_list>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/area_access.h"
#include "data/equipment_kinds.h"
#include "data/equipment_views.h"

namespace tw {
namespace {

using C = CareerType;

/// Careers as bits; `kEveryCareer` holds every career value, Shield and NONE too.
constexpr unsigned bit(C career) {
    // A career of value 3 becomes 8, the fourth bit. The value must stay below 32, the width of
    // the mask.
    return 1u << static_cast<unsigned>(career);
}
constexpr unsigned careers(std::initializer_list<C> list) {
    unsigned bits = 0;
    for (const C career : list) bits |= bit(career);
    return bits;
}
// All bits are set, so a career added to the enum later passes these rows without an edit.
constexpr unsigned kEveryCareer = ~0u;

// The row number is the armour type, so the order of the rows is part of the rule.
constexpr unsigned kArmorFit[] = {
    kEveryCareer,
    careers({C::Soldier, C::Paladin, C::Angel, C::Pugilist}),
    careers({C::Archer, C::Thief, C::Angel, C::Assassin, C::Pugilist}),
};
// Stones have their own rows, apart from the armour's: type 2 here leaves out the Pugilist, whom
// armour type 2 admits.
constexpr unsigned kStoneFit[] = {
    kEveryCareer,
    careers({C::Soldier, C::Paladin, C::Angel, C::Pugilist}),
    careers({C::Archer, C::Thief, C::Angel, C::Assassin}),
};
// Nine rows, for types 0 to 8. A further type fits nobody until it gets a row, as fits refuses
// numbers past the end.
constexpr unsigned kHandheldFit[] = {
    careers({C::Soldier, C::Paladin, C::Thief, C::Angel}),  // sword
    careers({C::Soldier, C::Paladin, C::Tramp}),            // axe
    careers({C::Mage, C::Priest, C::Elf, C::Angel}),        // wand
    careers({C::Mage, C::Priest, C::Archer}),               // bow
    careers({C::Archer, C::Tramp, C::Elf}),                 // crossbow
    kEveryCareer,                                           // shield
    careers({C::Mage, C::Priest, C::Angel}),                // magic ball
    careers({C::Soldier, C::Paladin, C::Thief}),            // scythe
    careers({C::Soldier, C::Thief, C::Tramp}),              // hammer
};

// The row count N is deduced from the table, so the range test follows when a row is added.
template <std::size_t N>
bool fits(const unsigned (&rules)[N], int type, C career) {
    if (type < 0 || type >= static_cast<int>(N)) return false;
    const auto value = static_cast<unsigned>(career);
    // Shifting by 32 or more is undefined, so the value is tested first. A negative career turns
    // into a huge unsigned number and is refused too, even by a row that takes every career.
    return value < 32 && (rules[type] & (1u << value)) != 0;
}

using Names = std::vector<const char*>;
// These are translation keys, looked up when a text is built; the row number is again the type.
const std::vector<Names> kArmorTexts = {{"ALL_CAREER"}, {"Soldier", "Paladin", "Angel"}, {"Archer", "Theft", "Angel"}};
const std::vector<Names> kStoneTexts = {
    {"ALL_CAREER"}, {"Soldier", "Paladin", "Angel", "Pugilist"}, {"Archer", "Theft", "Angel", "Asssasin"}};
const std::vector<Names> kHandheldTexts = {
    {"Soldier", "Paladin", "Angel", "Thief"},
    {"Soldier", "Paladin", "Human"},
    {"Mage", "Priest", "Elf", "Angel"},
    {"Archer", "Mage", "Angel"},
    {"Archer", "Elf", "Human"},
    {"ALL_CAREER"},
    {"Mage", "Priest", "Angel"},
    {"Soldier", "Paladin", "Thief"},
    {"Human", "Soldier", "Thief"},
};

// A type outside the table takes the caller's fallback: the key "NONE" for handhelds, an empty
// list for armour and stones, which leaves the joined part empty.
std::string fitText(const std::vector<Names>& texts, int type, Names otherwise) {
    const Names& names = type >= 0 && type < static_cast<int>(texts.size()) ? texts[type] : otherwise;
    std::string joined;
    // The space goes before each name but the first, so names A and B give "A B" with nothing to
    // trim.
    for (const char* key : names) joined += (joined.empty() ? "" : " ") + BXGameManager::T(key);
    return labelled(BXGameManager::T("SUIT_CAREER"), joined);
}

// Moves one piece from the stack with this id and upgrade level to the next level. From 3 pieces
// at level 1, 2 stay and one is added at level 2. Both id and level must match, since the same
// item can lie in several stacks that differ only in upgrade level.
template <class Stack>
void upgradeOnePiece(int id, int originUpLv) {
    using Kind = EquipmentKind<Stack>;
    GDEPlayerData& player = area::player();
    SavedList<RecordRef<Stack>>& stacks = (player.*Kind::stacks)();
    const auto stack = std::find_if(stacks.begin(), stacks.end(), [&](const RecordRef<Stack>& entry) {
        return entry->id() == id && entry->upLv() == originUpLv;
    });
    // Only pieces taken from the bag are upgraded; without a stack there is no level or type to give the new one.
    if (stack == stacks.end()) return;
    // Level and type are copied now because the stack may be erased below, after which the
    // iterator can no longer be read.
    const int level = (*stack)->lv();
    const int type = ((**stack).*Kind::type)();
    if ((*stack)->num() > 1) {
        (*stack)->num.add(-1);
    } else {
        // The last piece takes its stack with it, so no stack of 0 stays behind, and the shortened
        // list is stored before the new piece is added.
        stacks.erase(stack);
        Kind::store(player);
    }
    BXDataManager& manager = area::manager();
    // The branches are chosen at compile time, so each stack type compiles only its own add call.
    // The piece keeps its id, level and type; only the upgrade level rises by one.
    if constexpr (std::is_same_v<Stack, GDEArmorData>) manager.addArmor(id, level, originUpLv + 1, type, 1);
    if constexpr (std::is_same_v<Stack, GDEHandheldData>) manager.addHandheld(id, level, originUpLv + 1, type, 1);
    if constexpr (std::is_same_v<Stack, GDEStoneData>) manager.addStone(id, level, originUpLv + 1, type, 1);
}

// Keeps the order that unequippedView gives for listOrder and leaves out entries whose type fails
// the test. An empty result means that nothing fits.
template <class Stack, class Fits>
std::vector<RecordRef<Stack>> fitting(bool listOrder, Fits fitsType) {
    std::vector<RecordRef<Stack>> kept;
    for (const RecordRef<Stack>& entry : unequippedView<Stack>(listOrder)) {
        if (fitsType(((*entry).*EquipmentKind<Stack>::type)())) kept.push_back(entry);
    }
    return kept;
}

}  // namespace

void DataEquipmentFit::addArmorUpLv(int id, int originUpLv) {
    upgradeOnePiece<GDEArmorData>(id, originUpLv);
}
void DataEquipmentFit::addHandheldUpLv(int id, int originUpLv) {
    upgradeOnePiece<GDEHandheldData>(id, originUpLv);
}
void DataEquipmentFit::addStoneUpLv(int id, int originUpLv) {
    upgradeOnePiece<GDEStoneData>(id, originUpLv);
}

bool DataEquipmentFit::checkHandheldTypeIsSword(int type) {
    // A range test over the enum's numbers: it relies on the types that count as swords lying
    // together from Sword to CrossBow, so reordering the enum changes the answer.
    return type >= static_cast<int>(BXConstants::HandheldType::Sword) &&
           type <= static_cast<int>(BXConstants::HandheldType::CrossBow);
}

bool DataEquipmentFit::checkHandheldTypeIsShield(int type) {
    // The magic ball counts as a shield here, although its row in the fit table is narrower than
    // the shield's.
    return type == static_cast<int>(BXConstants::HandheldType::Shield) ||
           type == static_cast<int>(BXConstants::HandheldType::MagicBall);
}

bool DataEquipmentFit::checkArmorSuitCareer(int armorType, CareerType career) {
    return fits(kArmorFit, armorType, career);
}
bool DataEquipmentFit::checkHandheldSuitCareer(int handheldType, CareerType career) {
    return fits(kHandheldFit, handheldType, career);
}
bool DataEquipmentFit::checkStoneSuitCareer(int stoneType, CareerType career) {
    return fits(kStoneFit, stoneType, career);
}

std::vector<RecordRef<GDEArmorData>> DataEquipmentFit::GetAllUnequipArmorsByCareerType(CareerType career,
                                                                                       bool listOrder) {
    // The career stays fixed while the type comes from each entry. The lambda holds it by
    // reference, which is fine because the filter finishes before this call returns.
    return fitting<GDEArmorData>(listOrder, [&](int type) { return checkArmorSuitCareer(type, career); });
}
std::vector<RecordRef<GDEHandheldData>> DataEquipmentFit::GetAllUnequipHandheldsByCareerType(CareerType career,
                                                                                             bool listOrder) {
    return fitting<GDEHandheldData>(listOrder, [&](int type) { return checkHandheldSuitCareer(type, career); });
}
std::vector<RecordRef<GDEStoneData>> DataEquipmentFit::GetAllUnequipStonesByCareerType(CareerType career,
                                                                                       bool listOrder) {
    return fitting<GDEStoneData>(listOrder, [&](int type) { return checkStoneSuitCareer(type, career); });
}

std::string DataEquipmentFit::getArmorSuitCareerText(int type) {
    return fitText(kArmorTexts, type, {});
}
std::string DataEquipmentFit::getHandheldSuitCareerText(int type) {
    return fitText(kHandheldTexts, type, {"NONE"});
}
std::string DataEquipmentFit::getStoneSuitCareerText(int type) {
    return fitText(kStoneTexts, type, {});
}

}  // namespace tw
