#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "engine/layout/template.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace tw {

class Armature;
class BXActionPanelController;
class BXBattleManager;
class BXEnemyController;
class BXHeroController;
class BXHpController;
class BXMpController;
class EHKnightGemController;
class CharacterModelController;
class Text;
struct UnitMotion;

/// One fighter on the field, a knight of the team or an enemy. Skills, the damage and the turn loop read and change it
/// only through these fields and operations; the stat holder below it keeps the raw values, and the getters add the
/// battle's ability rates to a knight's.
class BXBattleUnit : public Component {
public:
    using CharacterType = BXConstants::CharacterType;

    // Identity and kind

    CharacterType _battleUnitType = CharacterType::Hero;
    EnemyType _enemyType = EnemyType::None;
    bool isBoss = false;
    bool isDead = false;
    bool isFacingRight = true;
    int unityId = 0;
    int characterId = 0;
    int unityHashcode = 0;
    int posIndex = 0;
    std::vector<std::string> skills;
    std::vector<BXConstants::PassiveSkill> PassiveSkills;
    int battleTimes = 0;
    Ref<BXBattleUnit> lastBattleUnit;

    // Controllers

    Ref<BXActionPanelController> _apController;
    Ref<BXHeroController> _heroController;
    Ref<BXEnemyController> _enemyController;
    Ref<BXHpController> _hpController;
    Ref<BXMpController> _mpController;
    Ref<BXBattleManager> _battleManager;

    // Captured base values and battle values

    int originalDEF = 0;
    int originalDmgRef = 0;
    Number originalSTR;
    Number originalMgDamage;
    Number originalHpRegen;
    Number poisonDamagePerTurn;
    int blindDegree = 0;
    int physReduce = 0;
    int magicReduce = 0;
    bool hasMagicShield = false;
    int resistCount = 0;
    int model_id = 0;
    Ref<Object> model;

    // States that the damage and the turn loop test

    BXConstants::HealthType _currentHealthState = BXConstants::HealthType::Normal;
    BXConstants::BlindType _currentBlindState = BXConstants::BlindType::None;
    BXConstants::DefenseType _currentDefenseState = BXConstants::DefenseType::None;
    BXConstants::TauntType _currentTauntState = BXConstants::TauntType::None;
    BXConstants::SleepType _currentSleepState = BXConstants::SleepType::None;
    BXConstants::RageType _currentRageState = BXConstants::RageType::None;
    BXConstants::HideType _currentHideState = BXConstants::HideType::None;
    BXConstants::HpAddType _currentHpAddState = BXConstants::HpAddType::None;
    BXConstants::MpAddType _currentMpAddState = BXConstants::MpAddType::None;
    bool isInvisibleToEnemy = false;
    /// Set by the scene for units that sleep and poison pass over.
    bool immuneNegtiveEffect = false;
    /// Traits a knight's template may carry: while one that carries them stands, the bonus chests open all at once
    /// and the event doors always lead to a good event.
    bool openAllBonus = false;
    bool alwaysGoodEvent = false;

    // Turns left of each state; 0 when it is off.
    int sleepStateLastTimes = 0;
    int healthStateLastTimes = 0;
    int defenseStateLastTimes = 0;
    int blindStateLastTimes = 0;
    int rageStateLastTimes = 0;
    int tauntStateLastTimes = 0;
    int hpAddStateLastTimes = 0;
    int hideStateLastTimes = 0;
    int mpAddStateLastTimes = 0;
    int BloodShieldStateLastTimes = 0;
    bool isOptionTarget = false;

    // Display

