/*
 * Keeps a fighter's HP and magic shield, takes hits and heals, and shows them as bars and floating
 * numbers. getDamaged is the main path: shield, then reductions, then taunt, then the loss of HP
 * with its rewards, death or poison. Poison goes through getExtraDamaged, which skips the shield
 * and the reductions. Values change at once while the animations run on as sequences, and
 * isAnimFlag makes the floating texts take turns. start must find the unit first, because
 * getDamaged uses it without a check.
 */
#include "battle/damage/hp_controller.h"

#include "battle/damage/damage_rules.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "platform/log.h"
#include "platform/random.h"
#include "progression/rewards/enemy_drops.h"

namespace tw {

TW_COMPONENT(BXHpController) {
    TW_OPTIONAL(HpMpStatus);
    TW_OPTIONAL(hpText);
    TW_OPTIONAL(damageText);
    TW_OPTIONAL(extraDamageText);
    TW_OPTIONAL(healText);
    TW_OPTIONAL(foreImage);
    TW_OPTIONAL(foreShieldImage);
    TW_FIELD(TEXT_MOVE_TIME);
    TW_FIELD(TEXT_MOVE_HEIGHT);
    TW_FIELD(TEXT_ORIGAL_SIZE);
}

namespace {

constexpr float kShieldOfHp = 2.5f;
constexpr Color kDamageColor = Color::rgb(0xfffaf0);
constexpr Color kCriticalColor = Color::rgb(0xffc83d);
constexpr Color kMissColor = Color::rgb(0xc9d6e6);
constexpr Color kHealColor = Color::rgb(0x6cc644);
constexpr Color kCounterColor = Color::rgb(0xff9f2e);

// A career skill's value with the temple levels the player has bought, read at each hit.
int skillBuff(CareerType career, DataBuffs::TempleType type) {
    return BXDataManager::Instance().getSkillBuffByType(career, type);
}

void setFill(const Ref<Object>& bar, float ratio) {
    if (bar) bar->scale = {ratio, 1};
}

}  // namespace

void BXHpController::start() {
    _battleUnit = object().inParents<BXBattleUnit>();
    if (_battleUnit) _charcterType = _battleUnit->_battleUnitType;
    const auto texts = floatingTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The rest positions are recorded before any text has floated, so onDisable can put an
        // interrupted one back.
        if (!texts[i]) continue;
        texts[i]->object().setActive(false);
        _textHomes[i] = texts[i]->object().localPosition();
    }
    initHpPanel();
}

// Stops a text in mid-flight. Clearing isAnimFlag matters most: every later floating text waits
// for it and would otherwise never appear.
void BXHpController::onDisable() {
    if (!isAnimFlag) return;
    const auto texts = floatingTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i]) continue;
        tween::kill(texts[i]->object());
        texts[i]->object().setActive(false);
        texts[i]->object().setLocalPosition(_textHomes[i]);
    }
    isAnimFlag = false;
}

void BXHpController::initHpPanel() {
    if (_charcterType == BXConstants::CharacterType::Enemy) {
        showHpStatus = BXGameManager::Instance().showEnemyState;
        setFill(foreShieldImage, _battleUnit && _battleUnit->hasMagicShield ? 1.0f : 0.0f);
    } else {
        showHpStatus = true;
    }
    run(IERefresh());
}

void BXHpController::refreshState() {
    run(IERefresh());
}

// Refills the unit as well as repainting it: current and maximum HP are both read anew from the
// unit. A unit with 400 HP and a magic shield gets 1000 shield points.
Sequence BXHpController::IERefresh() {
    co_await waitSeconds(0.1f);
    if (HpMpStatus) HpMpStatus->alpha = showHpStatus ? 1.0f : 0.0f;
    if (!_battleUnit) co_return;
    CurrentHp = MaxHp = _battleUnit->getUnitHP();
    if (hpText) hpText->setText(CurrentHp.ToString());
    if (_battleUnit->hasMagicShield) CurrentMShieldHp = MaxMShieldHp = CurrentHp * kShieldOfHp;
    checkHpFull();
    // Both checks write the same hpText, so the shield's comes last and its number is the one
    // shown while it holds.
    if (_battleUnit->hasMagicShield) checkShieldFull();
}

