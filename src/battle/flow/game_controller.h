#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "engine/layout/template.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class BXBattleManager;
class BXBonus;
class BXGoldController;
class BXBattleUnit;
class Image;
class LevelBarManager;
class Text;
struct RigData;

/// Runs the battle scene: places the team, fills each level with enemies, picks the land, plays the title card and the
/// fade between levels, and opens the outcome.
class BXGameController : public Component {
public:
    using BattleEnvironment = BXConstants::BattleEnvironment;

    /// The scene's controller while one is loaded.
    static Ref<BXGameController> Instance();

    std::vector<Ref<Object>> HeroPositions;
    std::vector<Ref<Object>> EnemyPositions;
    std::vector<Ref<Object>> EnemyPosBgEffect;
    Template heroPrefab;
    Template enemyPrefab;
    Template bossPrefab;
    Ref<Object> heroParent;
    Ref<Object> enemyParent;
    std::array<BattleEnvironment, 2> currentChapterEnvironment{BattleEnvironment::Forest, BattleEnvironment::Glacier};
    BattleEnvironment currentLevelEnvironment = BattleEnvironment::Forest;
    Ref<Image> backgroundFrontImg;
    Ref<Image> backgroundBackImg;
    std::vector<Sprite> backgroundFrontSps;
    std::vector<Sprite> backgroundBackSps;
    Ref<BXBattleManager> _battleManager;
    Ref<LevelBarManager> _levelBarManager;

    Ref<Text> levelText;
    /// The difficulty level, shown in debug mode only.
    Ref<Text> DDaLevelText;
    Ref<Object> levelStartAnim;
    /// The battle's introduction page, shown once after the first title card; the settings panel shows it too.
    Ref<Object> introPanel;
    /// The cover shown while the partner edition uploads the save before the game closes.
    Ref<Object> loadingPanel;
    Ref<Text> levelStarttext;
    Ref<Object> nextLevelLayer;
    Ref<Image> imgBlack;
    Ref<Image> whiteEffectImage;
    Ref<Object> gameSuccessLayer;
    Ref<Object> gameFailLayer;
    /// The dimension boss's own result layers.
    Ref<Object> gameSuccessDimensopmBossLayer;
    Ref<Object> gameFailDimensopmBossLayer;
    /// The random event's doors; nothing in the battle opens them yet.
    Ref<Object> eventLayer;
    /// The coin burst of the kills; the random event has one of its own.
    Ref<BXGoldController> coinBurst;
    Ref<Text> goldText;
    Ref<Object> autoBattleHint;
    Ref<Object> badgeHint;

    /// A team to hire when the battle team is empty, so that a script can fight without the way in from home.
    std::vector<int> devTeamIds;
    /// A level to start a normal run at when the scene opens without one.
    int devLevel = 0;

    void SetRandomBattleEnvironment(int key);
    void setupHeroes();
    void setupEnemies(int currLevel);
    void setupBoss(int currLevel);
    void addEnemy(int enemyId, int index, BattleEnvironment envierment, EnemyType enemyType, bool isBoss);
    void ShowEnemyBornAnim(Ref<BXBattleUnit> unit);
    void CheckEnvironment(int currLevel);
    void CheckBackgroundImage();
    /// Readies what a level brings that is too large to make within a frame: the pictures of its land when that is
    /// new, and on a tenth level the boss's figure and its coming sound.
    void prepareLevel(int level);
    static bool CanMeleeAttack(const BXBattleUnit& performer);

    void playLevelStartAnim();
    void setCurrentLevel();
    void playNextLevelAnim();
    void checkHeroesStatus();
    /// Points at the auto button at every level start, from level 10 on, until the button is first used.
    void checkAutoBattleHint();
    /// Once ever, at level 50: bosses drop the badges that raise knights' stars.
    void checkBadgeHint();
    void gameSuccess();
    void gameFail();
    /// After a tenth level: the three chests, when the scene has them. The battle then waits for `hideBonusLayer`.
    bool showBonusLayer();
    /// The chests are done: the battle goes on to the next level.
    void hideBonusLayer();
    /// The two doors of a random event, when the scene has them; the battle waits for `hideEventLayer`.
    void showEventLayer();
    /// The event has played: the layer goes and the battle goes on to the next level.
    void hideEventLayer();
    void showWhiteFadeOutEffect();
    void backHome();

    /// The knights and enemies on the field, in the scene's order.
    std::vector<Ref<BXBattleUnit>> placedUnits() const;
    /// A kill's gold bursts into coins from `origin` when the scene has a coin burst; they pay on reaching the counter.
    void earnGold(const Number& gold, EnemyType enemyType, Ref<Object> origin = {});
    void refreshGold();

private:
    /// The figures read ahead for the next level, until it is set up.
    std::vector<std::shared_ptr<const RigData>> _figuresAhead;

    void wake() override;
    void start() override;
    void onDestroy() override;
    void hireDevTeam();
    /// Reads ahead the figures of the bosses that a tenth level may draw, on its land.
    void prepareBosses(int level, BattleEnvironment land);
    Sequence hideAnimation();
    Sequence IEStartGame();
    Sequence IEBattleStart();
    Sequence IEPlayNextLevelAnim();
    Sequence IEShowBonusLayer(Ref<BXBonus> chests);
    Sequence IEShowEnemyBornAnim(Ref<BXBattleUnit> unit);
    Sequence IEWalkIn(Ref<BXBattleUnit> unit, Vec2 from, Vec2 to, float seconds, float delay);
    Sequence IEShowWhiteFadeOutEffect();
};

}  // namespace tw
