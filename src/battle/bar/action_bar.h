#pragma once

#include <array>
#include <vector>

#include "core/enums.h"
#include "engine/layout/template.h"
#include "engine/scene/component.h"

namespace tw {

class BXActionUnit;
class BXBattleManager;
class BXBattleUnit;
class Image;

/// The strip on which every fighter of the level is an icon sliding to a common end; the first to arrive hands its
/// unit the turn. Faster units hold higher ranks, and a rank's speed decides the rhythm of the battle.
class BXActionBarManager : public Component {
public:
    static constexpr std::array<int, 11> kSpeedLevels = {100, 90, 85, 83, 80, 75, 70, 65, 60, 55, 50};

    std::array<int, 11> speedLevels{};
    Ref<Object> startPosTop;
    Ref<Object> startPosBottom;
    Ref<Object> endPos;
    Template actionUnitPrefab;
    std::vector<Ref<BXActionUnit>> allActionUnit;
    Ref<Object> ActionUnitParent;
    Ref<BXActionUnit> _currentActionUnit;
    bool isWaitingAction = true;
    Ref<BXBattleManager> _battleManager;
    /// Canvas units a frame second for each point of rank speed.
    float actionBarMoveSpeed = 0.5f;
    /// The acting knight's portrait and stars.
    Ref<Image> portrait;
    Ref<Object> heroInfo;
    std::vector<Ref<Object>> heroStars;

    void ActionInit(const std::vector<Ref<BXBattleUnit>>& allUnits);
    void stopAction();
    void startAction();
    void resetLastActionUnit();
    void resetActionUnitPos(BXActionUnit& unit);
    void resetAction();
    void refreshAllUnitStates();
    void SwitchUnitBorder(BXActionUnit& unit, bool isCurrent);
    void ShowUnitDieAnim(const Ref<BXBattleUnit>& unit);
    /// A revived unit's icon comes back as it was.
    void ShowUnitRevived(const Ref<BXBattleUnit>& unit);
    void SwitchUnitSleep(bool isEnable, const Ref<BXBattleUnit>& unit, bool isdie);
    void EnemyIcon(int characterId, BXActionUnit& unit, BXConstants::BattleEnvironment environment,
                   EnemyType enemyType);
    void CharacterIcon(int heroId, BXActionUnit& unit);
    /// Shows the acting knight's portrait and stars, or hides them for an enemy or none. The battle calls it with the
    /// unit whose name, HP and MP the card shows, so that the face always belongs to them.
    void RefreshCurrentUnitInfo(const Ref<BXBattleUnit>& unit);
    /// Whether the card shows this unit as it now looks: its figure may be chosen after its turn began.
    bool showsCardOf(const Ref<BXBattleUnit>& unit) const;

private:
    void start() override;
    void update() override;
    Ref<BXActionUnit> iconOf(const Ref<BXBattleUnit>& unit) const;
    bool _built = false;
    Ref<BXBattleUnit> _cardUnit;
    int _cardCharacterId = 0;
};

/// The card picture of a knight's look, as in the knights' lists; empty for the classes with busts of their own.
std::string cardPortraitOf(const BXBattleUnit& unit);

/// The sprite of a knight's turn icon by its look's model number, or empty for a number outside the table.
std::string knightIconName(int modelNumber);
/// The sprite of an enemy's turn icon by its portrait number, or empty.
std::string enemyIconName(int portraitNumber);

}  // namespace tw