    Ref<Armature> armature;
    Ref<Object> unit_model;
    /// A knight's dressed figure, the same as on its seat and in its detail.
    Ref<CharacterModelController> unit_character_model;
    Ref<Object> actionSign;
    Ref<Object> optionSign;
    Ref<Object> shadowImg;
    Ref<Object> statusPanel;
    Ref<Object> unit_assassinMake;
    Ref<Object> unit_focusMake;
    /// One glyph for each running state; the action bar's status panel reads it.
    Ref<Text> actionUnitStatusText;
    /// The row of state icons under the unit, one slot each.
    Ref<Object> status;
    Ref<Object> unit_sleep;
    Ref<Object> unit_shield;
    Ref<Object> unit_taunt;
    Ref<Object> unit_bloodShield;
    /// Where effects on the unit play, and where its projectiles start.
    Ref<Object> EffectPlayPos;
    Ref<Object> BulletPlayPos;
    Ref<Text> nameText;
    /// A knight's name colour by its stars, from none to six and more.
    std::vector<Color> nameColors;
    std::vector<Ref<Object>> starImgs;
    /// The stars beyond five, on a knight of six or more.
    Ref<EHKnightGemController> knightPromoteNum;
    std::vector<Ref<Object>> resistIcons;
    Vec2 modelOriginLocalPos;
    /// The resist badges, by how much of a hit they turn aside; shown once a hit was reduced and left up.
    Ref<Object> physShiled50;
    Ref<Object> physShiled80;
    Ref<Object> physShiled100;
    Ref<Object> magicShiled50;
    Ref<Object> magicShiled80;
    Ref<Object> magicShiled100;
    /// The short text of a reduced hit.
    Ref<Text> ReduceText;
    /// What marks a fallen knight on the field.
    Ref<Object> unit_die;
    Ref<Object> lightBg;
    /// The critical number beside a striking knight: a container of its text and four digit slots.
    Ref<Object> DamagePanel;

    float moveDistance = 0.5f;
    float moveTime = 0.2f;
    float DAMAGE_ANIM_TIME = 0.7f;
    /// A projectile leaves this far ahead of and below the launch point, and flies at the target's height less y.
    float bulletOffsetX = 0.2f;
    float bulletOffsetY = 0.3f;
    /// The figure's size against its rig: bosses stand larger.
    float modelScale = 1;

    // Set-up

    void initHeroController(int heroHashcode);
    void initEnemyController(int heroId, BXConstants::BattleEnvironment envierment, EnemyType enemyType);
    /// The character image that an enemy of the table is drawn with, on that land and as that kind of enemy.
    static int enemyImage(int enemyId, BXConstants::BattleEnvironment envierment, EnemyType enemyType);
    /// The rig that the figure of a character image is, by its resource path; empty when there is none.
    static std::string figurePath(int image);
    /// How much larger than an ordinary enemy's the figure of that kind of enemy is drawn.
    static float figureScaleOf(EnemyType enemyType);
    /// Shows the marks of what the enemy resists: blows, spells and a magic shield.
    void refreshIcons();
    void addSkillByCareerType(int careerType, int level);

    // Effective stats

    int getUnitLEVEL() const;
    Number getUnitHP() const;
    Number getUnitMP() const;
    Number getUnitSTR() const;
    Number getUnitMGDamage() const;
    int getUnitDEF() const;
    int getUnitCRI() const;
    int getUnitCRIDmg() const;
    int getUnitDODGE() const;
    int getUnitDmgReduction() const;
    int getUnitDmgReflection() const;
    Number getUnitGoldRate() const;
    int getUnitMGRate() const;
    Number getUnitHPRegenPerTurn() const;
    Number getUnitMPRegenPerTurn() const;
    int getUnitSpeed() const;
    int getUnitID() const;
    std::string getUnitName() const;
    bool getUnitIsFacingRight() const { return isFacingRight; }
    Number getPoisonDamage() const { return poisonDamagePerTurn; }

    void setUnitSTR(const Number& value);
    void setUnitDEF(int value);
    void setUnitDmgReflection(int value);
    void setUnitHpRegen(const Number& value);
    void setUnitMGDamage(const Number& value);
    void setUnitMpRegen(const Number& value);
    void setPoisonDamage(const Number& value) { poisonDamagePerTurn = value; }

    // Turns and display

