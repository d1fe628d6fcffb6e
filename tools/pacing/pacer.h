#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/number.h"
#include "drive/driver.h"

namespace tw {

/// How far a run goes and where its table goes.
struct PaceOptions {
    int seed = 1;
    /// The run stops once the best level reaches this, or once the first dimension boss is won when it is 0.
    int untilLevel = 0;
    /// Game hours after which the run gives up.
    double hours = 30;
    std::string tableFile;
    bool verbose = false;
};

/// One milestone of a run: when it was reached and what the player had then.
struct Milestone {
    std::string name;
    std::optional<double> seconds;
    std::string gold;
    int gems = 0;
    std::string force;
};

/// A greedy player that uses only the controls on screen: it fights the next level in auto battle, and after a loss
/// spends on the cheapest improvement it can afford before it fights again. It never buys with money, watches no
/// advert and opens no debug panel.
class Pacer {
public:
    explicit Pacer(PaceOptions options);

    /// Plays until the goal, the hour limit or a dead end; answers whether the goal was reached.
    bool play();
    /// The milestones as a Markdown table, with the dead end if there was one.
    std::string table() const;
    double gameSeconds() const;

private:
    bool act(std::string_view script);
    bool tap(std::string_view name);
    void idle(float seconds);
    void note(const std::string& text) const;
    /// Steps until `done` holds or `seconds` of game time pass; answers whether it held.
    bool waitFor(const std::function<bool()>& done, float seconds);

    void opening();
    void settleHome();
    void playStory();
    void recover();

    /// One run from the level select to the way home; answers the best level of the dimension afterwards.
    int fight();
    void fightFrames();
    void playKnightTurn();
    void takeDivinePower();

    /// Spends on improvements until none is affordable; answers whether anything was bought.
    bool improve();
    bool claimQuests();
    bool hireKnights();
    bool buySeat();
    bool raiseBuildings();
    bool trainKnights();
    bool starUpKnights();
    /// Promote, then wake, the first knight of five stars or more at its top level whose price is there.
    bool promoteKnights();
    bool wakeKnights();
    bool equipTeam();
    bool raiseJobs();
    bool buyRelics();
    /// Drags the relic list until that card is in view.
    bool scrollToRelic(int relic);
    /// The elf-stone tools that keep knights, buildings, gold, jobs and the forge through a rebirth.
    bool buyTools();
    /// The lowest open temple level of the team's careers that the elf stones pay for.
    bool raiseTemples();
    /// Forges armour, handhelds and stones at the highest level whose recipe the materials complete.
    bool forgeEquipment();
    bool rebirthIfWorth();
    bool tryDimensionBoss();

    void seatTeam();
    /// Taps through a lesson's dialog, spotlight and closing button where a panel opens one at its first visit.
    void readLesson();
    /// Waits for a star-up's, wake's or promote's result and closes it.
    void closeResult();
    /// The knights owned and the places for them, as the home shows them.
    std::pair<int, int> roster() const;
    bool rosterFull() const;
    void checkMilestones();
    void reach(const std::string& name);
    Milestone snapshot(const std::string& name) const;

    PaceOptions _options;
    Driver _driver;
    DateTime _start;
    std::vector<Milestone> _milestones;
    std::string _deadEnd;
    int _rebirths = 0;
    int _lossesWithoutGain = 0;
    /// When the best level first stood at `untilLevel`: the run that got there may go on well past it.
    std::optional<double> _untilReachedAt;
    int _lastBest = 0;
    bool _bossSeen = false;
    bool _autoTried = false;
    bool _speedTried = false;
    int _lastBag = -1;
    bool _trainingCapped = false;
    int _badgesTried = -1;
    /// The materials held at the last look into the forge that found nothing to forge.
    int _materialsTried = -1;
};

}  // namespace tw