// Applies the setting at once and leaves HP alone, unlike refreshState.
void BXHpController::checkIfShowHpStatus() {
    showHpStatus = _charcterType == BXConstants::CharacterType::Enemy ? BXGameManager::Instance().showEnemyState : true;
    if (HpMpStatus) HpMpStatus->alpha = showHpStatus ? 1.0f : 0.0f;
}

// Returns the damage dealt: zero for a dead unit or a physical hit on a shield, otherwise the
// amount after reductions, capped at MaxHp when it strikes HP.
Number BXHpController::getDamaged(Number damage, bool isMgDmg, Ref<BXBattleUnit> performer, bool canReduce) {
    BXBattleUnit& unit = *_battleUnit;
    if (unit.isDead) return Number();
    BXGameManager& game = BXGameManager::Instance();
    if (game.DEBUG_GODLIKE && unit.isHero()) damage = Number();

    if (unit.hasMagicShield) {
        if (!isMgDmg) {
            // The shield turns every physical hit aside.
            showDamageAnimation(Number(), false);
            unit.showPhysReduceAnim(true);
            return Number();
        }
        showDamageAnimation(damage, true);
        // Damage beyond the shield doesn't spill over: a hit of 100 on 40 remaining points breaks
        // the shield, leaves HP untouched and still returns 100.
        if (damage >= CurrentMShieldHp) {
            unit.hasMagicShield = false;
            if (unit.resistIcons.size() > 2 && unit.resistIcons[2]) unit.resistIcons[2]->setActive(false);
            CurrentMShieldHp = Number();
            checkShieldFull();
            // Called after checkShieldFull so that hpText changes from the shield's number to the
            // HP.
            checkHpFull();
        } else {
            CurrentMShieldHp -= damage;
            checkShieldFull();
        }
        return damage;
    }

    // Without canReduce the hit skips DEF, damage reduction and dodging, and also the attacker's
    // Weakness bonus, which sits in finalDamage.
    if (canReduce) {
        if (unit._currentDefenseState == BXConstants::DefenseType::Defense)
            damage = reduceTwice(damage, unit.getUnitDEF());
        damage = finalDamage(damage, performer);
    }
    // The skill value is the percentage of the hit that remains: at 60, a hit of 100 becomes 60.
    // It applies whether or not canReduce is set.
    if (unit._currentTauntState == BXConstants::TauntType::Taunt) {
        const int buff = skillBuff(CareerType::Soldier, DataBuffs::TempleType::Skill1);
        damage = damage * static_cast<float>(buff) / 100;
    }
    // Must come before isDead is set, since a dead unit starts no damage animation. The text shows
    // the amount before the cap below.
    showDamageAnimation(damage, isMgDmg);
    if (damage > MaxHp) damage = MaxHp;

    const BXBattleManager* manager = unit._battleManager.get();
    // Only a hero hitting an enemy drains HP, and from the capped damage: 200 at a rate of 15
    // heals 30.
    if (performer && manager && manager->abilityVampireRate != 0 && performer->isHero() && !unit.isHero()) {
        logInfo("vampire {}", manager->abilityVampireRate);
        if (performer->_hpController)
            performer->_hpController->addHp(damage * static_cast<float>(manager->abilityVampireRate) / 100);
    }

    // A hit equal to the remaining HP kills. Gold needs a manager to receive it, but the drops are
    // rolled without one.
    if (damage >= CurrentHp) {
        if (!unit.isHero() && unit._enemyController) {
            BXDataManager& data = BXDataManager::Instance();
            const Number gold =
                killGold(unit._enemyController->GoldRate, game.goldRate, data.getGoldPerc(), data.getDoubleCoinRatio());
            if (manager) manager->earnGold(gold, unit._enemyType, Ref<Object>(unit.object()));
            if (unit._enemyType == EnemyType::Normal) {
                rollDropItem();
            } else if (unit._enemyType != EnemyType::None) {
                rollDropItems();
            }
        }
        unit.isDead = true;
        CurrentHp = Number();
        unit.playDieAnimation();
    } else {
        CurrentHp -= damage;
        // Poison bites only after a hit the unit survived. Its damage can still kill, and it isn't
        // part of the returned value.
        if (unit._currentHealthState == BXConstants::HealthType::Poisoning)
            getExtraDamaged(unit.getPoisonDamage(), false);
    }
    checkHpFull();
    return damage;
}

