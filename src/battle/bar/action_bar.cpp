/*
 * Runs the turn order of a battle as a race of icons. ActionInit gives the fighters icons whose
 * speed comes from their rank in the list, and update slides these icons towards endPos. A living,
 * awake arrival stops the bar, becomes _currentActionUnit and makes the battle manager show the
 * next action; startAction later sends that icon back and lets the race go on. isActed holds back
 * icons that have had their go until the list's last icon arrives, or, in speed mode, until they
 * return to the start. The remaining code picks sprites by model number and fills the acting
 * knight's card.
 */
#include "battle/bar/action_bar.h"

#include <fmt/format.h>

#include "battle/bar/action_unit.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/knights.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "knights/roster/knight_portraits.h"
#include "platform/log.h"

namespace tw {

// The code below uses the TW_FIELD objects without a null check, while it tests the TW_OPTIONAL
// ones before use. Moving a member from one kind to the other means changing its uses as well.
TW_COMPONENT(BXActionBarManager) {
    TW_FIELD(startPosTop);
    TW_FIELD(startPosBottom);
    TW_FIELD(endPos);
    TW_FIELD(actionUnitPrefab);
    TW_FIELD(ActionUnitParent);
    TW_FIELD(actionBarMoveSpeed);
    TW_OPTIONAL(_battleManager);
    TW_OPTIONAL(portrait);
    TW_OPTIONAL(heroInfo);
    TW_OPTIONAL(heroStars);
}

namespace {

// Divides a hero id to get its model type, whereas kKnightModelBlock has the same value but takes
// the remainder of a modelid. They are separate rules and can change apart.
constexpr int kModelTypeBlock = 100000;
constexpr int kKnightModelBlock = 100000;
constexpr int kEnemyModelBlock = 200000;
constexpr int kMostStars = 6;

// Both ends are inclusive.
struct IconRange {
    int first;
    int last;
    const char* name;
};

}  // namespace

// The last two digits of the model number become the picture number, padded to two places: 105
// falls in 101 to 105 and gives "angel05_action", and 2304 gives "assassin04_action". A number in
// a gap, such as 305, matches no range.
std::string knightIconName(int m) {
    static constexpr IconRange kRanges[] = {{1, 4, "warrior"},        {101, 105, "angel"},     {201, 205, "archer"},
                                            {301, 304, "death"},      {401, 403, "human"},     {501, 505, "magician"},
                                            {601, 605, "eif"},        {701, 706, "priest"},    {801, 805, "paladin"},
                                            {2301, 2304, "assassin"}, {2401, 2404, "pugilist"}};
    for (const IconRange& range : kRanges)
        if (m >= range.first && m <= range.last) return fmt::format("{}{:02}_action", range.name, m % 100);
    return {};
}

// Portrait numbers come in runs, and the offset within a run picks the land or the boss. For
// example, 6 reads kBosses[5], "boss_dragon03", and 1007 reads kLands4[2], giving "monster1_lava".
std::string enemyIconName(int m) {
    static constexpr const char* kBosses[] = {"boss_forest",   "boss_glacier",  "boss_lava",     "boss_underworld",
                                              "boss_heaven",   "boss_dragon03", "boss_dragon02", "boss_dragon01",
                                              "boss_dragon04", "boss_dragon05"};
    if (m >= 1 && m <= 10) return kBosses[m - 1];
    static constexpr const char* kLands4[] = {"forest", "glacier", "lava", "underworld"};
    static constexpr const char* kLands5[] = {"forest", "glacier", "lava", "underworld", "heaven"};
    // Heaven stands third in this order but last in kLands5, so the two lists can't be swapped:
    // 1023 gives "elite2_heaven", while 1015, also at offset 2, gives "magic2_lava".
    static constexpr const char* kLandsH[] = {"forest", "glacier", "heaven", "lava", "underworld"};
    if (m >= 1001 && m <= 1004) return fmt::format("monster2_{}", kLands4[m - 1001]);
    if (m >= 1005 && m <= 1008) return fmt::format("monster1_{}", kLands4[m - 1005]);
    if (m >= 1009 && m <= 1012) return fmt::format("monster3_{}", kLands4[m - 1009]);
    if (m >= 1013 && m <= 1017) return fmt::format("magic2_{}", kLands5[m - 1013]);
    // The runs for monster2, monster1 and monster3 above cover four lands; their heaven pictures
    // have these single numbers of their own.
    if (m == 1018) return "monster2_heaven";
    if (m == 1019) return "monster1_heaven";
    if (m == 1020) return "monster3_heaven";
    if (m >= 1021 && m <= 1025) return fmt::format("elite2_{}", kLandsH[m - 1021]);
    if (m >= 1026 && m <= 1030) return fmt::format("elite1_{}", kLandsH[m - 1026]);
    if (m >= 1031 && m <= 1035) return fmt::format("monster4_{}", kLandsH[m - 1031]);
    if (m >= 1036 && m <= 1040) return fmt::format("magic1_{}", kLandsH[m - 1036]);
    return {};
}

void BXActionBarManager::start() {
    if (!_battleManager) _battleManager = object().inParents<BXBattleManager>();
    speedLevels = kSpeedLevels;
}

// Rebuilds the bar from nothing, so it can be called again for a new line-up. The order of
// allUnits is the ranking: index 0 gets speed 100, index 10 gets 50, and units past the eleventh
// get no icon. It fills speedLevels itself and so does not depend on start having run. The bar is
// moving again when it returns.
void BXActionBarManager::ActionInit(const std::vector<Ref<BXBattleUnit>>& allUnits) {
    speedLevels = kSpeedLevels;
    stopAction();
    ActionUnitParent->destroyChildren();
    allActionUnit.clear();
    _currentActionUnit = nullptr;
    const Ref<BXGameController> controller = BXGameController::Instance();
    const auto environment = controller ? controller->currentLevelEnvironment : BXConstants::BattleEnvironment::Forest;
    for (std::size_t rank = 0; rank < allUnits.size() && rank < speedLevels.size(); ++rank) {
        const Ref<BXBattleUnit>& unit = allUnits[rank];
        // An empty entry still uses up its rank. With index 1 empty, the unit at index 2 keeps
        // speed 85.
        if (!unit) continue;
        const Ref<Object> made = actionUnitPrefab.instantiate(ActionUnitParent);
        const Ref<BXActionUnit> icon = made->get<BXActionUnit>();
        icon->speed = static_cast<float>(speedLevels[rank]);
        made->getOrAdd<Canvas>()->sortingOrder = speedLevels[rank];
        icon->_battleUnit = unit;
        if (!unit->isHero()) {
            made->setCanvasPosition(startPosBottom->canvasPosition());
            icon->isEnemy = true;
            EnemyIcon(unit->unityId, *icon, environment, unit->_enemyType);
        } else {
            made->setCanvasPosition(startPosTop->canvasPosition());
            icon->isEnemy = false;
            CharacterIcon(BXDataManager::Instance().getHeroIdByHashCode(unit->unityHashcode), *icon);
        }
        made->setScale(1);
        icon->isActed = false;
        allActionUnit.push_back(icon);
        // A dead unit's icon is hidden but stays in the list, so that ShowUnitRevived can find it
        // and update can still count its arrival.
        if (unit->isDead) made->setActive(false);
        SwitchUnitBorder(*icon, false);
        icon->CheckUnitRotate();
    }
    _built = true;
    resetLastActionUnit();
    isWaitingAction = false;
}

void BXActionBarManager::stopAction() {
    isWaitingAction = true;
    logInfo("stopAction");
}

void BXActionBarManager::startAction() {
    resetLastActionUnit();
    isWaitingAction = false;
}

// The position test makes repeated calls harmless to the race: once the icon has gone back to the
// start it is short of endPos, and a later call leaves it where it is.
void BXActionBarManager::resetLastActionUnit() {
    if (_currentActionUnit && _currentActionUnit->object().canvasPosition().x >= endPos->canvasPosition().x)
        resetActionUnitPos(*_currentActionUnit);
}

// Puts an icon back on its side's start position. Callers that mark the icon as acted must do so
// before this call, because speed mode clears the flag here to let the icon set off again at once.
void BXActionBarManager::resetActionUnitPos(BXActionUnit& unit) {
    SwitchUnitBorder(unit, false);
    // For a sleeping unit the marker is what travels, so it has to go back together with the icon.
    unit.object().setCanvasPosition((unit.isEnemy ? startPosBottom : startPosTop)->canvasPosition());
    if (unit._battleUnit && unit._battleUnit->_currentSleepState == BXConstants::SleepType::Sleep && unit.sleepGo)
        unit.sleepGo->setCanvasPosition(unit.object().canvasPosition());
    if (BXGameManager::Instance().enableSpeedMode) unit.isActed = false;
}

void BXActionBarManager::resetAction() {
    for (const Ref<BXActionUnit>& icon : allActionUnit)
        if (icon) icon->isActed = false;
}

void BXActionBarManager::refreshAllUnitStates() {
    for (const Ref<BXActionUnit>& icon : allActionUnit) {
        if (!icon) continue;
        // An icon that has lost its unit counts as dead and is hidden.
        const bool dead = !icon->_battleUnit || icon->_battleUnit->isDead;
        if (!dead) SwitchUnitBorder(*icon, false);
        icon->object().setActive(!dead);
    }
}

// The current border wins over the kind of unit. Otherwise an enemy type other than None and
// Normal gets the boss border, and an icon without a unit is treated as None.
void BXActionBarManager::SwitchUnitBorder(BXActionUnit& unit, bool isCurrent) {
    using Border = BXActionUnit::BorderType;
    if (isCurrent) {
        unit.SwitchBorder(Border::Current);
        return;
    }
    const EnemyType kind = unit._battleUnit ? unit._battleUnit->_enemyType : EnemyType::None;
    unit.SwitchBorder(kind != EnemyType::None && kind != EnemyType::Normal ? Border::Boss : Border::Normal);
}

Ref<BXActionUnit> BXActionBarManager::iconOf(const Ref<BXBattleUnit>& unit) const {
    for (const Ref<BXActionUnit>& icon : allActionUnit)
        if (icon && icon->_battleUnit == unit) return icon;
    return {};
}

void BXActionBarManager::ShowUnitDieAnim(const Ref<BXBattleUnit>& unit) {
    if (const Ref<BXActionUnit> icon = iconOf(unit)) icon->ShowDieAnim();
}

// Position and isActed are left alone, so the unit rejoins the round from wherever its icon
// stands.
void BXActionBarManager::ShowUnitRevived(const Ref<BXBattleUnit>& unit) {
    const Ref<BXActionUnit> icon = iconOf(unit);
    if (!icon) return;
    if (icon->dieAnim) icon->dieAnim->setActive(false);
    if (icon->headImage) tintBust(*icon->headImage, Color::rgb(0xffffff));
    icon->object().setActive(true);
    SwitchUnitBorder(*icon, false);
}

void BXActionBarManager::SwitchUnitSleep(bool isEnable, const Ref<BXBattleUnit>& unit, bool isdie) {
    const Ref<BXActionUnit> icon = iconOf(unit);
    if (!icon) return;
    if (isEnable) {
        icon->StartSleepAction();
    } else {
        icon->EndSleep(isdie);
    }
}

void BXActionBarManager::EnemyIcon(int characterId, BXActionUnit& unit, BXConstants::BattleEnvironment environment,
                                   EnemyType enemyType) {
    BXDataManager& data = BXDataManager::Instance();
    const auto modelType =
        data.getEnemyType(characterId, BXConstants::CharacterAnimType::Enemy, environment, enemyType);
    const int imageId = data.getCharatorImage(modelType, characterId, enemyType == EnemyType::MiniBoss,
                                              enemyType == EnemyType::FinalBoss, enemyType == EnemyType::LargeBoss);
    // Stored before the row is looked up, so the id is set even when there is no row and the icon
    // keeps its prefab picture.
    unit.characterId = imageId;
    const TableRow* row = data.ReadCharatorImageItem(imageId);
    if (!row) return;
    // The remainder strips the block from the modelid: 201005 would leave 1005, which
    // enemyIconName turns into "monster1_forest".
    const std::string name = enemyIconName(DataTables::getInteger(*row, "modelid") % kEnemyModelBlock);
    if (!name.empty()) unit.headImage->setSprite("Sprites/" + name);
}

// Unlike EnemyIcon, this leaves unit.characterId alone; update fills it in when the knight's turn
// comes.
void BXActionBarManager::CharacterIcon(int heroId, BXActionUnit& unit) {
    BXDataManager& data = BXDataManager::Instance();
    const int imageId = data.getCharatorImage(static_cast<DataCharacterImages::ModelType>(heroId / kModelTypeBlock),
                                              heroId, false, false, false);
    const TableRow* row = data.ReadCharatorImageItem(imageId);
    if (!row) return;
    const std::string name = knightIconName(DataTables::getInteger(*row, "modelid") % kKnightModelBlock);
    if (!name.empty()) showBust(*unit.headImage, "Sprites/" + name, BustKind::TurnStrip, knightAppearance(heroId));
    unit.characterIcon->setActive(true);
}

std::string cardPortraitOf(const BXBattleUnit& unit) {
    const TableRow* row = BXDataManager::Instance().ReadCharatorImageItem(unit.characterId);
    if (!row) return {};
    // The card picture of the look stands for the figure, as in the knights' lists.
    const KnightPortrait card = portraitOfModel(DataTables::getInteger(*row, "modelid") % kKnightModelBlock);
    return card.portrait.empty() ? std::string() : "Sprites/" + card.portrait;
}

// Compares with what RefreshCurrentUnitInfo last stored. The same unit with a changed characterId
// gives false, which tells the caller to refresh; no unit matches a card last set for none.
bool BXActionBarManager::showsCardOf(const Ref<BXBattleUnit>& unit) const {
    if (_cardUnit != unit) return false;
    return !unit || unit->characterId == _cardCharacterId;
}

void BXActionBarManager::RefreshCurrentUnitInfo(const Ref<BXBattleUnit>& unit) {
    // Remembered before the early returns, so that showsCardOf also answers true for a card that
    // was hidden or had no picture.
    _cardUnit = unit;
    _cardCharacterId = unit ? unit->characterId : 0;
    if (!unit || !unit->isHero()) {
        if (portrait) portrait->object().setActive(false);
        if (heroInfo) heroInfo->setActive(false);
        return;
    }
    const CareerType career = DataKnights::careerOfKnight(unit->getUnitID());
    // The new classes lie beyond the figure bands and carry busts of their own.
    const bool ownBust = career == CareerType::Assassin || career == CareerType::Pugilist;
    const std::string card = cardPortraitOf(*unit);
    if (card.empty() && !ownBust) {
        // No picture is better than the last knight's face over this one's name.
        if (portrait) portrait->object().setActive(false);
        return;
    }
    if (portrait) {
        if (!card.empty()) {
            showBust(*portrait, card, BustKind::Card, knightAppearance(unit->getUnitID()));
        } else if (ownBust) {
            // The tw:: is needed: inside this class the plain name finds the member CharacterIcon,
            // which takes an action unit instead of an image.
            tw::CharacterIcon(unit->getUnitID(), portrait.get(), nullptr);
        }
        portrait->object().setActive(true);
    }
    // One star a level up to six: level 3 lights the first three objects, level 8 lights six.
    const int stars = std::min(unit->getUnitLEVEL(), kMostStars);
    for (std::size_t i = 0; i < heroStars.size(); ++i)
        if (heroStars[i]) heroStars[i]->setActive(static_cast<int>(i) < stars);
    if (heroInfo) heroInfo->setActive(true);
}

// Advances the race by one frame. The step is frame time times bar speed, then times the icon's
// own speed: at 0.02 s and the default 0.5 it is 0.01, so rank 0 moves 1 unit and rank 10 half a
// unit.
void BXActionBarManager::update() {
    if (isWaitingAction || !_built || BXGameManager::Instance().isGamePaused) return;
    const float step = frameTime().delta * actionBarMoveSpeed;
    const float endX = endPos->canvasPosition().x;
    const std::size_t count = allActionUnit.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Ref<BXActionUnit> icon = allActionUnit[i];
        if (!icon || icon->isActed) continue;
        const Ref<BXBattleUnit> unit = icon->_battleUnit;
        // The last icon in the list has the lowest speed. Its arrival closes the round and frees
        // the others to run again.
        const bool last = i + 1 == count;
        const bool asleep = unit && unit->_currentSleepState == BXConstants::SleepType::Sleep;
        // While a unit sleeps its marker runs the race in place of the icon. On arrival the turn
        // is passed on without stopping the bar.
        if (asleep && icon->isSleep && icon->sleepGo) {
            Object& marker = *icon->sleepGo;
            if (marker.canvasPosition().x < endX) {
                marker.setCanvasPosition(marker.canvasPosition() + Vec2{step * icon->speed, 0});
            } else {
                icon->isActed = true;
                resetActionUnitPos(*icon);
                if (unit && !unit->isDead && _battleManager) _battleManager->showNextActionUnit();
                if (last) resetAction();
            }
            continue;
        }
        Object& moving = icon->object();
        if (moving.canvasPosition().x < endX)
            moving.setCanvasPosition(moving.canvasPosition() + Vec2{step * icon->speed, 0});
        // Position is read again after the move, so an icon that arrives in this frame is handled
        // in this frame.
        if (moving.canvasPosition().x < endX) continue;

        SwitchUnitBorder(*icon, true);
        // Takes off any overshoot but keeps the icon's own height. Standing exactly at endX also
        // satisfies the test in resetLastActionUnit.
        moving.setCanvasPosition({endX, moving.canvasPosition().y});
        // A dead unit gets no turn, but its arrival must still close the round if it is last;
        // otherwise the others would stay marked as acted.
        if (!unit || unit->isDead) {
            icon->isActed = true;
            resetActionUnitPos(*icon);
            if (last) resetAction();
            continue;
        }
        if (asleep) {
            icon->isActed = true;
            resetActionUnitPos(*icon);
            if (_battleManager) _battleManager->showNextActionUnit();
            if (last) resetAction();
            continue;
        }
        // Stopping and recording the icon come before showNextActionUnit. If that call led
        // straight to startAction, stopping afterwards would leave the bar frozen, and the wrong
        // icon would be sent back.
        stopAction();
        _currentActionUnit = icon;
        icon->characterId = unit->characterId;
        icon->isActed = true;
        logInfo("Level{}:{}start action", BXGameManager::Instance().currentLevel, unit->object().name);
        if (_battleManager) _battleManager->showNextActionUnit();
        if (!BXGameManager::Instance().enableSpeedMode && last) resetAction();
        // Leaves the later icons unmoved this frame, so a second arrival waits until the bar
        // starts again.
        return;
    }
}

}  // namespace tw