    bool isHero() const { return _battleUnitType == CharacterType::Hero; }
    void setOptionSignState();
    void showActionSign(bool shown);
    void hideAssassinMark() {
        if (unit_assassinMake) unit_assassinMake->setActive(false);
    }
    /// The figure plays an animation when it has one; a unit without a figure shows nothing.
    void changeModelAnim(const std::string& name, bool loop = false, float speed = 1);
    // States: skills write a state's value and counter and call its show operation; the unit counts the counters
    // down at each of its turn starts and ends a state whose counter runs out.

    /// The glyphs of the running states, as the status text shows them.
    const std::string& statusGlyphs() const { return _statusGlyphs; }
    void checkStates();
    void checkHpRegenStates();
    void checkMpRegenStates();
    void checkSleepState();
    void checkHealthState();
    void checkDefenseState();
    void checkBlindState();
    void checkRageState();
    void checkTauntState();
    void checkHpAddState();
    void checkHideState();
    void checkMpAddState();
    void checkbBloodShieldState();
    void showSleepState();
    void showUnhealthState();
    void showShield();
    void showBlindState();
    void showRageState();
    void showTauntState();
    void showHpAddState();
    void showHideState();
    void showMpAddState();
    void ShowBloodShield();
    void showBloodShieldState();
    void hideSleepState(bool isdie);
    void hideUnhealthState();
    void hideShield();
    void hideBlindState();
    void hideRageState();
    void hideTauntState();
    void hideHpAddState();
    void hideHideState();
    void hideMpAddState();
    void hideBloodShield();
    void hideBloodShieldState();
    /// Ends poison and sleep at once.
    void PurifyStates();
    /// Flies a copy of `bullet` from the launch point to the target; the copy goes when it lands.
    Sequence IEplayBulletCastAnimation(Template bullet, Ref<BXBattleUnit> target, float bulletTime);
    /// Clears the state display at death; counters and changed stats stay.
    void hideAllState();
    void playDieAnimation();
    void hideDead();
    /// Brings a fallen knight back with the HP and MP given; its states stay as they were.
    void revive(Number hpRecoverVal, Number mpRecoverVal);
    void showStatusAndShadow();
    void hideStatusAndShadow();

    // Resist feedback: the badge for the reduction, a short text, and a hint after three full resists.

    /// After a physical hit; `hasShield` when the magic shield took it.
    void showPhysReduceAnim(bool hasShield);
    void showMagicReduceAnim();
    void showResistMsg();
    Sequence IEShowReduceTextAnimation(std::string textContent, bool isPhysReduce);

    /// The critical number of a knight's blow, drawn in digits; hidden again by `hideCriticalDigits`.
    void showCriticalDigits(int damage);
    void hideCriticalDigits();
    /// Blinks to `moveDistance` in front of the target, and back to its own place.
    Sequence IEplayMoveTowardAnimation(Ref<BXBattleUnit> target);
    Sequence IEplayMoveBackAnimation();
    /// The player touched this unit.
    void tapped();
    /// The attacker's own lunge for figures that fight from afar is nothing.
    bool canMeleeAttack() const;

private:
    void wake() override;
    void onDestroy() override;
    void captureBaseValues();
    UnitMotion motion() const;
    /// Loads the figure of `characterId`; false when there is none.
    bool loadModel();
    void placeModel();
    /// Plays on the figure whatever the unit's state; false loops stop at the animation's own count.
    void playOnFigure(const std::string& name, bool loop, float speed);
    void showName();
    /// The name's key, from which the name is written again when the language changes.
    std::string _nameKey;
    /// True when the figure is the dressed one, which its controller loaded and releases.
    bool _dressedFigure = false;
    std::string _statusGlyphs;
    /// Adds the glyph and the first free icon slot; false when the glyph was already shown.
    bool showStateMark(std::string_view glyph, std::string_view icon);
    void hideStateMark(std::string_view glyph, std::string_view icon);
    /// Counts one counter down; true when it ran out on this turn.
    static bool countDown(int& counter);
    Sequence IEDie();
    /// A fallen enemy advances the quests and deeds that count kills.
    void countKill() const;
};

}  // namespace tw