// Steps run in a fixed order: the unit's own reduction, the attacker's Weakness bonus, then the
// dodge, which wipes out whatever is left. A null attacker just skips the bonus.
Number BXHpController::finalDamage(Number damage, Ref<BXBattleUnit> battle) {
    BXBattleUnit& unit = *_battleUnit;
    if (unit.getUnitDmgReduction() != 0) damage = reduceOnce(damage, unit.getUnitDmgReduction());
    if (battle &&
        std::ranges::find(battle->PassiveSkills, BXConstants::PassiveSkill::Weakness) != battle->PassiveSkills.end()) {
        // With 1000 maximum HP the bonus starts below 300; a skill value of 150 then makes the hit
        // one and a half times as strong.
        if (CurrentHp < MaxHp * 0.3f) {
            const int buff = skillBuff(CareerType::Assassin, DataBuffs::TempleType::Skill1);
            damage = damage * (static_cast<float>(buff) / 100);
        }
    }
    const int dodge = unit.getUnitDODGE();
    if (dodge != 0 && dodges(unit.isHero(), dodge, randomRange(0, 100))) damage = Number();
    return damage;
}

void BXHpController::getExtraDamaged(Number damage, bool isCounter) {
    BXBattleUnit& unit = *_battleUnit;
    if (BXGameManager::Instance().DEBUG_GODLIKE && unit.isHero()) damage = Number();
    // Started while the unit still counts as alive, otherwise a killing blow would show no number.
    showExtraDamageAnimation(damage, isCounter);
    if (damage >= CurrentHp) {
        unit.isDead = true;
        CurrentHp = Number();
        if (hpText) hpText->setText("0");
        unit.playDieAnimation();
    } else {
        CurrentHp -= damage;
        if (hpText) hpText->setText(CurrentHp.ToString());
    }
    checkHpFull();
}

// The text shows the full heal even when the cap cuts it: 30 on 90 of 100 floats +30 and ends at
// 100.
void BXHpController::addHp(const Number& val) {
    if (_battleUnit && !_battleUnit->isDead) showHealAnimation(val);
    CurrentHp += val;
    if (CurrentHp > MaxHp) CurrentHp = MaxHp;
    checkHpFull();
}

void BXHpController::setHp(const Number& val) {
    CurrentHp = val < MaxHp ? val : MaxHp;
    checkHpFull();
}

void BXHpController::recoverHp() {
    CurrentHp = MaxHp;
    checkHpFull();
}

void BXHpController::showDamageAnimation(const Number& damage, bool isMgDmg) {
    if (_battleUnit && !_battleUnit->isDead) run(IEHurt(damage, isMgDmg));
}

void BXHpController::showExtraDamageAnimation(const Number& damage, bool isCounter) {
    if (_battleUnit && !_battleUnit->isDead) run(IEExtraDamage(damage, isCounter));
}

void BXHpController::showHealAnimation(const Number& val) {
    if (_battleUnit && !_battleUnit->isDead) run(IEFloatText(healText, val, false, true));
}

void BXHpController::checkHpFull() {
    if (hpText) {
        hpText->setText(CurrentHp.ToString());
        hpText->color = kDamageColor;
    }
    refreshHpProgressBar();
}

void BXHpController::checkShieldFull() {
    if (hpText) hpText->setText(CurrentMShieldHp.ToString());
    const float ratio = Number::ModTwoNumber(CurrentMShieldHp, MaxMShieldHp);
    // Below a twentieth the bar is drawn empty, though the shield still holds: 40 of 1000 gives
    // 0.04 and shows as 0.
    setFill(foreShieldImage, ratio < 0.05f ? 0.0f : ratio);
}

