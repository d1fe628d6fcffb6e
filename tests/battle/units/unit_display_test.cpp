#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/bar/action_bar.h"
#include "battle/bar/action_unit.h"
#include "battle/damage/hp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "core/translate.h"
#include "engine/layout/template.h"
#include "engine/rig/armature.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

class UnitDisplay : public SkillBattleTest {
protected:
    /// Steps this long in the battle's own time, which runs at the chosen speed.
    void stepBattleSeconds(float seconds) { stepSeconds(seconds / frameTime().scale); }
};

// The badge that a reduced blow leaves up, its text, and the hint after the third full resist.
TEST_F(UnitDisplay, BadgeTextAndHintFollowTheReduction) {
    struct Case {
        int physReduce;
        const char* badge;
        std::string text;
    };
    const std::vector<Case> cases = {
        {20, nullptr, T("C7Knight35") + "20%"},        {30, "physShiled50", T("C7Knight35") + "30%"},
        {60, "physShiled80", T("C7Knight35") + "60%"}, {85, "physShiled100", T("C7Knight35") + "85%"},
        {100, "physShiled100", T("C7Knight34")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.physReduce);
        const Ref<BXBattleManager> manager = openBattle({81201}, 2);
        ASSERT_TRUE(manager && awaitKnightTurn(*manager));
        BXBattleUnit& enemy = *manager->allEnermyUnits.front();
        enemy.physReduce = c.physReduce;
        enemy.showPhysReduceAnim(false);
        const std::vector<std::pair<const char*, Ref<Object>>> badges = {{"physShiled50", enemy.physShiled50},
                                                                         {"physShiled80", enemy.physShiled80},
                                                                         {"physShiled100", enemy.physShiled100}};
        for (const auto& [badge, shown] : badges) {
            ASSERT_TRUE(shown) << badge;
            EXPECT_EQ(shown->activeSelf(), c.badge && std::string(c.badge) == badge) << badge;
        }
        EXPECT_EQ(enemy.ReduceText->text(), c.text);
        EXPECT_TRUE(enemy.ReduceText->object().activeSelf());
        stepSeconds(1);
        EXPECT_FALSE(enemy.ReduceText->object().activeSelf()) << "the text goes after its fade";
    }

    const Ref<BXBattleManager> manager = openBattle({81201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    BXBattleUnit& enemy = *manager->allEnermyUnits.front();
    enemy.physReduce = 100;
    enemy.resistCount = 0;
    enemy.showPhysReduceAnim(false);
    enemy.showPhysReduceAnim(false);
    EXPECT_EQ(enemy.resistCount, 2);
    enemy.showPhysReduceAnim(false);
    EXPECT_EQ(enemy.resistCount, 0) << "the third full resist shows the hint";
    // The magic shield takes a blow whatever the reduction is.
    enemy.physReduce = 0;
    enemy.showPhysReduceAnim(true);
    EXPECT_TRUE(enemy.physShiled100->activeSelf());
    EXPECT_EQ(enemy.ReduceText->text(), T("C7Knight36"));
}

// A knight's critical number is drawn in digit slots from the right, short numbers kept in the middle ones.
TEST_F(UnitDisplay, CriticalDigitsFillTheSlots) {
    const Ref<BXBattleManager> manager = openBattle({81201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    BXBattleUnit& knight = *manager->allHeroUnits.front();
    ASSERT_TRUE(knight.DamagePanel);
    const Ref<Object> digits = knight.DamagePanel->child(0);
    const auto shownSlots = [&] {
        std::string shown;
        for (int slot = 1; slot <= 4; ++slot) shown += digits->child(slot)->activeSelf() ? '1' : '0';
        return shown;
    };
    knight.showCriticalDigits(7);
    EXPECT_TRUE(knight.DamagePanel->activeSelf());
    EXPECT_EQ(shownSlots(), "0100");
    knight.showCriticalDigits(42);
    EXPECT_EQ(shownSlots(), "0110");
    knight.showCriticalDigits(1284);
    EXPECT_EQ(shownSlots(), "1111");
    knight.showCriticalDigits(305);
    EXPECT_EQ(shownSlots(), "1110");
    knight.hideCriticalDigits();
    EXPECT_FALSE(knight.DamagePanel->activeSelf());
    EXPECT_EQ(shownSlots(), "0000");
}

// A fallen knight keeps its fall whatever asks its figure to move; its revival stands it up.
bool falling(const BXBattleUnit& unit) {
    const std::string playing(unit.armature->currentAnimation());
    return playing == "die" || playing == "destory";
}

// A fallen knight waits before it falls, then its bars go; when the last knight has fallen the enemies' bars hide.
TEST_F(UnitDisplay, AKnightsDeathWaitsThenFallsAndTheLastHidesTheEnemyBars) {
    const Ref<BXBattleManager> manager = openBattle({81201, 181201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    const std::vector<Ref<BXBattleUnit>> team = manager->allHeroUnits;
    BXBattleUnit& enemy = *manager->allEnermyUnits.front();
    ASSERT_FLOAT_EQ(enemy._hpController->HpMpStatus->alpha, 1);

    BXBattleUnit& first = *team.back();
    ASSERT_TRUE(first.armature);
    first._hpController->getDamaged(Number(1000000000), false, {}, false);
    EXPECT_EQ(std::ranges::count(manager->remainingHeroUnits, team.back()), 0) << "it leaves the knights at once";
    stepBattleSeconds(first.DAMAGE_ANIM_TIME - 0.1f);
    EXPECT_FALSE(falling(first)) << "the fall waits";
    EXPECT_TRUE(first._hpController->object().activeSelf());
    stepBattleSeconds(0.35f);
    EXPECT_TRUE(falling(first));
    EXPECT_FALSE(first._hpController->object().activeSelf()) << "its bars go after the fall";
    EXPECT_FLOAT_EQ(enemy._hpController->HpMpStatus->alpha, 1) << "a knight still stands";

    team.front()->_hpController->getDamaged(Number(1000000000), false, {}, false);
    stepBattleSeconds(1.2f);
    EXPECT_FALSE(BXGameManager::Instance().showEnemyState);
    EXPECT_FLOAT_EQ(enemy._hpController->HpMpStatus->alpha, 0) << "no knight is left to see the enemies' HP";
}

// The chest and event traits hold while a knight that carries them stands, and go with its fall.
TEST_F(UnitDisplay, TheTeamsTraitsLastAsLongAsAKnightThatCarriesThem) {
    const Ref<BXBattleManager> manager = openBattle({81201, 181201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    BXGameManager& game = BXGameManager::Instance();
    EXPECT_FALSE(game.openAllBonus);
    EXPECT_FALSE(game.alwaysGoodEvent);
    BXBattleUnit& lucky = *manager->allHeroUnits.back();
    lucky.openAllBonus = true;
    lucky.alwaysGoodEvent = true;
    manager->gameManager->checkHeroesStatus();
    EXPECT_TRUE(game.openAllBonus);
    EXPECT_TRUE(game.alwaysGoodEvent);

    lucky._hpController->getDamaged(Number(1000000000), false, {}, false);
    stepBattleSeconds(lucky.DAMAGE_ANIM_TIME + 0.3f);
    ASSERT_FALSE(manager->remainingHeroUnits.empty()) << "the other knight still stands";
    EXPECT_FALSE(game.openAllBonus);
    EXPECT_FALSE(game.alwaysGoodEvent);
}

// A boss's flash waits with its fall, and the last boss, which only quakes at a blow, still falls. An ordinary
// enemy, one of a wave of four so that the wave goes on, falls without a flash.
TEST_F(UnitDisplay, ABossFlashesAfterTheWaitAndTheLastBossFalls) {
    for (const int level : {10, 100, 3}) {
        SCOPED_TRACE(level);
        const Ref<BXBattleManager> manager = openBattle({81201}, level);
        ASSERT_TRUE(manager && awaitKnightTurn(*manager));
        BXBattleUnit& enemy = *manager->allEnermyUnits.front();
        const bool boss = enemy._enemyType != EnemyType::Normal;
        ASSERT_EQ(boss, level % 10 == 0);
        ASSERT_TRUE(enemy.armature);
        const Ref<Image> flash = BXGameController::Instance()->whiteEffectImage;
        ASSERT_TRUE(flash);
        enemy._hpController->getDamaged(Number(1000000000), false, {}, false);
        stepBattleSeconds(enemy.DAMAGE_ANIM_TIME - 0.1f);
        EXPECT_FALSE(flash->object().activeSelf()) << "the flash waits with the fall";
        EXPECT_FALSE(falling(enemy));
        stepBattleSeconds(0.2f);
        EXPECT_EQ(flash->object().activeSelf(), boss);
        EXPECT_TRUE(falling(enemy));
    }
}

// The five named knights carry their names at their own heights; every other knight keeps the template's place.
// A projectile leaves the launch point 0.2 ahead and 0.3 down, and flies at the target's height less 0.3.
TEST_F(UnitDisplay, NamedKnightsNameHeightsAndProjectileOffsets) {
    const std::vector<std::pair<int, float>> heights = {
        {10000001, 10}, {10000002, 4}, {10000003, 44.2f}, {10000004, 26.5f}, {10000005, 42.9f}};
    std::vector<int> team = {81201};
    for (const auto& [id, height] : heights) team.push_back(id);
    const Ref<BXBattleManager> manager = openBattle(team, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    std::optional<Vec2> plain;
    for (const Ref<BXBattleUnit>& knight : manager->allHeroUnits) {
        const Vec2 at = knight->nameText->object().localPosition();
        const auto named = std::ranges::find(heights, knight->getUnitID(), &std::pair<int, float>::first);
        if (named == heights.end()) {
            plain = at;
            continue;
        }
        EXPECT_EQ(at, (Vec2{0, named->second})) << knight->getUnitID();
    }
    ASSERT_TRUE(plain);
    EXPECT_NE(*plain, (Vec2{0, 10}));

    BXBattleUnit& archer = *manager->allHeroUnits.front();
    EXPECT_FLOAT_EQ(archer.bulletOffsetX, 0.2f);
    EXPECT_FLOAT_EQ(archer.bulletOffsetY, 0.3f);
    const Ref<BXBattleUnit> target = manager->allEnermyUnits.front();
    const Vec2 from = archer.BulletPlayPos->worldPosition();
    auto flight = archer.IEplayBulletCastAnimation(Template{"skills/bullets/fireball"}, target, 0.4f);
    archer.run(std::move(flight));
    const Ref<Object> fired = archer.object().parent()->find("fireball");
    ASSERT_TRUE(fired);
    EXPECT_NEAR(fired->worldPosition().x, from.x + 0.2f, 1e-4f);
    EXPECT_NEAR(fired->worldPosition().y, from.y - 0.3f, 1e-4f);
}

// The first five named knights' skill buttons take the gilded pictures; the sixth and seventh keep the plain ones.
TEST_F(UnitDisplay, TheFirstFiveNamedKnightsSkillButtonsAreGilded) {
    const Ref<BXBattleManager> manager = openBattle({10000003, 10000006, 81201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    for (const Ref<BXBattleUnit>& knight : manager->allHeroUnits) {
        const bool gilded = knight->getUnitID() == 10000003;
        int skills = 0;
        for (const Ref<BXBasicSkillController>& skill : knight->_apController->skillGroups) {
            if (skill->object().name == "Attack") continue;
            const std::string picture = skill->object().find("Icon")->get<Image>()->sprite().name();
            EXPECT_EQ(picture.ends_with("_2"), gilded) << knight->getUnitID() << " " << picture;
            ++skills;
        }
        EXPECT_GT(skills, 0) << knight->getUnitID();
    }
}

// A sleeping unit's icon stays where it fell asleep while its marker travels the strip in its place; when the unit
// wakes the icon jumps to the marker, which goes back into the icon.
TEST_F(UnitDisplay, ASleepersMarkerTravelsTheStripAndTheIconJumpsToItOnWaking) {
    const Ref<BXBattleManager> manager = openBattle({81201}, 3);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    BXBattleUnit& knight = *manager->currentActionUnit;
    setRoundFigures(*manager, knight);
    const Ref<BXBattleUnit> sleeper = manager->allEnermyUnits.back();
    Ref<BXActionUnit> icon;
    for (const Ref<BXActionUnit>& each : manager->actionBarManager->allActionUnit)
        if (each->_battleUnit == sleeper) icon = each;
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->sleepGo && icon->sleepEffect) << "the icon template carries the sleep marker and its effect";

    sleeper->_currentSleepState = BXConstants::SleepType::Sleep;
    sleeper->sleepStateLastTimes = 2;
    sleeper->showSleepState();
    ASSERT_TRUE(icon->isSleep);
    EXPECT_TRUE(icon->sleepGo->activeSelf());
    EXPECT_TRUE(icon->sleepEffect->activeSelf());
    EXPECT_EQ(icon->sleepGo->parent(), icon->object().parent()) << "the marker leaves the icon";
    const Vec2 asleepAt = icon->object().canvasPosition();
    EXPECT_EQ(icon->sleepGo->canvasPosition(), asleepAt);

    ASSERT_EQ(castByTap(*manager, *skillOf(knight, "Attack"), manager->allEnermyUnits.front()), 1);
    stepSeconds(0.3f);
    const Vec2 markerAt = icon->sleepGo->canvasPosition();
    EXPECT_EQ(icon->object().canvasPosition(), asleepAt) << "the icon stays";
    EXPECT_GT(markerAt.x, asleepAt.x) << "the marker runs";

    sleeper->hideSleepState(false);
    EXPECT_FALSE(icon->isSleep);
    EXPECT_EQ(icon->object().canvasPosition(), markerAt) << "the icon jumps to the marker";
    EXPECT_EQ(icon->sleepGo->parent(), Ref<Object>(&icon->object()));
    EXPECT_FALSE(icon->sleepGo->activeSelf());
    EXPECT_FALSE(icon->sleepEffect->activeSelf());
}

// A knight raised while its fall still waits stays up: the rest of its death sequence does not run.
TEST_F(UnitDisplay, AKnightRaisedBeforeItsFallStaysUp) {
    const Ref<BXBattleManager> manager = openBattle({81201, 181201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    BXBattleUnit& knight = *manager->allHeroUnits.back();
    knight._hpController->getDamaged(Number(1000000000), false, {}, false);
    stepBattleSeconds(0.3f);
    knight.revive(Number(10), Number(0));
    stepBattleSeconds(1);
    EXPECT_FALSE(knight.isDead);
    EXPECT_FALSE(falling(knight));
    EXPECT_TRUE(knight._hpController->object().activeSelf());
    EXPECT_EQ(std::ranges::count(manager->remainingHeroUnits, Ref<BXBattleUnit>(&knight)), 1);
}

TEST_F(UnitDisplay, AFallenFigureKeepsItsFallUntilRevived) {
    const Ref<BXBattleManager> manager = openBattle({81201, 181201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    BXBattleUnit& knight = *manager->allHeroUnits.back();
    ASSERT_TRUE(knight.armature);
    knight._hpController->getDamaged(Number(1000000000), false, {}, false);
    stepSeconds(knight.DAMAGE_ANIM_TIME + 0.3f);
    ASSERT_TRUE(knight.isDead);
    const std::string fall(knight.armature->currentAnimation());
    knight.changeModelAnim("idle", true, 1);
    knight.changeModelAnim("attack");
    EXPECT_EQ(knight.armature->currentAnimation(), fall);
    knight.revive(Number(10), Number(0));
    EXPECT_FALSE(knight.isDead);
    EXPECT_EQ(knight.armature->currentAnimation(), "idle");
    knight._hpController->addHp(Number(5));
    step();
    EXPECT_TRUE(knight._hpController->healText->object().activeSelf())
        << "the killing blow's number, cut short when the bars went, holds up no later text";
}

}  // namespace
}  // namespace tw
