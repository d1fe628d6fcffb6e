/*
 * Runs the battle scene from the first title card to the result layers. On start the team is
 * placed and the card shown; after a wait, setCurrentLevel fills the level with enemies, reads the
 * next level ahead and, a moment later, hands over to the battle manager's BattleInit. Level
 * number, pause flags and run type live in BXGameManager, saved progress in BXDataManager, so
 * nearly every step here reads or writes one of them. Land depends on a pair of environments drawn
 * in advance: CheckEnvironment must have picked from it before enemies are added. Chests and event
 * doors pause the run, and closing them calls NextBattle.
 */
#include "battle/flow/game_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/bar/level_bar_manager.h"
#include "battle/damage/hp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/dda_manager.h"
#include "battle/units/battle_unit.h"
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/render/display.h"
#include "engine/rig/rig_data.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "progression/dimension/bx_random_event.h"
#include "progression/results/game_revive.h"
#include "progression/results/game_success.h"
#include "progression/rewards/bonus_chests.h"
#include "progression/rewards/coins.h"
#include "progression/rewards/reward_rules.h"
#include "state/records/settings.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {
namespace {
constexpr float kBonusDelay = 1;
}  // namespace

// The fields marked TW_OPTIONAL are tested before they are used here, or just handed on, as
// loadingPanel is. Fields such as levelText and nextLevelLayer are used without a test, so making
// one of them optional means adding a check wherever it is read.
TW_COMPONENT(BXGameController) {
    TW_FIELD(HeroPositions);
    TW_FIELD(EnemyPositions);
    TW_OPTIONAL(EnemyPosBgEffect);
    TW_FIELD(heroPrefab);
    TW_FIELD(enemyPrefab);
    TW_FIELD(bossPrefab);
    TW_FIELD(heroParent);
    TW_FIELD(enemyParent);
    TW_FIELD(backgroundFrontImg);
    TW_FIELD(backgroundBackImg);
    TW_FIELD(backgroundFrontSps);
    TW_FIELD(backgroundBackSps);
    TW_FIELD(_battleManager);
    TW_OPTIONAL(_levelBarManager);
    TW_FIELD(levelText);
    TW_OPTIONAL(DDaLevelText);
    TW_FIELD(levelStartAnim);
    TW_OPTIONAL(introPanel);
    TW_OPTIONAL(loadingPanel);
    TW_FIELD(levelStarttext);
    TW_FIELD(nextLevelLayer);
    TW_FIELD(imgBlack);
    TW_OPTIONAL(whiteEffectImage);
    TW_FIELD(gameSuccessLayer);
    TW_FIELD(gameFailLayer);
    TW_OPTIONAL(gameSuccessDimensopmBossLayer);
    TW_OPTIONAL(gameFailDimensopmBossLayer);
    TW_OPTIONAL(eventLayer);
    TW_OPTIONAL(coinBurst);
    TW_OPTIONAL(goldText);
    TW_OPTIONAL(autoBattleHint);
    TW_OPTIONAL(badgeHint);
    TW_FIELD(devTeamIds);
    TW_FIELD(devLevel);
    TW_OPERATION(backHome);
    TW_OPERATION(hideBonusLayer);
}

