/*
 * Tunes a difficulty level kept in the player record by weighing the two sides' summed health.
 * CheckBattleLevel can raise it on chosen levels, and GameFail recomputes or shrinks it after
 * repeated defeats. Both rely on GetDDALevel, which reads the battle manager's unit lists, so
 * those must be filled first.
 */
#include "battle/flow/dda_manager.h"

#include <cmath>

#include "battle/damage/hp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "core/time/timer.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "platform/log.h"
#include "state/records/player.h"

namespace tw {

TW_COMPONENT(DDAManager) {
    TW_OPTIONAL(StartLevel);
    TW_OPTIONAL(IntervalLevel);
    TW_OPTIONAL(DDALEvelSub);
    TW_OPTIONAL(MaxFailureTimes);
    TW_OPTIONAL(DDALimit);
    TW_OPTIONAL(DDAMaxLevel);
}

namespace {

auto& player() {
    return BXDataManager::Instance().playerData;
}

}  // namespace

int DDAManager::DDALevel() const {
    return player()->DDALevel();
}

void DDAManager::DDALevel(int level) {
    player()->DDALevel(level);
}

void DDAManager::update() {
    Timer::Update();
}

void DDAManager::Init() {
    FailureTimes = player()->FailureTimes();
    _times = 0;
}

Number DDAManager::GetBattleLevel(const std::vector<Ref<BXBattleUnit>>& battleUnits, BXConstants::CharacterType type) {
    Number sum;
    for (const Ref<BXBattleUnit>& unit : battleUnits) {
        if (!unit || !unit->_hpController) continue;
        const Number& maxHp = unit->_hpController->MaxHp;
        sum += maxHp;
        if (type != BXConstants::CharacterType::Enemy) continue;
        // For an enemy with 1000 health, a shield adds 1000 and a magicReduce of 20 adds 200,
        // giving 2200.
        if (unit->hasMagicShield) sum += maxHp;
        if (unit->magicReduce != 0) sum += maxHp * static_cast<float>(unit->magicReduce) / 100;
        if (unit->physReduce != 0) sum += maxHp * static_cast<float>(unit->physReduce) / 100;
    }
    return sum;
}

void DDAManager::GetDDALevel() {
    if (!BattleManager) return;
    const Number h = GetBattleLevel(BattleManager->allHeroUnits, BXConstants::CharacterType::Hero);
    const Number e = GetBattleLevel(BattleManager->allEnermyUnits, BXConstants::CharacterType::Enemy) * 2;
    // Enemy strength is already doubled here, so heroes at 2000 against enemies at 1000 change
    // nothing.
    if (!(h > e)) return;
    logInfo("DDA(hero): {}", h.ToString());
    logInfo("DDA(enemy): {}", e.ToString());
    const int raise = Number::DivTowNumber(h, e, DDALimit);
    logInfo("DDA(level): {}", raise);
    const int level = DDALevel() + raise;
    DDALevel(level < DDAMaxLevel ? level : DDAMaxLevel);
    logInfo("DDA(new level): {}", DDALevel());
}

void DDAManager::CheckBattleLevel(int level) {
    const int best = player()->SumMaxPassLevel();
    if (level < StartLevel || level < best) return;
    if (best < level) FailureTimes = 0;
    // With StartLevel 10 and IntervalLevel 5, levels 10, 15 and 20 give 0; a non-positive interval
    // skips the modulo, avoiding division by zero.
    const int m = IntervalLevel > 0 ? (level - StartLevel) % IntervalLevel : 0;
    // After the first check, the next two pass off the interval too, until _times reaches 3.
    if (m != 0 && _times != 1 && _times != 2) return;
    ++_times;
    GetDDALevel();
}

void DDAManager::GameFail(int level) {
    if (level == BXDataManager::Instance().GetLastPassLevel()) ++FailureTimes;
    // With MaxFailureTimes 3, the fourth counted failure rebuilds the level from 0, once while
    // IsReCheck stays set; from the seventh, each defeat scales it by DDALEvelSub, rounding toward
    // zero.
    if (FailureTimes > MaxFailureTimes && DDALevel() >= 1 && !IsReCheck) {
        DDALevel(0);
        GetDDALevel();
        IsReCheck = true;
    } else if (FailureTimes > 2 * MaxFailureTimes && IsReCheck) {
        const int shrunk = static_cast<int>(DDALEvelSub * static_cast<float>(DDALevel()));
        DDALevel(shrunk < 0 ? 0 : shrunk);
    }
}

}  // namespace tw
