/*
 * Turns a knight's record or an enemy's table row into a fighting unit, then serves its stats,
 * figure and death to the battle. Either init method picks the image, loads the figure, fills the
 * stats, lets the side's controller take them over, captures the raw values and shows the name, in
 * that order. Getters add the battle's ability rates to a knight's raw stats at each read, while
 * setters write raw values. Animation requests pass through changeModelAnim to playOnFigure, and
 * IEDie takes a fallen unit out of the lists before its fall is shown.
 */
#include "battle/units/battle_unit.h"

#include "battle/flow/dda_manager.h"

#include <array>
#include <cmath>

#include "battle/bar/action_bar.h"
#include "battle/bar/action_panel.h"
#include "battle/damage/damage_rules.h"
#include "battle/damage/hp_controller.h"
#include "battle/damage/mp_controller.h"
#include "battle/effects/camera_shake.h"
#include "battle/effects/unit_motion.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/flow/turn_rules.h"
#include "battle/models/character_model.h"
#include "battle/models/character_model_controller.h"
#include "battle/models/model_manager.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/knight_growth.h"
#include "data/stat_holders.h"
#include "engine/rig/armature.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_knight_badges.h"
#include "platform/log.h"
#include "state/records/knights.h"
#include "state/records/settings.h"
#include "ui/language/language_helpers.h"