namespace {

Ref<BXGameController> gInstance;

// Slots count from 0 to 4, and addEnemy indexes EnemyPositions with them unchecked, so the scene
// has to supply at least five positions. A boss takes index 2, the middle one.
constexpr int kEnemySlots = 5;
constexpr int kBossSlot = 2;
/// Only a knight of exactly this many stars stands in its light at the start of a battle.
constexpr int kLitStars = 5;
// The card and the wait before the first enemies are timed apart: the card by real seconds in
// hideAnimation, the wait by waitSeconds in IEStartGame. Changing one does not move the other.
constexpr float kTitleCardSeconds = 3;
constexpr float kStartWait = 3;
// About as long as the longest entrance: a walk takes 0.82 s, 1.0 s, or 0.48 + 0.51 = 0.99 s. A
// walking enemy is no option target until it arrives, so a longer walk needs a longer wait here,
// or BattleInit runs while enemies are still on their way.
constexpr float kBattleStartWait = 1;
constexpr int kAutoBattleHintLevel = 10;
constexpr int kBadgeHintLevel = 50;

// The draw pool of a level: each id as many times as its weight.
std::vector<int> enemyPool(int level, bool bosses) {
    // A row with weight 3 puts its id in three times, so a uniform pick from the pool is a
    // weighted pick from the table. Rows without a class count as ordinary enemies, and both
    // appearance bounds are inclusive. A weight of zero leaves the row out, and the pool can come
    // back empty, which callers must test before picking.
    std::vector<int> pool;
    const TableList table = BXDataManager::Instance().ReadFromCSV("enemy");
    for (const TableRow& row : table) {
        const auto cls = row.find("class");
        const bool boss = cls != row.end() && cls->second == "BOSS";
        if (boss != bosses) continue;
        if (DataTables::getInteger(row, "minAppearLevel") > level ||
            DataTables::getInteger(row, "maxAppearLevel") < level)
            continue;
        const int weight = DataTables::getInteger(row, "appearWeight");
        for (int i = 0; i < weight; ++i) pool.push_back(DataTables::getInteger(row, "id"));
    }
    return pool;
}

/// A tenth level's place among the hundred, by which its boss is drawn: 10 to 100.
int bossLevelOf(int level) {
    // Level 130 gives 30, while 200 gives 100 rather than 0, so that every hundredth level finds
    // the rows and the type meant for 100.
    return level % 100 == 0 ? 100 : level % 100;
}

EnemyType bossTypeOf(int bossLevel) {
    // Since bosses come on tenth levels only, 50 is the one value that reaches this range in play:
    // level 150 brings a large boss, 200 a final one and 130 a mini boss.
    if (bossLevel >= 50 && bossLevel <= 59) return EnemyType::LargeBoss;
    return bossLevel == 100 ? EnemyType::FinalBoss : EnemyType::MiniBoss;
}

/// Large and final bosses grow in from nothing where they stand; the others walk in at their size.
bool growsIn(EnemyType enemyType) {
    return enemyType != EnemyType::Normal && enemyType != EnemyType::MiniBoss;
}

std::string levelCaption(int level) {
    return T("LevelCaption", level);
}

std::string levelTitleCard(int level) {
    // The card pads a level below 10 with a zero where the caption starts with the number ("07F"); a caption that
    // reads as words around the number ("第7層") takes none.
    const bool numberFirst = T("LevelCaption").starts_with("{0}");
    return level < 10 && numberFirst ? T("LevelCaption", "0" + std::to_string(level)) : levelCaption(level);
}

}  // namespace

Ref<BXGameController> BXGameController::Instance() {
    return gInstance;
}

void BXGameController::wake() {
    // Set in wake, so Instance() already answers by the time start runs. The reference is cleared
    // again in onDestroy.
    gInstance = Ref<BXGameController>(this);
    BXGameManager& game = BXGameManager::Instance();
    game.forgetPausingOverlays();
    if (devLevel > 0 && game.currentLevel <= 0) {
        // A player reaches a level only with the ones below it passed: the result panel's best level, new-best badge
        // and the level select must agree with the run as they would after a real entry.
        BXDataManager& data = BXDataManager::Instance();
        game.prepareRun(GameType::Normal, devLevel, data.GetCoin());
        if (data.GetMaxPassLevel() < devLevel - 1) data.SetMaxPassLevel(devLevel - 1);
        game.lastMaxPassLevel = data.GetMaxPassLevel();
    }
    if (const Ref<WMSoundManager> sound = BXGameManager::Instance().audioManager)
        sound->ChangeMusicTo(fmt::format("musicGameScene{}", randomRange(1, 4)));
    // Has to follow the development entry above, because the draw takes currentLevel as one of its
    // arguments.
    SetRandomBattleEnvironment(1);
    for (const Ref<Object>& layer : {gameSuccessLayer, gameFailLayer, nextLevelLayer})
        if (layer) layer->setActive(false);
    // The battle's cover for the exit upload; an exit that an earlier scene left half way is not under way here.
    EHAndroidBackController& back = EHAndroidBackController::Instance();
    back.loadingPanel = loadingPanel;
    back.isExiting = false;
}

