/*
 * Reads and writes the employer, goods and NPC records kept in the player's data, and weighs
 * knight grades for hiring. Records are reached through findSlot, which matches a text key, so a
 * setter whose index finds no record changes nothing. The class holds no state of its own.
 */
#include "data/town_slots.h"

#include "data/area_access.h"

namespace tw {
namespace {

constexpr char kEmployerPrefix[] = "Employer";
constexpr char kGoodPrefix[] = "Good";
constexpr char kNpcPrefix[] = "NPC";
constexpr int kTenKnights = 10;

struct GradeWeight {
    float base;
    float perGrade;
};
// Row `level - 1` belongs to grade `level`, so the number of rows also sets the highest grade that
// knightHireWeight accepts.
constexpr GradeWeight kGradeWeights[] = {
    {0.4f, -0.009f}, {0.3f, -0.009f}, {0.267f, 0.009f}, {0.03f, 0.008f}, {0.003f, 0.001f}};

int freeRosterPlaces() {
    return area::manager().getMaxKnightHireNum() - area::manager().getCurrentHireNum();
}

}  // namespace

float knightHireWeight(int level, int maxUnlockLv) {
    if (level < 1 || level > static_cast<int>(std::size(kGradeWeights)) || level > maxUnlockLv) return 0;
    const GradeWeight weight = kGradeWeights[level - 1];
    const float grades = static_cast<float>(maxUnlockLv);
    const float scaled = weight.perGrade * grades;
    // With `maxUnlockLv` 10, grade 3 weighs 0.267 + 0.009 * 10 = 0.357, while grade 1 drops to 0.4
    // - 0.009 * 10 = 0.31.
    return weight.base + scaled;
}

void DataTownSlots::setEmployer(int employerIndex, int id, int lv, const Number& exp, bool isHired) {
    const RecordRef<GDEEmployerData> employer = getEmployer(employerIndex);
    if (!employer) return;
    employer->employerId(id);
    employer->employerLv(lv);
    // Experience is kept in the record as text, so it is converted here.
    employer->n_employerExp(exp.ConvertNumberToString());
    employer->isHired(isHired);
}

void DataTownSlots::setEmployerHired(int employerIndex) {
    if (const RecordRef<GDEEmployerData> employer = getEmployer(employerIndex)) employer->isHired(true);
}

RecordRef<GDEEmployerData> DataTownSlots::getEmployer(int employerIndex) {
    return findSlot(area::player().employers(), kEmployerPrefix, employerIndex);
}

// Goes by the hired flag, because hiring only marks a candidate and leaves its record in the list.
// An empty list also gives true.
bool DataTownSlots::checkIfEmployersIsEmpty() {
    for (const RecordRef<GDEEmployerData>& employer : area::player().employers()) {
        if (!employer->isHired()) return false;
    }
    return true;
}

bool DataTownSlots::checkIfCanHireKnight() {
    return freeRosterPlaces() > 0;
}

bool DataTownSlots::checkIfCanHireTenKnight() {
    // With a maximum of 50, 40 hired knights still leave room for ten and 41 do not.
    return freeRosterPlaces() >= kTenKnights;
}

float DataTownSlots::getKnightHireProb(int level, int maxUnlockLv) {
    return knightHireWeight(level, maxUnlockLv);
}

void DataTownSlots::setGood(int goodIndex, int id, int type, bool isSold) {
    const RecordRef<GDEGoodData> good = getGood(goodIndex);
    if (!good) return;
    good->id(id);
    good->goodType(type);
    good->isSold(isSold);
}

void DataTownSlots::setGoodSold(int goodIndex) {
    if (const RecordRef<GDEGoodData> good = getGood(goodIndex)) good->isSold(true);
}

RecordRef<GDEGoodData> DataTownSlots::getGood(int goodIndex) {
    return findSlot(area::player().goods(), kGoodPrefix, goodIndex);
}

// Returns a reference to the player's own list, so changes made through it reach the player's
// data.
SavedList<RecordRef<GDENpcData>>& DataTownSlots::getNpcs() {
    return area::player().npcs();
}

int DataTownSlots::getNpcState(int npcIndex) {
    const RecordRef<GDENpcData> npc = findSlot(getNpcs(), kNpcPrefix, npcIndex);
    return npc ? npc->state() : static_cast<int>(BXConstants::NPCState::Idle);
}

void DataTownSlots::setNpcTargetId(int npcIndex, int targetId) {
    if (const RecordRef<GDENpcData> npc = findSlot(getNpcs(), kNpcPrefix, npcIndex)) npc->targetId(targetId);
}

}  // namespace tw