namespace tw {

// The parts marked optional may be absent from a unit's object, so the code below tests those it
// touches before using them. A new use of one needs the same test.
TW_COMPONENT(BXBattleUnit) {
    TW_FIELD(_battleUnitType);
    TW_OPTIONAL(_apController);
    TW_OPTIONAL(_hpController);
    TW_OPTIONAL(_mpController);
    TW_OPTIONAL(unit_model);
    TW_OPTIONAL(unit_character_model);
    TW_OPTIONAL(unit_character_model);
    TW_OPTIONAL(actionSign);
    TW_OPTIONAL(optionSign);
    TW_OPTIONAL(shadowImg);
    TW_OPTIONAL(statusPanel);
    TW_OPTIONAL(actionUnitStatusText);
    TW_OPTIONAL(status);
    TW_OPTIONAL(unit_sleep);
    TW_OPTIONAL(unit_shield);
    TW_OPTIONAL(unit_taunt);
    TW_OPTIONAL(unit_bloodShield);
    TW_OPTIONAL(unit_assassinMake);
    TW_OPTIONAL(unit_focusMake);
    TW_OPTIONAL(immuneNegtiveEffect);
    TW_OPTIONAL(openAllBonus);
    TW_OPTIONAL(alwaysGoodEvent);
    TW_OPTIONAL(EffectPlayPos);
    TW_OPTIONAL(BulletPlayPos);
    TW_OPTIONAL(nameText);
    TW_OPTIONAL(starImgs);
    TW_OPTIONAL(nameColors);
    TW_OPTIONAL(knightPromoteNum);
    TW_OPTIONAL(resistIcons);
    TW_OPTIONAL(physShiled50);
    TW_OPTIONAL(physShiled80);
    TW_OPTIONAL(physShiled100);
    TW_OPTIONAL(magicShiled50);
    TW_OPTIONAL(magicShiled80);
    TW_OPTIONAL(magicShiled100);
    TW_OPTIONAL(ReduceText);
    TW_OPTIONAL(unit_die);
    TW_OPTIONAL(lightBg);
    TW_OPTIONAL(DamagePanel);
    TW_FIELD(moveDistance);
    TW_FIELD(moveTime);
    TW_FIELD(DAMAGE_ANIM_TIME);
    TW_FIELD(bulletOffsetX);
    TW_FIELD(bulletOffsetY);
    TW_OPERATION(tapped);
}

namespace {

constexpr int kModelTypeBlock = 100000;
// The rigs' name for the fall that the death sequence plays.
constexpr std::string_view kFallAnimation = "destory";
constexpr int kMostNameColour = 6;
constexpr int kPromotedFrom = 6;
// The dressed figure's scale that stands a knight about as tall as the board's.
constexpr float kKnightFigureScale = 0.5f;

// A knight's stat plus its percent of an ability rate, in the pipeline's rounding.
Number withRate(const Number& value, int rate) {
    // 200 at a rate of 15 gives 230. Calls can be nested, and then the rates compound: 200 at 10
    // and again at 10 gives 242, not 240.
    return value + (value * static_cast<float>(rate)) / 100;
}

int withRoundedRate(int value, int rate) {
    // nearbyint rounds halves to the even neighbour in the default mode: 25 at a rate of 10 adds
    // 2.5, rounded to 2, and gives 27, while 35 adds 3.5, rounded to 4, and gives 39.
    return value + static_cast<int>(std::nearbyint(static_cast<float>(value * rate) / 100));
}

}  // namespace

void BXBattleUnit::wake() {
    if (!_apController) _apController = object().inChildren<BXActionPanelController>();
    if (_apController) _apController->object().scale = {1.2f, 1.2f};
    // Only the controller of the unit's own side is looked up, so _battleUnitType must already be
    // right here. The init methods set the type themselves and add the controller if it was not
    // found.
    if (isHero()) {
        _heroController = object().inChildren<BXHeroController>();
    } else {
        _enemyController = object().inChildren<BXEnemyController>();
    }
    if (!_hpController) _hpController = object().inChildren<BXHpController>();
    if (!_mpController) _mpController = object().inChildren<BXMpController>();
    // The label is translated again from the key, which is why the key is kept beside the shown
    // text. Before an init method has run the key is empty and the label stays untouched.
    onLanguageChange(*this, [this] {
        if (nameText && !_nameKey.empty()) nameText->setText(T(_nameKey));
    });
}

void BXBattleUnit::onDestroy() {
    // Gives back what loadModel took from the ModelManager. A dressed figure came from
    // unit_character_model instead, so releasing model_id for it would return a model this unit
    // never loaded.
    if (model && !_dressedFigure) ModelManager::Instance().ModelDestroy(model_id);
}

// Appends to the list without clearing it; initHeroController empties skills first, or a second
// set-up would list the skills twice.
void BXBattleUnit::addSkillByCareerType(int careerType, int level) {
    for (std::string& name : careerSkillNames(careerType, level)) skills.push_back(std::move(name));
}

// Sets up a knight from the record behind its hash code. Without a record, or when no figure
// loads, the stats and career skills are skipped, but the equipment blocks, the controller and the
// name are still set up.
void BXBattleUnit::initHeroController(int heroHashcode) {
    BXDataManager& data = BXDataManager::Instance();
    skills.clear();
    isFacingRight = true;
    _battleUnitType = CharacterType::Hero;
    if (!_heroController) _heroController = object().getOrAdd<BXHeroController>();

    unityHashcode = heroHashcode;
    const RecordRef<GDEHeroData> record = data.GetHeroOwnedByHashcode(heroHashcode);
    const int id = data.getHeroIdByHashCode(heroHashcode);
    const Ref<BXHero> hero = object().add<BXHero>();
    _heroController->_hero = hero;
    // The dressed figure has to be in place before loadModel runs: with _dressedFigure set,
    // loadModel notes the model's number and leaves armature and model as they are.
    if (unit_character_model && record) {
        unit_character_model->initCharacterModel(
            heroHashcode, static_cast<BXConstants::CharacterAnimType>(DataKnights::careerOfKnight(id)),
            kKnightFigureScale);
        if (const auto& figure = unit_character_model->currentCharacterModel()) {
            armature = figure->_armatureComp;
            model = figure->root;
            _dressedFigure = true;
        }
    }
    // loadModel looks its figure up by characterId, so this comes first. The id's
    // hundred-thousands choose the model type: 10000001 gives 100.
    characterId = data.getCharatorImage(static_cast<DataCharacterImages::ModelType>(id / kModelTypeBlock), id, false,
                                        false, false);
    if (record && loadModel()) {
        const int code = DataKnights::getHeroCareerById(id);
        const CareerType career = DataKnights::careerOfKnight(id);
        const auto base = data.GetHeroDataByID(id, record->starNumUpgradeTimes());
        _heroController->canEquipTwoStones = base.canEquipTwoStones;
        const int grade = data.getLevelByExp(Number(record->n_exp()));
        Stats stats;
        // For a knight LEVEL holds the stars; the level from experience travels separately as the
        // grade.
        stats.LEVEL = base.starNum;
        // Potion gains join the base values here, before initHeroData receives the stats together
        // with the career, the grade and the wake count.
        stats.HP = base.hp + Number(record->n_hpPotionAdd());
        stats.STR = base.str + Number(record->n_strPotionAdd());
        stats.DEF = base.def;
        stats.SPEED = base.speed;
        stats.CRI = base.cri;
        stats.CRIDmg = base.criDmg;
        stats.DODGE = base.dodge;
        stats.DmgReduction = base.dmgReduction;
        stats.DmgReflection = base.dmgReflection;
        stats.GoldRate = base.goldRate;
        stats.MGDamage = base.mgDamage + Number(record->n_mgDamagePotionAdd());
        stats.MGRate = base.mgRate;
        stats.MP = base.mp + Number(record->n_mpPotionAdd());
        stats.HPRegenPerTurn = base.hpRegenPerTurn;
        stats.ID = id;
        stats.Name = base.name;
        _nameKey = stats.Name;
        hero->initHeroData(career, grade, stats, record->wakeNum());
        (void)code;
        addSkillByCareerType(static_cast<int>(career), base.starNum);
    }

    // The equipment blocks sit on the figure's holder, as the stat holder expects to sum them.
    Object& holder = unit_model ? *unit_model : object();
    // The blocks are added first and filled from the record afterwards; the stones' count depends
    // on canEquipTwoStones, which was read from the knight's data above.
    _heroController->_armor = holder.add<BXArmor>();
    _heroController->_masterHand = holder.add<BXMasterHand>();
    _heroController->_slaveHand = holder.add<BXSlaveHand>();
    _heroController->_stone1 = holder.add<BXStone>();
    data.setArmor(heroHashcode, *_heroController->_armor);
    data.setMasterHand(heroHashcode, *_heroController->_masterHand);
    data.setSlaveHand(heroHashcode, *_heroController->_slaveHand);
    data.setStone(heroHashcode, *_heroController->_stone1);
    if (_heroController->canEquipTwoStones) {
        // The second stone has a record slot of its own; the stat sum counts it only for knights that allow it.
        _heroController->_stone2 = holder.add<BXStone>();
        const RecordRef<GDEEquipmentData> second = data.GetHeroEquipStone(heroHashcode, true);
        // An empty slot shows either as no record or as equipment number 0. Both give the second
        // stone empty data, so the block exists whenever the knight allows two stones.
        if (second && second->equipId() != 0)
            data.setStone2(heroHashcode, *_heroController->_stone2);
        else
            _heroController->_stone2->initDataEmpty();
    }
    // Runs once the pieces are filled, because the controller sums them into the knight's stats; a
    // piece filled later would be left out of that sum.
    _heroController->InitHeroBasicProperties();

    // Copies from the controller, so it must follow the call that fills it.
    captureBaseValues();
    if (_apController) _apController->initActionPanel(skills, _heroController->ID);
    if (unit_model) modelOriginLocalPos = unit_model->localPosition();
    showName();
}

void BXBattleUnit::refreshIcons() {
    // In order: blows resisted, spells resisted, a magic shield.
    const bool shown[] = {physReduce > 0, magicReduce > 0, hasMagicShield};
    // Stops at the shorter of the two lists, so a unit with fewer icons shows just the first
    // marks.
    for (std::size_t i = 0; i < resistIcons.size() && i < std::size(shown); ++i)
        if (resistIcons[i]) resistIcons[i]->setActive(shown[i]);
}

// Sets up an enemy from its row in the enemy table, scaled for the level, the difficulty and the
// kind of enemy. An id without a row gets no figure and no table stats, but the controller and the
// name are still set up.
void BXBattleUnit::initEnemyController(int heroId, BXConstants::BattleEnvironment envierment, EnemyType enemyType) {
    BXDataManager& data = BXDataManager::Instance();
    BXGameManager& game = BXGameManager::Instance();
    _enemyType = enemyType;
    skills.clear();
    isFacingRight = false;
    _battleUnitType = CharacterType::Enemy;
    if (!_enemyController) _enemyController = object().getOrAdd<BXEnemyController>();

    unityId = heroId;
    const Ref<BXEnemy> enemy = object().add<BXEnemy>();
    _enemyController->_enemy = enemy;
    const TableList table = data.ReadFromCSV("enemy");
    const TableRow* row = table->find("id", std::to_string(heroId));
    if (row) {
        EnemyBase base;
        base.hp = DataTables::getInteger(*row, "hp");
        base.str = DataTables::getInteger(*row, "str");
        base.goldRate = Number(row->at("goldRate"));
        base.physReduce = DataTables::getInteger(*row, "physReduce");
        base.magicReduce = DataTables::getInteger(*row, "magicReduce");
        // The shield and class columns are looked up with a test, so a row without them reads as
        // no shield and no boss.
        const auto shield = row->find("mShield");
        base.magicShield = shield != row->end() && shield->second == "1";
        const auto cls = row->find("class");
        isBoss = cls != row->end() && cls->second == "BOSS";

        const DDAManager& difficulty = DDAManager::Instance();
        // The scaling levels come from the current level, the difficulty's level and start, and
        // the game type. scaleEnemy then turns the row's base into HP, STR, gold rate and
        // resistances; the other stats go from the row to the unit unscaled.
        const ScalingLevels levels =
            enemyScalingLevels(game.currentLevel, difficulty.DDALevel(), difficulty.StartLevel, game.gameType);
        logInfo("DDA: {}  {}", game.currentLevel, levels.E);
        const EnemyScaled scaled = scaleEnemy(base, levels, game.gameType, enemyType, data.getUnlockedChapter());
        // The resistances and the shield live on the unit and not in Stats: the attack reads
        // physReduce and hasMagicShield straight from its target. The icons are refreshed after
        // all three are set.
        physReduce = scaled.physReduce;
        magicReduce = scaled.magicReduce;
        hasMagicShield = scaled.magicShield;
        refreshIcons();

        characterId = enemyImage(heroId, envierment, enemyType);
        // Set before loadModel, because placeModel applies modelScale as soon as the figure has
        // been made.
        modelScale = figureScaleOf(enemyType);
        if (loadModel()) {
            Stats stats;
            stats.LEVEL = 1;
            stats.HP = scaled.hp;
            stats.STR = scaled.str;
            stats.DEF = DataTables::getInteger(*row, "def");
            stats.SPEED = DataTables::getInteger(*row, "speed");
            stats.CRI = DataTables::getInteger(*row, "cri");
            stats.CRIDmg = DataTables::getInteger(*row, "criDamage");
            stats.DODGE = DataTables::getInteger(*row, "dodge");
            stats.DmgReduction = DataTables::getInteger(*row, "dmgReduction");
            stats.DmgReflection = DataTables::getInteger(*row, "dmgReflection");
            stats.GoldRate = scaled.goldRate;
            stats.MGDamage = Number(row->at("mgDamage"));
            stats.MGRate = DataTables::getInteger(*row, "mgRate");
            stats.MP = Number(row->at("mp"));
            stats.HPRegenPerTurn = Number(row->at("hpRegenPerTurn"));
            stats.ID = DataTables::getInteger(*row, "id");
            // The table's name is the key of the monster's name in each language.
            _nameKey = row->at("name");
            stats.Name = T(_nameKey);
            enemy->initData(stats);
            _enemyController->dropItemStr = row->at("dropItems");
        }
    }
    _enemyController->InitEnemyBasicProperties();
    captureBaseValues();
    if (_apController) _apController->initActionPanel(skills, heroId);
    if (unit_model) modelOriginLocalPos = unit_model->localPosition();
    if (shadowImg) shadowImg->setActive(false);
    showName();
}

void BXBattleUnit::captureBaseValues() {
    // The raw values: a state that ends writes them back through the setters, which take raw values, so a capture
    // with the ability rates in it would add the rates again at every restore.
    const BXBasicProperty* holder = isHero() ? static_cast<const BXBasicProperty*>(_heroController.get())
                                             : static_cast<const BXBasicProperty*>(_enemyController.get());
    // With no controller for the unit's side there is nothing to capture, and the earlier values
    // stay.
    if (!holder) return;
    originalDmgRef = holder->DmgReflection;
    originalSTR = holder->STR;
    originalMgDamage = holder->MGDamage;
    originalDEF = holder->DEF;
    originalHpRegen = holder->HPRegenPerTurn;
}

// Two steps: the enemy's id, the surroundings and its type choose a model type, and that type with
// the id and the boss flags chooses the image number.
int BXBattleUnit::enemyImage(int enemyId, BXConstants::BattleEnvironment envierment, EnemyType enemyType) {
    BXDataManager& data = BXDataManager::Instance();
    const auto modelType = data.getEnemyType(enemyId, BXConstants::CharacterAnimType::Enemy, envierment, enemyType);
    return data.getCharatorImage(modelType, enemyId, enemyType == EnemyType::MiniBoss,
                                 enemyType == EnemyType::FinalBoss, enemyType == EnemyType::LargeBoss);
}

float BXBattleUnit::figureScaleOf(EnemyType enemyType) {
    // LargeBoss keeps scale 1.0 like a normal enemy; its size must come from the image chosen for
    // it.
    return enemyType == EnemyType::MiniBoss ? 1.5f : enemyType == EnemyType::FinalBoss ? 2.0f : 1.0f;
}

std::string BXBattleUnit::figurePath(int image) {
    const TableRow* row = BXDataManager::Instance().ReadCharatorImageItem(image);
    // An image number without a row gives an empty path, which callers have to expect.
    return row ? ModelManager::modelPath(DataTables::getInteger(*row, "modelid")) : std::string();
}

// Makes the figure for characterId and reports whether the unit has one. The init methods fill the
// stats only on true, so a failure here leaves a unit without its data as well as without its
// figure.
bool BXBattleUnit::loadModel() {
    BXDataManager& data = BXDataManager::Instance();
    const TableRow* image = data.ReadCharatorImageItem(characterId);
    if (!image) return false;
    const int modelId = DataTables::getInteger(*image, "modelid");
    if (_dressedFigure) {
        model_id = modelId;
        return true;
    }
    // The test of model matters as much as the number: after a failed load model_id is already the
    // new one, and without a figure the load is tried again.
    if (modelId == model_id && model) return true;
    // The old figure goes first, while model_id still names it; once the number is overwritten the
    // manager could not be told which model to release.
    if (model) {
        ModelManager::Instance().ModelDestroy(model_id);
        model->destroy();
    }
    model_id = modelId;
    const std::shared_ptr<const ModelTemplate> figure = ModelManager::Instance().LoadModel(model_id);
    if (!figure || !figure->rig) return false;
    // The figure hangs under unit_model when there is one and otherwise under the unit itself, so
    // it moves with its holder.
    model = figure->instantiate(unit_model ? unit_model : Ref<Object>(&object()));
    const Ref<Object> armatureObject = model->find("Armature");
    // A figure without this child leaves armature null, and playOnFigure then ignores animation
    // requests.
    armature = armatureObject ? armatureObject->get<Armature>() : Ref<Armature>();
    if (armature) armature->play("idle", Armature::kForever);
    placeModel();
    return true;
}

void BXBattleUnit::placeModel() {
    if (!model) return;
    // A negative width mirrors the figure, so an enemy at scale 1.5 gets -1.5 by 1.5 and faces
    // left.
    model->scale = {isFacingRight ? modelScale : -modelScale, modelScale};
}

void BXBattleUnit::showName() {
    if (nameText) nameText->setText(getUnitName());
    if (nameText && isHero()) {
        // The five named knights' figures carry their names at heights of their own.
        struct NameHeight {
            int knight;
            float y;
        };
        static constexpr NameHeight kNamedHeights[] = {
            {10000001, 10}, {10000002, 4}, {10000003, 44.2f}, {10000004, 26.5f}, {10000005, 42.9f}};
        const int id = BXDataManager::Instance().getHeroIdByHashCode(unityHashcode);
        for (const NameHeight& named : kNamedHeights)
            if (named.knight == id) nameText->object().setLocalPosition({0, named.y});
    }
    // Enemies have no star row, no star colour and no badge, so the rest concerns knights.
    if (!isHero()) {
        for (const Ref<Object>& star : starImgs)
            if (star) star->setActive(false);
        return;
    }
    // Three stars light the first three images; six or more light none. The colour index stops at
    // 6 and wraps at the list's length: eight stars with five colours give 6, then 1.
    const int stars = getUnitLEVEL();
    if (nameText && !nameColors.empty())
        nameText->color =
            nameColors[static_cast<std::size_t>(std::clamp(stars, 0, kMostNameColour)) % nameColors.size()];
    // From six stars the row of stars gives way to the promote badge.
    for (std::size_t i = 0; i < starImgs.size(); ++i)
        if (starImgs[i]) starImgs[i]->setActive(static_cast<int>(i) < stars && stars < kPromotedFrom);
    if (knightPromoteNum) knightPromoteNum->initDiaNum(stars);
}

// Effective stats

namespace {
const BXBattleManager* managerOf(const Ref<BXBattleManager>& manager) {
    return manager ? manager.get() : nullptr;
}
}  // namespace

// Picks the stats block of the unit's side and dereferences its controller without a test, so the
// getters using it need wake or an init method to have found one.
#define TW_HOLDER \
    (isHero() ? static_cast<const Stats&>(*_heroController) : static_cast<const Stats&>(*_enemyController))

int BXBattleUnit::getUnitLEVEL() const {
    return TW_HOLDER.LEVEL;
}
Number BXBattleUnit::getUnitHP() const {
    return TW_HOLDER.HP;
}
Number BXBattleUnit::getUnitMP() const {
    return TW_HOLDER.MP;
}
// The stored STR stays raw and the rates are applied on each read, so a changed ability rate shows
// at once. Enemies, and knights without a battle manager, return the raw value.
Number BXBattleUnit::getUnitSTR() const {
    const BXBattleManager* m = managerOf(_battleManager);
    if (!isHero() || !m) return TW_HOLDER.STR;
    return withRate(withRate(TW_HOLDER.STR, m->abilityDamageRate), m->abilityPhysicalRate);
}
// Shares the general damage rate with STR, but takes the magic rate where STR takes the physical
// one.
Number BXBattleUnit::getUnitMGDamage() const {
    const BXBattleManager* m = managerOf(_battleManager);
    if (!isHero() || !m) return TW_HOLDER.MGDamage;
    return withRate(withRate(TW_HOLDER.MGDamage, m->abilityDamageRate), m->abilityMagicRate);
}
int BXBattleUnit::getUnitDEF() const {
    return TW_HOLDER.DEF;
}
// The rate is a percentage of the stat, not points on top: a CRI of 40 at a rate of 25 gives 50.
int BXBattleUnit::getUnitCRI() const {
    const BXBattleManager* m = managerOf(_battleManager);
    if (!isHero() || !m) return TW_HOLDER.CRI;
    return withRoundedRate(TW_HOLDER.CRI, m->abilityCRIRate);
}
// Here the ability is added as points: 150 with a rate of 20 gives 170, not 180.
int BXBattleUnit::getUnitCRIDmg() const {
    const BXBattleManager* m = managerOf(_battleManager);
    if (!isHero() || !m) return TW_HOLDER.CRIDmg;
    return TW_HOLDER.CRIDmg + m->abilityCRIDmgRate;
}
int BXBattleUnit::getUnitDODGE() const {
    const BXBattleManager* m = managerOf(_battleManager);
    if (!isHero() || !m) return TW_HOLDER.DODGE;
    return withRoundedRate(TW_HOLDER.DODGE, m->abilityDODGERate);
}
int BXBattleUnit::getUnitDmgReduction() const {
    return TW_HOLDER.DmgReduction;
}
int BXBattleUnit::getUnitDmgReflection() const {
    return TW_HOLDER.DmgReflection;
}
Number BXBattleUnit::getUnitGoldRate() const {
    const BXBattleManager* m = managerOf(_battleManager);
    if (!isHero() || !m) return TW_HOLDER.GoldRate;
    // A stored rate of 2 with an ability rate of 50 gives 3.
    return TW_HOLDER.GoldRate * (static_cast<float>(m->abilityGoldRate) / 100 + 1);
}
int BXBattleUnit::getUnitMGRate() const {
    return TW_HOLDER.MGRate;
}
Number BXBattleUnit::getUnitHPRegenPerTurn() const {
    return TW_HOLDER.HPRegenPerTurn;
}
// This value sits on the knights' controller and not in Stats, so enemies report zero and
// setUnitMpRegen does nothing for them.
Number BXBattleUnit::getUnitMPRegenPerTurn() const {
    return isHero() ? _heroController->MPRegenPerTurn : Number();
}
int BXBattleUnit::getUnitSpeed() const {
    return TW_HOLDER.SPEED;
}
int BXBattleUnit::getUnitID() const {
    return TW_HOLDER.ID;
}
std::string BXBattleUnit::getUnitName() const {
    return TW_HOLDER.Name;
}

#undef TW_HOLDER

// The writable counterpart of the getters' lookup, with the same need for a controller to be
// present.
Stats& holderOf(BXBattleUnit& unit) {
    return unit.isHero() ? static_cast<Stats&>(*unit._heroController) : static_cast<Stats&>(*unit._enemyController);
}

// Takes a raw value. Writing back what getUnitSTR returned would bake the rates in: 200 at 10
// percent reads as 220, and once stored it would read as 242. The MGDamage setter has the same
// rule.
void BXBattleUnit::setUnitSTR(const Number& value) {
    holderOf(*this).STR = value;
}
void BXBattleUnit::setUnitDEF(int value) {
    holderOf(*this).DEF = value;
}
void BXBattleUnit::setUnitDmgReflection(int value) {
    holderOf(*this).DmgReflection = value;
}
void BXBattleUnit::setUnitHpRegen(const Number& value) {
    holderOf(*this).HPRegenPerTurn = value;
}
void BXBattleUnit::setUnitMGDamage(const Number& value) {
    holderOf(*this).MGDamage = value;
}
void BXBattleUnit::setUnitMpRegen(const Number& value) {
    if (isHero()) _heroController->MPRegenPerTurn = value;
}

// Turns and display

void BXBattleUnit::setOptionSignState() {
    if (optionSign) optionSign->setActive(isOptionTarget);
}

void BXBattleUnit::showActionSign(bool shown) {
    if (actionSign) actionSign->setActive(shown);
}

void BXBattleUnit::changeModelAnim(const std::string& name, bool loop, float speed) {
    // A fallen unit keeps its fall; only the death sequence and a revival move its figure.
    if (isDead) return;
    // For the last boss the requested animation is never played: four names cause a quake, other
    // names just set the speed.
    if (_enemyType == EnemyType::FinalBoss) {
        // The last boss's figure holds its pose and quakes where another would flinch, strike or fall.
        if (name == "hurt" || name == "attack01" || name == "attack" || name == "die")
            tween::shake(object(), 0.3f, {.strength = 20, .vibrato = 10, .randomness = 90, .fadeOut = false});
        if (armature) armature->timeScale = speed;
        return;
    }
    playOnFigure(name, loop, speed);
}

// The lower of the two ways to the rig. Unlike changeModelAnim it has no special case for the last
// boss, and it lets a dead unit play its die and fall animations, which is why IEDie calls it
// directly.
void BXBattleUnit::playOnFigure(const std::string& name, bool loop, float speed) {
    if (!armature) return;
    // A fallen unit keeps its fall: a skill that ends after its performer died must not stand it up again.
    if (isDead && name != BXConstants::AnimName_DIE && name != kFallAnimation) return;
    std::string chosen = name;
    // Knights' rigs name their strike "attack01"; both figure kinds carry "attack" as a copy.
    if (!armature->hasAnimation(chosen)) return;
    armature->timeScale = speed;
    armature->play(chosen, loop ? Armature::kForever : Armature::kOwnCount);
}

bool BXBattleUnit::canMeleeAttack() const {
    // The tw:: is needed: inside the class the bare name finds this member, which takes no
    // arguments, and hides the free function.
    return tw::canMeleeAttack(characterId, _enemyType);
}

void BXBattleUnit::tapped() {
    // The unit decides nothing about a tap; the manager judges whether it selects a target.
    if (_battleManager) _battleManager->unitTouched(Ref<BXBattleUnit>(this));
}

// Copies the settings into a value, so a motion already running keeps the facing and origin it
// started with. The CanvasGroup is added to unit_model on first use.
UnitMotion BXBattleUnit::motion() const {
    UnitMotion shown;
    shown.unit_model = unit_model;
    shown.group = unit_model ? unit_model->getOrAdd<CanvasGroup>() : Ref<CanvasGroup>();
    shown.moveTime = moveTime;
    shown.moveDistance = moveDistance;
    shown.bulletOffsetX = bulletOffsetX;
    shown.bulletOffsetY = bulletOffsetY;
    shown.isFacingRight = isFacingRight;
    shown.modelOriginLocalPos = modelOriginLocalPos;
    return shown;
}

Sequence BXBattleUnit::IEplayMoveTowardAnimation(Ref<BXBattleUnit> target) {
    if (!target) co_return;
    // The target's position is read once, at the start; a target that moves later is not followed.
    auto toward = UnitMotion::IEplayMoveTowardAnimation(motion(), target->object().worldPosition());
    co_await toward;
}

Sequence BXBattleUnit::IEplayMoveBackAnimation() {
    auto back = UnitMotion::IEplayMoveBackAnimation(motion());
    co_await back;
}

void BXBattleUnit::playDieAnimation() {
    // Starts the sequence and returns without waiting for it, so the caller carries on while the
    // unit falls.
    run(IEDie());
}

void BXBattleUnit::countKill() const {
    // Every kill counts for the kill quests, a boss's also for the boss quests of its level.
    BXDataManager& data = BXDataManager::Instance();
    data.addTargetkilledMonsterNum(unityId);
    if (isBoss) {
        data.addAchievementDataByType("killBoss", 1);
        data.addTargetkilledBossNum(BXGameManager::Instance().currentLevel);
    } else {
        data.addAchievementDataByType("killEnemy", 1);
    }
}

// Expects isDead to be set already, since it tests the flag after its waits and stops if the unit
// was raised. Lists and marks change before the first wait; the figure's fall, the kill count and
// the outcome come later.
Sequence BXBattleUnit::IEDie() {
    // At once the unit leaves the fight: its side's list, its marks and its bars.
    const Ref<BXBattleManager> manager = _battleManager;
    // The lists hold Refs, so the unit needs one to itself to be found and erased.
    const Ref<BXBattleUnit> me(this);
    bool won = false;
    if (manager) {
        if (isHero()) {
            std::erase(manager->remainingHeroUnits, me);
        } else {
            std::erase(manager->remainingEnermyUnits, me);
            // A later gathering of the wave by tag must not find it.
            object().tag = "Untagged";
            // Checked right after the unit leaves the list, but acted on after the fall, so the
            // last enemy is seen to drop before BattleSuccess runs.
            won = manager->checkBattleSuccess();
        }
    }
    showActionSign(false);
    hideAllState();
    hideStatusAndShadow();
    if (manager && manager->actionBarManager && BXDataManager::Instance().settingData->battleSpeed() == 0)
        manager->actionBarManager->ShowUnitDieAnim(me);
    // The blow lands first; the fall follows, unless the unit was raised meanwhile.
    co_await waitSeconds(DAMAGE_ANIM_TIME);
    if (!isDead) co_return;

    logInfo("{} die.", object().name);
    // Fetched anew after the wait and tested from here on, as the battle may have ended meanwhile.
    const Ref<BXBattleManager> still = _battleManager;
    if (!isHero() && _enemyType != EnemyType::Normal && still && still->gameManager) {
        if (const Ref<CameraShake> shake = still->gameManager->object().inChildren<CameraShake>()) shake->shake();
        still->gameManager->showWhiteFadeOutEffect();
    }
    // Played on the rig itself: the last boss, which only quakes at other requests, falls too.
    playOnFigure(std::string(kFallAnimation), false, 1);
    if (!isHero()) {
        // A fallen enemy leaves the field; a fallen knight lies where it fell.
        if (model) tween::fade(object().getOrAdd<CanvasGroup>(), 0, 0.3f);
        // Counted past the isDead test, so an enemy raised during the first wait is not counted as
        // a kill.
        countKill();
    }
    // What the fall decides (the next wave, the chests, the defeat and its boxes) waits for an overlay that paused
    // the fight to close; the wave's last fall plays on beneath it, since nothing then holds the field.
    while (BXBattleManager::isPausedInPlay()) co_await nextFrame();
    if (!isHero()) {
        if (won && still) {
            still->BattleSuccess();
        } else {
            logInfo("showNextActionUnit: enemy die not success");
        }
    } else if (still) {
        // The loss is checked first and its result kept for the log; the heroes' status is updated
        // in either case.
        const bool lost = still->checkGameLose();
        if (still->gameManager) still->gameManager->checkHeroesStatus();
        logInfo("{}", lost ? "hero die game lose" : "hero die not lose");
    }
    co_await waitSeconds(0.2f);
    // A unit raised while its fall was playing keeps its HP bar.
    if (!isDead) co_return;

    if (_hpController) {
        if (_hpController->damageText) _hpController->damageText->object().setActive(false);
        _hpController->object().setActive(false);
    }
}

}  // namespace tw

namespace tw {

// Flies a copy of the bullet from this unit to the target and destroys it on arrival. A missing
// bullet or target ends the sequence at once, and a caller awaiting it simply goes on.
Sequence BXBattleUnit::IEplayBulletCastAnimation(Template bullet, Ref<BXBattleUnit> target, float bulletTime) {
    if (!bullet || !target) co_return;
    // The unit's holder on the field, so that the copy flies in the field's own space.
    const Ref<Object> copy = bullet.instantiate(object().parent());
    UnitMotion flight = motion();
    // The flight gets half the time passed in: 0.8 gives 0.4. The change is made on the snapshot,
    // so the unit's own settings stay as they were.
    flight.bulletTime = bulletTime * 0.5f;
    // Both ends fall back to the unit's own position when no marker is set, and both are fixed
    // before the flight starts.
    const Vec2 from = (BulletPlayPos ? *BulletPlayPos : object()).worldPosition();
    const Vec2 to = (target->EffectPlayPos ? *target->EffectPlayPos : target->object()).worldPosition();
    auto fly = UnitMotion::IEplayBulletCastAnimation(flight, copy, from, to);
    co_await fly;
    // The copy may have gone with the field during the flight, hence the test.
    if (copy) copy->destroy();
}

}  // namespace tw