void BXGameController::onDestroy() {
    // Clears the reference only while it still points here. If another controller has woken before
    // this one goes, its registration stays.
    if (gInstance == this) gInstance = nullptr;
}

// The order matters: hireDevTeam fills the seats that setupHeroes reads, and playLevelStartAnim
// settles the current land before prepareLevel compares against it, so the pictures already on
// show are not readied a second time. Enemies come later, from IEStartGame.
void BXGameController::start() {
    WMEffectManager::Instance().registerBattleEffects();
    hireDevTeam();
    setupHeroes();
    refreshGold();
    playLevelStartAnim();
    prepareLevel(BXGameManager::Instance().currentLevel);
    run(IEStartGame());
}

void BXGameController::hireDevTeam() {
    BXDataManager& data = BXDataManager::Instance();
    // A team that already has a knight in it is left alone, so the development ids never replace a
    // player's choice.
    if (devTeamIds.empty() || data.GetHeroInBattleTeamNum() > 0) return;
    int seat = 0;
    for (const int id : devTeamIds) {
        const auto base = data.GetHeroDataByID(id, 0);
        // The seat is part of the key, so an id listed twice asks for two different keys, such as
        // "dev7-0" and "dev7-1", and each copy is stored as a knight of its own.
        const int hash = data.getKnightUniqHashcode(fmt::format("dev{}-{}", id, seat));
        data.setHeroOwned(id, base.starNum, Number(1), hash, base.name, Number(0), 0);
        data.SetHeroTeam(seat++, hash);
        if (seat == static_cast<int>(HeroPositions.size())) break;
    }
}

void BXGameController::SetRandomBattleEnvironment(int key) {
    const int level = BXGameManager::Instance().currentLevel;
    // Draws until the two lands differ, so that the land changes at every tenth level. Each round
    // uses two keys and then moves on, 1 and 2, then 3 and 4; asking again with the same level and
    // keys could return the same equal pair forever.
    do {
        currentChapterEnvironment[0] = static_cast<BattleEnvironment>(DataDraws::Rand(1, 6, level, key));
        currentChapterEnvironment[1] = static_cast<BattleEnvironment>(DataDraws::Rand(1, 6, level, key + 1));
        key += 2;
    } while (currentChapterEnvironment[0] == currentChapterEnvironment[1]);
}

void BXGameController::setupHeroes() {
    BXDataManager& data = BXDataManager::Instance();
    const std::vector<int> team(data.GetHeroTeam().begin(), data.GetHeroTeam().end());
    // Position and seat are counted separately. Positions fill without gaps, while posIndex keeps
    // the seat in the team: with seat 0 empty and knights in seats 1 and 2, they stand at
    // positions 0 and 1 but carry posIndex 1 and 2.
    std::size_t position = 0;
    for (std::size_t seat = 0; seat < team.size() && position < HeroPositions.size(); ++seat) {
        const int hash = team[seat];
        if (hash == DataTeams::kNoKnight) continue;
        // A seat whose record is gone cannot be built: it is left out rather than fought with empty stats.
        if (!data.GetHeroOwnedByHashcode(hash)) continue;
        const Ref<Object> made = heroPrefab.instantiate(heroParent);
        made->setScale(1);
        made->name = fmt::format("HERO{}", hash);
        made->setLocalPosition(HeroPositions[position]->localPosition());
        const Ref<BXBattleUnit> unit = made->get<BXBattleUnit>();
        unit->posIndex = static_cast<int>(seat);
        unit->_battleManager = _battleManager;
        unit->initHeroController(hash);
        if (unit->lightBg) unit->lightBg->setActive(unit->getUnitLEVEL() == kLitStars);
        ++position;
    }
}

