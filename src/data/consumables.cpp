/*
 * Counts and spends the stacks in the player's saved lists, and raises the permanent gains of an
 * owned knight. Materials and potions share two templates that look for the first stack of an id;
 * the public methods supply the list and the call that stores it. Gains take another path: the
 * knight is found by its hash code, and a member pointer picks which of its fields is rewritten.
 */
#include "data/consumables.h"

#include "data/area_access.h"
#include "data/teams.h"

namespace tw {
namespace {

// An id without a stack counts as 0. Only the first stack of the id is read, the same one that
// consume takes from.
template <class Stack>
int countOf(const SavedList<RecordRef<Stack>>& stacks, int id) {
    for (const RecordRef<Stack>& stack : stacks) {
        if (stack->id() == id) return stack->num();
    }
    return 0;
}

/// Takes from the first stack of the id without checking that it holds enough, and stores the list.
template <class Stack, class Store>
void consume(SavedList<RecordRef<Stack>>& stacks, int id, int num, Store store) {
    for (auto stack = stacks.begin(); stack != stacks.end(); ++stack) {
        if ((*stack)->id() != id) continue;
        (*stack)->num.add(-num);
        // Taking 3 from a stack of 3 leaves 0, so the stack goes before the list is stored. The
        // function returns right after, so the erased iterator is not used again.
        if ((*stack)->num() < 1) stacks.erase(stack);
        store();
        return;
    }
}

void addGain(int heroHashcode, Field<std::string> GDEHeroData::*gain, const Number& val) {
    // A hash code that finds no knight changes nothing.
    const RecordRef<GDEHeroData> hero = area::manager().GetHeroOwnedByHashcode(heroHashcode);
    if (!hero) return;
    Field<std::string>& field = (*hero).*gain;
    // The gain is kept as text, so it is read into a Number, added to and written back: "20"
    // raised by 5 becomes the text for 25.
    field((Number(field()) + val).ConvertNumberToString());
}

}  // namespace

SavedList<RecordRef<GDEEHMaterialData>>& DataConsumables::getMaterials() {
    return area::player().materials();
}

int DataConsumables::getMaterialNum(int materialId) {
    return countOf(getMaterials(), materialId);
}

void DataConsumables::consumeMaterial(int materialId, int num) {
    GDEPlayerData& player = area::player();
    consume(player.materials(), materialId, num, [&] { player.Set_materials(); });
}

SavedList<RecordRef<GDEPotionData>>& DataConsumables::getPotions() {
    return area::player().potions();
}

std::vector<RecordRef<GDEPotionData>> DataConsumables::getPotionsCanUseInGame() {
    std::vector<RecordRef<GDEPotionData>> usable;
    // The result is a separate list in saved order; adding to it or removing from it leaves the
    // player's own list as it was.
    for (const RecordRef<GDEPotionData>& potion : getPotions()) {
        if (potion->canUseInGame()) usable.push_back(potion);
    }
    return usable;
}

int DataConsumables::getPotionNum(int potionId) {
    return countOf(getPotions(), potionId);
}

void DataConsumables::consumePotion(int potionId, int num) {
    GDEPlayerData& player = area::player();
    consume(player.potions(), potionId, num, [&] { player.Set_potions(); });
}

void DataConsumables::addHeroPermanentHp(int heroHashcode, const Number& val) {
    addGain(heroHashcode, &GDEHeroData::n_hpPotionAdd, val);
}
void DataConsumables::addHeroPermanentStr(int heroHashcode, const Number& val) {
    addGain(heroHashcode, &GDEHeroData::n_strPotionAdd, val);
}
void DataConsumables::addHeroPermanentDef(int heroHashcode, const Number& val) {
    addGain(heroHashcode, &GDEHeroData::n_defPotionAdd, val);
}
void DataConsumables::addHeroPermanentMp(int heroHashcode, const Number& val) {
    addGain(heroHashcode, &GDEHeroData::n_mpPotionAdd, val);
}
void DataConsumables::addHeroPermanentMgDamage(int heroHashcode, const Number& val) {
    addGain(heroHashcode, &GDEHeroData::n_mgDamagePotionAdd, val);
}

}  // namespace tw