void BXHpController::refreshHpProgressBar() {
    setFill(foreImage, Number::ModTwoNumber(CurrentHp, MaxHp));
}

// The damage is taken by value because the sequence outlives the call that started it; a reference
// could dangle after the first wait.
Sequence BXHpController::IEHurt(Number damage, bool isMgDmg) {
    if (_battleUnit) _battleUnit->changeModelAnim("injured");
    co_await waitSeconds(0.15f);
    if (_battleUnit) {
        const Ref<Object>& at = _battleUnit->EffectPlayPos;
        const Vec2 where = (at ? *at : _battleUnit->object()).worldPosition();
        WMEffectManager& effects = WMEffectManager::Instance();
        if (_battleUnit->isHero()) {
            effects.playCommonEffectHeroHurt(where);
        } else if (isMgDmg) {
            effects.playCommonEffectMgcHurt(where);
        } else {
            effects.playCommonEffectPhyHurt(where);
        }
    }
    co_await waitSeconds(0.2f);
    auto text = IEFloatText(damageText, damage, false, false);
    co_await text;
    // A unit that died in the meantime keeps its death animation instead of going back to idle.
    if (_battleUnit && !_battleUnit->isDead) _battleUnit->changeModelAnim("idle", true);
}

Sequence BXHpController::IEExtraDamage(Number damage, bool isCounter) {
    co_await waitSeconds(0.5f);
    auto text = IEFloatText(extraDamageText, damage, isCounter, false);
    co_await text;
}

Sequence BXHpController::IEFloatText(Ref<Text> text, Number value, bool isCounter, bool isAddVal) {
    if (!text) co_return;
    // All three texts share this flag, so a heal waits until a damage number has finished. The
    // text is checked again after each frame because it may be gone by then.
    while (isAnimFlag) {
        co_await nextFrame();
        if (!text) co_return;
    }
    isAnimFlag = true;
    Object& holder = text->object();
    holder.scale = {1, 1};
    std::string words = std::string(isAddVal ? "+" : "-") + value.ToString();
    Color tint = isAddVal ? kHealColor : kDamageColor;
    // Zero is shown as a miss, which covers dodged hits and physical hits on a shield.
    if (value == Number()) {
        words = BXGameManager::T("Battle_Miss");
        tint = kMissColor;
    } else {
        // The critical mark is used up by the first nonzero text that isn't a heal, so the next
        // number looks normal again.
        if (isCriDmg && !isAddVal) {
            isCriDmg = false;
            words = BXGameManager::T("Battle_Critical") + " " + value.ToString();
            holder.scale = {1.2f, 1.2f};
            tint = kCriticalColor;
        }
        if (isCounter) {
            words = BXGameManager::T("Counter") + " " + words;
            tint = kCounterColor;
        }
    }
    // Read only after the wait above, when no other text is moving, so it is the resting place and
    // not a point in mid-flight.
    const Vec2 home = holder.localPosition();
    text->setText(words);
    text->color = tint;
    text->fontSize = TEXT_ORIGAL_SIZE * 3;
    holder.setActive(true);
    tween::moveY(holder, tween::Space::Local, home.y + TEXT_MOVE_HEIGHT, TEXT_MOVE_TIME);
    tween::fontSize(text, TEXT_ORIGAL_SIZE, TEXT_MOVE_TIME * 0.5f).delay(TEXT_MOVE_TIME / 3);
    tween::fade(text, 0, TEXT_MOVE_TIME).delay(TEXT_MOVE_TIME * 0.5f);
    // The fade starts at half the move time and lasts one full move time, so 1.5 times covers the
    // longest tween. With a move time of 1, the rise ends at 1 and the fade at 1.5.
    co_await waitSeconds(TEXT_MOVE_TIME * 1.5f);
    if (text) {
        text->object().setActive(false);
        text->object().setLocalPosition(home);
        // Setting the tint again undoes the fade, which left the text transparent.
        text->color = tint;
    }
    isAnimFlag = false;
}

}  // namespace tw