// Levels repeat by the hundred: level 147 draws from the rows for 47. The last digit sets the
// crowd: 1 or 2 brings one enemy, 3 to 5 and 6 to 9 a random number from two different ranges.
// Tenth levels hold a single boss instead.
void BXGameController::setupEnemies(int currLevel) {
    if (currLevel % 10 == 0) {
        setupBoss(currLevel);
        return;
    }
    const int h = currLevel % 100;
    const std::vector<int> pool = enemyPool(h, false);
    const int u = h % 10;
    int count = 1;
    if (u >= 3 && u <= 5) count = randomRange(2, 5);
    if (u >= 6) count = randomRange(3, 7);
    std::array<int, kEnemySlots> slots{};
    Random& random = service<Random>();
    const int ticks = service<Clock>().tickCount();
    for (int k = 1; k <= kEnemySlots; ++k) {
        random.seed(ticks + k);
        // A count above five simply fills all the slots, since the loop ends at kEnemySlots. Slots
        // are filled from the first on, and 0 marks an empty one, so no enemy in the table may
        // have the id 0. With an empty pool the level gets no enemies.
        if (count >= k && !pool.empty()) slots[k - 1] = pool[randomIndex(pool.size())];
    }
    for (int k = 0; k < kEnemySlots; ++k)
        if (slots[k] != 0) addEnemy(slots[k], k, currentLevelEnvironment, EnemyType::Normal, false);
}

void BXGameController::setupBoss(int currLevel) {
    const int b = bossLevelOf(currLevel);
    const std::vector<int> pool = enemyPool(b, true);
    // Without a matching row the level stays without a boss, and its coming sound is not played
    // either.
    if (pool.empty()) return;
    const int id = pool[randomIndex(pool.size())];
    addEnemy(id, kBossSlot, currentLevelEnvironment, bossTypeOf(b), true);
    if (const Ref<WMSoundManager> sound = BXGameManager::Instance().audioManager) sound->playBossCominEffect();
}

void BXGameController::addEnemy(int enemyId, int index, BattleEnvironment envierment, EnemyType enemyType,
                                bool isBoss) {
    if (index < static_cast<int>(EnemyPosBgEffect.size()) && EnemyPosBgEffect[index])
        if (const Ref<Image> mark = EnemyPosBgEffect[index]->get<Image>()) mark->color = Color::rgb(0xffffff);
    const Ref<Object> made = (isBoss ? bossPrefab : enemyPrefab).instantiate(enemyParent);
    made->setScale(1);
    // Kept hidden until ShowEnemyBornAnim has chosen the entrance; otherwise the unit could show
    // at its final place before it walks or grows in.
    made->setActive(false);
    made->name = fmt::format("ENEMY{}POS{}", enemyId, index);
    made->setLocalPosition(EnemyPositions[index]->localPosition());
    const Ref<BXBattleUnit> unit = made->get<BXBattleUnit>();
    // Enemy indexes start at 6, so slots 0 to 4 become 6 to 10 and a boss gets 8, apart from the
    // knights, whose posIndex is their seat.
    unit->posIndex = index + 6;
    unit->_battleManager = _battleManager;
    unit->initEnemyController(enemyId, envierment, enemyType);
    ShowEnemyBornAnim(unit);
}

// Chooses the entrance from the unit's type and id, so it has to run after initEnemyController.
// Bosses that grow in go to their own sequence; the others start four world units along x from
// their slot and walk back to it, with the timing picked by the last five digits of characterId.
void BXGameController::ShowEnemyBornAnim(Ref<BXBattleUnit> unit) {
    Object& holder = unit->object();
    holder.setScale(1);
    if (growsIn(unit->_enemyType)) {
        run(IEShowEnemyBornAnim(unit));
        return;
    }
    const Vec2 to = holder.canvasPosition();
    const Vec2 from = to + Vec2{4 * kCanvasUnitsPerWorldUnit, 0};
    // Takes the unit out of the option targets for the length of the walk; IEWalkIn puts it back.
    // Both calls of setOptionSignState follow a change of the flag, so that the sign is set from
    // its new value.
    unit->isOptionTarget = false;
    unit->setOptionSignState();
    const int variant = unit->characterId % 100000;
    holder.setActive(true);
    holder.setCanvasPosition(from);
    if (variant == 1 || variant == 5) {
        unit->changeModelAnim("born", true, 0.25f);
        run(IEWalkIn(unit, from, to, 0.82f, 0));
    } else if (variant == 3 || variant == 4 || variant == 6 || variant == 7) {
        unit->changeModelAnim("born", true, 0.8f);
        run(IEWalkIn(unit, from, to, 1.0f, 0));
    } else {
        unit->changeModelAnim("born", true, 0.25f);
        run(IEWalkIn(unit, from, to, 0.51f, 0.48f));
    }
}

