#pragma once

#include <string>

#include "battle/stats/basic_property.h"
#include "core/enums.h"
#include "engine/scene/ref.h"

namespace tw {

class Image;

// The stat blocks of a knight's sources. They add nothing to the stat block: the knight's set-up fills each from the
// records, and the knight's stat holder sums them.

class BXHero : public BXBasicProperty {};

class BXMasterHand : public BXBasicProperty {
public:
    BXConstants::HandheldType handheldType = BXConstants::HandheldType::Sword;
};

class BXSlaveHand : public BXBasicProperty {
public:
    BXConstants::HandheldType handheldType = BXConstants::HandheldType::Sword;
};

class BXStone : public BXBasicProperty {
public:
    bool showStatus = false;
    BXConstants::StoneType stoneType = BXConstants::StoneType::Stone1;
};

/// An enemy's stats as its table row gives them.
class BXEnemy : public BXBasicProperty {};

/// A knight's stats in battle: its own block, plus its equipment and relic blocks, times the player-wide percents.
/// Every later read of the knight's stats goes here.
class BXHeroController : public BXBasicProperty {
public:
    BXConstants::HeroType _heroType = BXConstants::HeroType::Mage;
    /// Set by the regeneration state, not by the sum.
    Number MPRegenPerTurn;
    /// Only then does the second stone count.
    bool canEquipTwoStones = false;
    Ref<BXHero> _hero;
    Ref<BXArmor> _armor;
    Ref<BXSlaveHand> _slaveHand;
    Ref<BXMasterHand> _masterHand;
    Ref<BXStone> _stone1;
    Ref<BXStone> _stone2;
    Ref<BXBasicRelic> _relic;

    void InitHeroBasicProperties();
};

/// An enemy's stats in battle, copied from its block. Its `LEVEL` stays 1.
class BXEnemyController : public BXBasicProperty {
public:
    BXConstants::StateType _currentState = BXConstants::StateType::Idle;
    BXConstants::HealthType _currentHealthState = BXConstants::HealthType::Normal;
    bool isFacingRight = true;
    std::string dropItemStr;
    Ref<BXEnemy> _enemy;
    Ref<Image> dropItemImg;
    Ref<Object> dropItems;
    // The drop animation's rise.
    float MOVE_UP_TIME = 0.6f;
    float MOVE_UP_HEIGHT = 100;
    float MOVE_UP_SCALE = 1.3f;

    void InitEnemyBasicProperties();
    static int getInteger(const std::string& s);
};

/// A placeholder that the battle scene carries; it does nothing.
class BXLevelManager : public Component {};

/// Adds the source's summed stats to the total: the big numbers and the ints, not its level, id or name.
void addStatBlock(Stats& total, const Stats& source);

}  // namespace tw
