#pragma once

#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "core/persistent_singleton.h"

namespace tw {

class BXBattleManager;
class BXBattleUnit;

/// Keeps the saved difficulty level that strengthens the enemies of normal runs when the knights overpower them:
/// checks after won levels on new ground raise it, and a run of defeats resets it and then shrinks it. It also drives
/// the shared timers in every frame.
class DDAManager : public PersistentSingleton<DDAManager> {
public:
    Ref<BXBattleManager> BattleManager;
    int FailureTimes = 0;
    // Tuning, set by the scene that holds the manager.
    int StartLevel = 50;
    int IntervalLevel = 10;
    float DDALEvelSub = 0.5f;
    int MaxFailureTimes = 3;
    int DDALimit = 5;
    int DDAMaxLevel = 200;

    int _times = 0;
    bool IsReCheck = false;

    int DDALevel() const;
    void DDALevel(int level);

    void Init();
    /// A side's strength: the units' max HP, an enemy's counted again for a magic shield and for its resistances.
    static Number GetBattleLevel(const std::vector<Ref<BXBattleUnit>>& battleUnits, BXConstants::CharacterType type);
    /// How much the knights' strength H is ahead of twice the enemies' (E): ceil(H / E) - 2, at most the limit.
    void GetDDALevel();
    void CheckBattleLevel(int level);
    void GameFail(int level);

protected:
    void update() override;
};

}  // namespace tw