// The unit is tested again after each wait, because setCurrentLevel may clear the enemy parent
// meanwhile. The start point goes unused here, as the caller has already put the unit there.
// Setting the position once more at the end makes the unit stand exactly on its slot, wherever the
// tween's last step left it.
Sequence BXGameController::IEWalkIn(Ref<BXBattleUnit> unit, Vec2 from, Vec2 to, float seconds, float delay) {
    (void)from;
    if (delay > 0) co_await waitSeconds(delay);
    if (!unit) co_return;
    tween::move(Ref<Object>(&unit->object()), tween::Space::Canvas, to, seconds);
    co_await waitSeconds(seconds);
    if (!unit) co_return;
    unit->object().setCanvasPosition(to);
    unit->changeModelAnim("idle", true, 1);
    unit->isOptionTarget = true;
    unit->setOptionSignState();
}

Sequence BXGameController::IEShowEnemyBornAnim(Ref<BXBattleUnit> unit) {
    co_await waitSeconds(0.2f);
    if (!unit) co_return;
    Object& holder = unit->object();
    // Scaled to nothing before it is activated, so that it never flashes up at full size. It then
    // gains a tenth each frame, about ten frames in all, which ties the speed to the frame rate;
    // the last line removes the rounding left over from adding 0.1.
    holder.setScale(0);
    holder.setActive(true);
    while (unit && unit->object().scale.x < 1) {
        Object& grown = unit->object();
        grown.scale = grown.scale + Vec2{0.1f, 0.1f};
        co_await nextFrame();
    }
    if (unit) unit->object().setScale(1);
}

namespace {

BXConstants::BattleEnvironment environmentOf(const std::array<BXConstants::BattleEnvironment, 2>& chapter, int level) {
    // The pair alternates in tens: levels 1 to 9 take the second land, 10 to 19 the first, 20 to
    // 29 the second again. A tenth level therefore already belongs to the land of the levels after
    // it.
    return chapter[1 - (level / 10) % 2];
}

}  // namespace

void BXGameController::CheckEnvironment(int currLevel) {
    currentLevelEnvironment = environmentOf(currentChapterEnvironment, currLevel);
    CheckBackgroundImage();
}

void BXGameController::prepareLevel(int level) {
    const BXConstants::BattleEnvironment land = environmentOf(currentChapterEnvironment, level);
    // Drops the figures held for the level before, so this may run only once that level's boss has
    // been set up.
    _figuresAhead.clear();
    if (level % 10 == 0) {
        if (const Ref<WMSoundManager> sound = BXGameManager::Instance().audioManager) sound->prepareBossComing();
        prepareBosses(level, land);
    }
    // Lands are numbered from 1 and the sprite lists from 0. A land of 0 would wrap round to a
    // huge index, which the size checks below turn away.
    const auto index = static_cast<std::size_t>(static_cast<int>(land) - 1);
    if (land == currentLevelEnvironment || index >= backgroundFrontSps.size() || index >= backgroundBackSps.size())
        return;
    service<Display>().prepare(backgroundFrontSps[index]);
    service<Display>().prepare(backgroundBackSps[index]);
}

void BXGameController::prepareBosses(int level, BXConstants::BattleEnvironment land) {
    // The pool names each boss that the level may draw (the table gives one to each tenth level); the draw itself is
    // left to the level's set-up.
    const int b = bossLevelOf(level);
    const EnemyType type = bossTypeOf(b);
    std::vector<int> bosses = enemyPool(b, true);
    // The pool repeats an id by its weight, and unique removes only neighbours, hence the sort
    // first. Each boss is then read once.
    std::ranges::sort(bosses);
    bosses.erase(std::ranges::unique(bosses).begin(), bosses.end());
    for (const int id : bosses) {
        const std::string path = BXBattleUnit::figurePath(BXBattleUnit::enemyImage(id, land, type));
        if (path.empty()) continue;
        try {
            // Kept until the level is set up, so that its figure is not read from its file again then.
            _figuresAhead.push_back(RigData::load(path));
        } catch (const std::exception&) {
            // A missing figure shows nothing when its boss comes, as it would without this.
            continue;
        }
        // At the size it is drawn at, and for a boss that grows in, with every half it passes through.
        for (const Sprite& picture : _figuresAhead.back()->standingPictures())
            service<Display>().prepare(picture, BXBattleUnit::figureScaleOf(type), !growsIn(type));
    }
}

void BXGameController::CheckBackgroundImage() {
    const auto index = static_cast<std::size_t>(static_cast<int>(currentLevelEnvironment) - 1);
    if (index >= backgroundFrontSps.size() || index >= backgroundBackSps.size()) return;
    // Front and back are always set together, so comparing the front alone tells whether the land
    // has changed.
    if (!(backgroundFrontImg->sprite() == backgroundFrontSps[index])) {
        backgroundFrontImg->setSprite(backgroundFrontSps[index]);
        backgroundBackImg->setSprite(backgroundBackSps[index]);
    }
}

// Passes the question on to the unit; the controller adds no rule of its own.
bool BXGameController::CanMeleeAttack(const BXBattleUnit& performer) {
    return performer.canMeleeAttack();
}

// The level timeline

void BXGameController::playLevelStartAnim() {
    BXGameManager& game = BXGameManager::Instance();
    // The level's fight starts, unless an overlay laid over the battle still pauses it.
    game.isGamePaused = game.pausedByOverlay();
    // Renewed here only, with the title card that opens the scene, and not in setCurrentLevel,
    // which later levels also go through.
    game.canRevive = true;
    const int level = game.currentLevel;
    std::string title = levelTitleCard(level);
    if (game.gameType == GameType::Hut) title = T("SMALL_HOUSE") + " " + title;
    if (game.gameType == GameType::Mountain) title = T("MOUNTAIN_BACK") + " " + title;
    levelStarttext->setText(title);
    levelText->setText(levelCaption(level));
    levelStartAnim->setActive(true);
    run(hideAnimation());
    CheckEnvironment(level);
}

Sequence BXGameController::hideAnimation() {
    co_await waitRealSeconds(kTitleCardSeconds);
    levelStartAnim->setActive(false);
    GDESettingData& settings = *BXDataManager::Instance().settingData;
    // A battle opened by the development entry, with a team of its own, is not a player's first battle.
    if (settings.Intro_Help() != 0 || !introPanel || !devTeamIds.empty()) co_return;
    settings.Intro_Help(1);
    introPanel->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(introPanel);
}

Sequence BXGameController::IEStartGame() {
    co_await waitSeconds(kStartWait);
    setCurrentLevel();
}

void BXGameController::setCurrentLevel() {
    BXGameManager& game = BXGameManager::Instance();
    const BXDataManager& data = BXDataManager::Instance();
    // The new pair does not touch currentLevelEnvironment: level 100 is still fought on the land
    // that CheckEnvironment picked last, and the new lands count from the preparation of level 101
    // on.
    if (game.currentLevel % 100 == 0) SetRandomBattleEnvironment(1);
    std::string caption = levelCaption(game.currentLevel);
    if (game.gameType == GameType::Hut) caption = T("SMALL_HOUSE") + " " + caption;
    if (game.gameType == GameType::Mountain) caption = T("MOUNTAIN_BACK") + " " + caption;
    levelText->setText(caption);
    if (DDaLevelText) {
        DDaLevelText->object().setActive(data.settingData->IsDebug());
        DDaLevelText->setText(fmt::format("DDALevel:{}", DDAManager::Instance().DDALevel()));
    }
    if (_levelBarManager) _levelBarManager->setUpLevelAnim();
    // The old enemies have to go first, since the new ones are made under the same parent and
    // placedUnits would list both.
    enemyParent->destroyChildren();
    // Must come before prepareLevel, whose first step lets go of the figures read ahead for this
    // very level.
    setupEnemies(game.currentLevel);
    // Read while this level is fought: the chapter's pair for it is drawn already.
    prepareLevel(game.currentLevel + 1);
    run(IEBattleStart());
}

Sequence BXGameController::IEBattleStart() {
    co_await waitSeconds(kBattleStartWait);
    if (_battleManager) _battleManager->BattleInit();
    checkAutoBattleHint();
    checkBadgeHint();
}

void BXGameController::checkBadgeHint() {
    if (!badgeHint) return;
    GDESettingData& settings = *BXDataManager::Instance().settingData;
    // The flag is saved in the same call that shows the hint. As this runs at every level start,
    // the call at level 51 hides it again, and a later visit to level 50 finds the flag set.
    const bool shown = settings.badgeHint() == 0 && BXGameManager::Instance().currentLevel == kBadgeHintLevel;
    if (shown) settings.badgeHint(1);
    badgeHint->setActive(shown);
}

void BXGameController::checkAutoBattleHint() {
    if (!autoBattleHint) return;
    const bool unused = BXDataManager::Instance().settingData->autoBattleHint() == 0;
    // Goes by the best level ever passed, not the one being fought: a player who has passed level
    // 10 sees the hint even at level 1 of a new run, until the setting is no longer 0.
    autoBattleHint->setActive(unused && BXDataManager::Instance().GetMaxPassLevel() >= kAutoBattleHintLevel);
}

void BXGameController::playNextLevelAnim() {
    CheckEnvironment(BXGameManager::Instance().currentLevel);
    nextLevelLayer->setActive(true);
    imgBlack->object().setActive(true);
    // Sets the whole colour anew each time, because the last fade of the previous change left the
    // image at zero opacity.
    imgBlack->color = Color::rgb(0x1e1430);
    run(IEPlayNextLevelAnim());
}

Sequence BXGameController::IEPlayNextLevelAnim() {
    tween::fade(imgBlack, 0.7f, 0.3f);
    co_await waitSeconds(0.3f);
    tween::fade(imgBlack, 0.5f, 0.3f);
    co_await waitSeconds(0.3f);
    tween::fade(imgBlack, 0, 0.3f);
    // Runs 0.6 s in, as the final fade starts, without waiting for that fade to end.
    nextLevelLayer->setActive(false);
}

void BXGameController::checkHeroesStatus() {
    BXGameManager& game = BXGameManager::Instance();
    if (!_battleManager) return;
    const auto& knights = _battleManager->remainingHeroUnits;
    // Recomputed from the knights still standing at each call, so the flags drop back to false
    // once the last knight, or the last carrier of a trait, has fallen.
    game.showEnemyState = !knights.empty();
    for (const Ref<BXBattleUnit>& enemy : _battleManager->remainingEnermyUnits)
        if (enemy && enemy->_hpController) enemy->_hpController->checkIfShowHpStatus();
    // A trait lasts while one knight that carries it stands.
    game.openAllBonus = std::ranges::any_of(knights, [](const Ref<BXBattleUnit>& k) { return k && k->openAllBonus; });
    game.alwaysGoodEvent =
        std::ranges::any_of(knights, [](const Ref<BXBattleUnit>& k) { return k && k->alwaysGoodEvent; });
}

void BXGameController::gameSuccess() {
    BXGameManager& game = BXGameManager::Instance();
    BXDataManager& data = BXDataManager::Instance();
    if (game.gameType == GameType::Normal) data.SetLastPassLevel(game.currentLevel);
    game.isGameFinished = true;
    // A dimension boss run falls back to the common layer when the scene has no layer of its own
    // for it.
    const bool boss = game.gameType == GameType::DimensionBoss && gameSuccessDimensopmBossLayer;
    showRunResult(boss ? gameSuccessDimensopmBossLayer : gameSuccessLayer);
}

void BXGameController::gameFail() {
    BXGameManager& game = BXGameManager::Instance();
    BXDataManager& data = BXDataManager::Instance();
    if (game.gameType == GameType::Normal) data.SetLastPassLevel(game.currentLevel);
    game.isGameFinished = true;
    // Only a defeat that earns the revive offer counts against the difficulty.
    const Ref<EHGameRevive> offer = scenes().findFirst<EHGameRevive>(Search::All);
    if (offer && EHGameRevive::offerRevive(game.currentLevel)) DDAManager::Instance().GameFail(game.currentLevel);
    const bool boss = game.gameType == GameType::DimensionBoss && gameFailDimensopmBossLayer;
    showRunDefeat(boss ? gameFailDimensopmBossLayer : gameFailLayer);
}

// Returns false, with nothing paused, when the scene has no chests; the caller then has to carry
// on by itself. Otherwise the pause is set at once, so the battle stands still during the delay
// before the chests appear.
bool BXGameController::showBonusLayer() {
    const Ref<BXBonus> chests = scenes().findFirst<BXBonus>(Search::All);
    if (!chests) return false;
    BXGameManager::Instance().isGamePaused = true;
    run(IEShowBonusLayer(chests));
    return true;
}

Sequence BXGameController::IEShowBonusLayer(Ref<BXBonus> chests) {
    co_await waitSeconds(kBonusDelay);
    // An overlay opened meanwhile (the settings, the store) keeps the chests back until it closes.
    BXGameManager& game = BXGameManager::Instance();
    while (game.pausedByOverlay()) co_await nextFrame();
    if (!chests) co_return;
    chests->InitAllBonus();
    UIEffectManager::Instance().showAnimFadeIn(chests->object());
    // Whatever closed meanwhile, the chests pause the run, and an overlay opened over them leaves it paused.
    game.pauseGameFor(Ref<Object>(chests->object()));
}

void BXGameController::showEventLayer() {
    if (!eventLayer) return;
    BXGameManager::Instance().isGamePaused = true;
    eventLayer->setActive(true);
    if (const Ref<BXRandomEvent> doors = eventLayer->get<BXRandomEvent>()) doors->InitEvent();
}

void BXGameController::hideEventLayer() {
    if (eventLayer) eventLayer->setActive(false);
    BXGameManager::Instance().isGamePaused = false;
    // Called even when the scene has no event layer, so closing the event always moves the battle
    // on.
    if (_battleManager) _battleManager->NextBattle();
}

void BXGameController::hideBonusLayer() {
    BXGameManager& game = BXGameManager::Instance();
    // The chests' own hold is released before the flag is worked out again. In the other order
    // they would count as an open overlay and the run would stay paused; any other overlay still
    // open keeps its pause.
    if (const Ref<BXBonus> chests = scenes().findFirst<BXBonus>(Search::All)) game.releasePause(chests->object());
    game.isGamePaused = game.pausedByOverlay();
    if (_battleManager) _battleManager->NextBattle();
}

void BXGameController::backHome() {
    BXGameManager& game = BXGameManager::Instance();
    // These flags belong to the game manager, which is not part of this scene, so they are reset
    // before the home scene loads.
    game.isGaming = false;
    game.isGamePaused = false;
    WMLoadingSceneController::LoadScene("HomeScene");
}

void BXGameController::showWhiteFadeOutEffect() {
    if (whiteEffectImage) run(IEShowWhiteFadeOutEffect());
}

Sequence BXGameController::IEShowWhiteFadeOutEffect() {
    whiteEffectImage->color = Color::rgb(0xffffff);
    whiteEffectImage->object().setActive(true);
    tween::fade(whiteEffectImage, 0, 0.5f);
    co_await waitSeconds(0.5f);
    whiteEffectImage->object().setActive(false);
}

std::vector<Ref<BXBattleUnit>> BXGameController::placedUnits() const {
    // Knights come before enemies, and children without a battle unit are passed over.
    std::vector<Ref<BXBattleUnit>> units;
    for (const Ref<Object>& parent : {heroParent, enemyParent})
        for (const Ref<Object>& child : parent->children())
            if (const Ref<BXBattleUnit> unit = child->get<BXBattleUnit>()) units.push_back(unit);
    return units;
}

void BXGameController::earnGold(const Number& gold, EnemyType enemyType, Ref<Object> origin) {
    const Ref<BXGoldController> coins = coinBurst ? coinBurst : scenes().findFirst<BXGoldController>(Search::All);
    // The gold takes one of two ways. With a burst, an origin and at least one coin piece for this
    // enemy type, the coins bring it in and the method returns; going on would pay the same kill
    // twice. In all other cases it is added and shown at once.
    if (coins && origin && rewards::coinPieces(enemyType) > 0) {
        coins->goldPos = origin;
        coins->showGold(gold, enemyType);
        return;
    }
    BXDataManager::Instance().AddCoin(gold);
    refreshGold();
}

void BXGameController::refreshGold() {
    if (goldText) goldText->setText(BXDataManager::Instance().GetCoin().ToString());
}

}  // namespace tw
