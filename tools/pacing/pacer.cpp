#include "pacing/pacer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <fmt/format.h>

#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "data/data_manager.h"
#include "drive/screen.h"
#include "engine/scene/scenes.h"
#include "items/forge/forge_rules.h"
#include "knights/improve/improve_rules.h"
#include "pacing/opening.h"
#include "platform/clock.h"
#include "progression/prestige/prestige_rules.h"
#include "state/records/items.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/castle/eh_decoration_panel.h"
#include "town/temples/temple_rules.h"

namespace tw {
namespace {

constexpr float kLook = 0.1f;
/// Losses in a row with nothing bought and no new best level before the run calls it a dead end.
constexpr int kDeadEndLosses = 25;
/// A run that passes no level for this long is left by its home button.
constexpr float kStuckRunSeconds = 600;
constexpr int kFreeDoubleSpeedLevel = 50;
/// Below this a training is not tried: the price of the cheapest one.
constexpr int kLeastTrainingCoins = 30;
constexpr int kRelicCards = 50;

const std::array<int, 6> kLevelMarks = {10, 50, 100, 200, 300, 500};

bool shown(std::string_view name) {
    return !activeObjectsNamed(name).empty() && !Screen().visible(name).empty();
}

std::string activeScene() {
    return scenes().active().name();
}

GDEPlayerData& player() {
    return *BXDataManager::Instance().playerData;
}

GDESettingData& settings() {
    return *BXDataManager::Instance().settingData;
}

Number coins() {
    return Number(player().n_coin());
}

Number elfStones() {
    return Number(player().n_elfStone());
}

int bestEver() {
    return player().newBestLevel();
}

Number teamForce() {
    BXDataManager& data = BXDataManager::Instance();
    Number force;
    for (int hash : player().heroesTeam()) {
        if (hash != 0) force = force + data.getHeroWithEquipFightForce(hash);
    }
    return force;
}

int ownedKnights() {
    return player().heroesOwned().count();
}

int seatedKnights() {
    const auto team = player().heroesTeam();
    return static_cast<int>(std::ranges::count_if(team, [](int hash) { return hash != 0; }));
}

std::string clockText(double seconds) {
    const auto whole = static_cast<long>(seconds);
    return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

constexpr double kSecondsPerSeed = 37;

}  // namespace

Pacer::Pacer(PaceOptions options) : _options(std::move(options)), _driver(DriveOptions{.seed = _options.seed}) {
    // The game seeds most of its draws from the clock, so the seed also moves the start of the clock; seed 1 starts
    // where every script does.
    _driver.moveClock(static_cast<double>(std::max(0, _options.seed - 1)) * kSecondsPerSeed);
    _start = service<Clock>().now();
    for (const char* name : {"level 10", "level 50", "level 100", "first rebirth", "level 200", "level 300",
                             "level 500", "dimension boss offered", "first dimension boss won"}) {
        _milestones.push_back({.name = name});
    }
}

double Pacer::gameSeconds() const {
    return (service<Clock>().now() - _start).totalSeconds();
}

void Pacer::note(const std::string& text) const {
    if (_options.verbose) fmt::print(stderr, "[{}] {}\n", clockText(gameSeconds()), text);
}

bool Pacer::act(std::string_view script) {
    try {
        _driver.run(script, "pacer");
        return true;
    } catch (const DriveError& error) {
        // A refused tap is the player's lot; an engine error or a game that quit is a fault, and ends the run.
        const std::string_view reason = error.what();
        if (reason.find("engine error:") != reason.npos || reason.find("the game has quit") != reason.npos) throw;
        note(fmt::format("refused: {}", reason));
        return false;
    }
}

bool Pacer::tap(std::string_view name) {
    return act(fmt::format("tap {}", name));
}

void Pacer::idle(float seconds) {
    _driver.stepSeconds(seconds);
}

bool Pacer::waitFor(const std::function<bool()>& done, float seconds) {
    // `done` may play on by itself, so the limit is read from the clock.
    for (const double until = gameSeconds() + seconds; gameSeconds() < until;) {
        if (done()) return true;
        _driver.stepSeconds(kLook);
    }
    return done();
}

void Pacer::opening() {
    _driver.run(kOpeningScript, "opening");
    settleHome();
}

void Pacer::playStory() {
    // The story turns its pages on taps.
    waitFor(
        [&] {
            if (activeScene() != "new") return true;
            if (shown("TapCatcher")) tap("TapCatcher");
            idle(0.6f);
            return false;
        },
        600);
}

void Pacer::settleHome() {
    int quiet = 0;
    waitFor(
        [&] {
            const std::string scene = activeScene();
            // The loader covers the screen while a scene changes.
            if (!activeObjectsNamed("Loader").empty()) {
                quiet = 0;
                return false;
            }
            if (scene == "new") {
                playStory();
                return false;
            }
            if (scene == "Open") {
                if (shown("buttonStart")) tap("buttonStart");
                return false;
            }
            if (scene != "HomeScene") return false;
            // Lessons, dialogs and notices that stand between the player and the home.
            if (shown("maskObjectButton")) {
                tap("maskObjectButton");
            } else if (shown("dialogLayer/DialogBox")) {
                tap("backgroundImg");
            } else if (shown("continueButton")) {
                tap("continueButton");
            } else if (shown("okayButton")) {
                tap("okayButton");
            } else if (shown("cancelButton")) {
                // A question left open: the answer that spends nothing.
                tap("cancelButton");
            } else if (shown("SharePanel") || shown("Intro/maskedBackground")) {
                // A notice, or a lesson's spotlight, that moves on by itself.
                idle(0.5f);
            } else if (shown("SignUpPanel")) {
                // The day's sign-up opens by itself at the first login of a day.
                if (shown("SignUpPanel/Window/Body/claimBtn")) act("tap SignUpPanel/Window/Body/claimBtn\nwait 1");
                tap("SignUpPanel/Window/Close");
            } else if (shown("ElfStorePanel")) {
                tap("ElfStorePanel/Window/Close");
            } else if (++quiet >= 5) {
                return true;
            } else {
                return false;
            }
            quiet = 0;
            idle(0.5f);
            return false;
        },
        300);
}

void Pacer::recover() {
    note("recovering by a restart");
    act("restart");
    settleHome();
}

void Pacer::seatTeam() {
    if (!act("tap BattleButton\nuntil visible TeamButton\nwait 0.6")) return recover();
    readLesson();
    if (!act("tap TeamButton\nuntil visible AutoTeam\nwait 0.6")) return recover();
    // Seats are bought in order while the coins allow.
    for (int seat = 1; seat < 6; ++seat) {
        const std::string button = fmt::format("Seat{}/unlockBtn", seat);
        if (!shown(button)) continue;
        const Number before = coins();
        if (!act(fmt::format("tap {}\nwait 0.5", button))) break;
        if (shown("confirmButton")) act("tap confirmButton\nwait 1");
        if (!(coins() < before)) {
            if (shown("cancelButton")) tap("cancelButton");
            break;
        }
        note(fmt::format("bought seat {}", seat));
    }
    act("tap AutoTeam\nwait 0.5\ntap TeamPanel/Window/Close\nwait 1\ntap LevelSelectPanel/Close\nwait 1");
    settleHome();
}

bool Pacer::claimQuests() {
    bool claimed = false;
    if (!act("tap TargetButton\nuntil visible TargetPanel\nwait 0.5")) return false;
    for (int tries = 0; tries < 10 && shown("TargetRow0/claimBtn"); ++tries) {
        const Number before = coins();
        const int gems = player().gem();
        if (!act("tap TargetRow0/claimBtn\nwait 0.5")) break;
        if (!(before < coins()) && player().gem() == gems) break;
        claimed = true;
    }
    act("tap TargetPanel/Window/Close\nuntil hidden TargetPanel\nwait 0.5");
    settleHome();
    // The deeds pay gems for marks reached along the way.
    if (shown("AchieveButton") && act("tap AchieveButton\nwait 0.8")) {
        for (int tries = 0; tries < 10 && shown("AchievementRow0/claimBtn"); ++tries) {
            const int gems = player().gem();
            if (!act("tap AchievementRow0/claimBtn\nwait 0.5") || player().gem() == gems) break;
            claimed = true;
        }
        act("tap AchievementPanel/Window/Close\nwait 0.5");
        settleHome();
    }
    if (shown("SignUpButton/RedDot")) {
        act("tap SignUpButton\nwait 1");
        settleHome();
    }
    if (claimed) note("claimed quests");
    return claimed;
}

std::pair<int, int> Pacer::roster() const {
    const std::vector<std::string> texts = Screen().textsOf("knightNumText");
    int owned = 0;
    int places = 0;
    if (texts.empty() || std::sscanf(texts[0].c_str(), "%d/%d", &owned, &places) != 2) return {0, 0};
    return {owned, places};
}

bool Pacer::rosterFull() const {
    const auto [owned, places] = roster();
    return places > 0 && owned >= places;
}

bool Pacer::hireKnights() {
    const auto [owned, places] = roster();
    if (owned >= places) return false;
    if (!act("tap GuildTab\nuntil visible HireWay\nwait 0.8\ntap HireWay\nuntil visible TavernPanel\nwait 1")) {
        recover();
        return false;
    }
    bool hired = false;
    // Each of the nine candidates is hired once; the free refresh brings nine more when its time has come.
    int wanted = places - owned;
    for (int pass = 0; pass < 2 && wanted > 0; ++pass) {
        for (int card = 0; card < 9 && wanted > 0; ++card) {
            const int before = ownedKnights();
            if (!act(fmt::format("tap Card{}\nwait 0.4", card)) || !shown("HireButton")) continue;
            if (act("tap HireButton\nwait 0.8") && ownedKnights() > before) {
                hired = true;
                --wanted;
            }
        }
        if (wanted == 0 || !shown("freeRefreshBtn") || !act("tap freeRefreshBtn\nwait 1")) break;
    }
    act("tap TavernPanel/Window/Close\nuntil hidden TavernPanel\nwait 0.5\ntap GuildPanel/Window/Close\n"
        "until hidden GuildPanel\nwait 0.5");
    settleHome();
    if (hired) {
        _trainingCapped = false;
        note(fmt::format("hired; {} knights", ownedKnights()));
        seatTeam();
    }
    return hired;
}

bool Pacer::buySeat() {
    const int seated = seatedKnights();
    if (ownedKnights() <= seated) return false;
    const Number before = coins();
    seatTeam();
    return seatedKnights() > seated || coins() < before;
}

bool Pacer::raiseBuildings() {
    struct Row {
        BXConstants::BuildingType building;
        const char* name;
    };
    using Building = BXConstants::BuildingType;
    static const Row kRows[] = {
        {Building::Wall, "WallRow"},
        {Building::Garden, "GardenRow"},
        {Building::CongressHall, "CongressHallRow"},
        {Building::KnightResidence, "KnightResidenceRow"},
        {Building::KnightRestaurant, "KnightRestaurantRow"},
        {Building::Altar, "AltarRow"},
        {Building::Stable, "StableRow"},
        {Building::UtilityRoom, "UtilityRoomRow"},
        {Building::MageHall, "MageHallRow"},
    };
    const int castleLv = BXDataManager::Instance().getMainCastleLevel();
    std::vector<std::pair<int, const char*>> affordable;
    for (const Row& row : kRows) {
        const int level = castle::buildingLevel(row.building);
        if (castle::refusal(level, coins(), castleLv) == DecorationRefusal::None)
            affordable.emplace_back(castle::upgradePrice(level), row.name);
    }
    if (affordable.empty()) return false;
    std::ranges::sort(affordable);
    if (!act("tap Castle\nuntil visible DecorationPanel\nwait 0.8")) {
        recover();
        return false;
    }
    bool raised = false;
    for (const auto& [price, name] : affordable) {
        const Number before = coins();
        if (!(Number(price) < before || Number(price) == before)) break;
        // The list scrolls: the lower rows come into view when it is dragged up, the upper ones when down.
        const std::string button = fmt::format("{}/Upgrade", name);
        if (!shown(button)) act("drag Rows 0 600");
        if (!shown(button)) act("drag Rows 0 -600");
        if (!act(fmt::format("tap {}\nwait 0.5", button))) continue;
        if (coins() < before) raised = true;
    }
    act("tap DecorationPanel/Window/Close\nuntil hidden DecorationPanel\nwait 0.5");
    settleHome();
    if (raised) note(fmt::format("raised buildings; castle {}", BXDataManager::Instance().getMainCastleLevel()));
    return raised;
}

bool Pacer::trainKnights() {
    // Training feeds the weakest knight to the strongest: one that sits on no seat, or with the roster full one of
    // the team, whose place a new hire then takes.
    if (ownedKnights() < 2 || (ownedKnights() <= seatedKnights() && !rosterFull())) return false;
    if (coins() < Number(kLeastTrainingCoins)) return false;
    if (_trainingCapped) return false;
    const int before = ownedKnights();
    if (!act("tap GuildTab\nuntil visible TrainWay\nwait 0.6\ntap TrainWay\nuntil visible ChooseTarget\nwait 0.6")) {
        recover();
        return false;
    }
    // The strongest knight that has not reached the top level of its stars; the picker lists the strongest first.
    bool found = false;
    for (int cell = 0; cell < 40 && !found; ++cell) {
        const char* choose = shown("ChangeTarget") ? "ChangeTarget" : "ChooseTarget";
        if (!act(fmt::format("tap {}\nuntil visible confirmBtn\nwait 0.6", choose))) break;
        const std::string name = fmt::format("Grid/Cell{}", cell);
        if (!shown(name) || !act(fmt::format("tap {}\nwait 0.3\ntap confirmBtn\nwait 0.6", name))) break;
        const std::vector<std::string> texts = Screen().textsOf("trainKnightPanel/levelText");
        int level = 0;
        int top = 0;
        found = !texts.empty() && std::sscanf(texts[0].c_str(), "LV.%d/%d", &level, &top) == 2 && level < top;
    }
    if (!found || !act("tap Slot0Add\nuntil visible confirmBtn\nwait 0.6")) {
        // Every knight stands at its top level: training waits for new knights.
        _trainingCapped = true;
        if (shown("HeroesSelectPanel/Window/Close")) act("tap HeroesSelectPanel/Window/Close\nwait 0.5");
        act("tap KnightsUpPanel/Window/Close\nwait 0.6\ntap GuildPanel/Window/Close\nwait 0.6");
        settleHome();
        return false;
    }
    // The weakest knight offered is the fodder; the strongest sit on the seats.
    int last = 0;
    while (shown(fmt::format("Grid/Cell{}", last + 1))) ++last;
    if (!act(fmt::format("tap Grid/Cell{}\nwait 0.4\ntap confirmBtn\nwait 0.6\ntap StartTrain\nwait 0.5", last))) {
        recover();
        return false;
    }
    // The weakest may sit on a seat; the team is seated again from the rest afterwards.
    if (shown("confirmButton")) act("tap confirmButton\nwait 0.5");
    // The training holds the panel while it is shown.
    idle(2);
    waitFor([] { return !shown("KnightsUpPanel/CommitShield"); }, 15);
    act("tap KnightsUpPanel/Window/Close\nwait 0.6\ntap GuildPanel/Window/Close\nwait 0.6");
    settleHome();
    const bool trained = ownedKnights() < before;
    if (trained) {
        note("trained a knight");
        seatTeam();
    }
    return trained;
}

bool Pacer::starUpKnights() {
    // Badges from the bosses raise a knight's star, and with it the top level that training stops at.
    BXDataManager& data = BXDataManager::Instance();
    const auto ready = [&] {
        for (const RecordRef<GDEHeroData>& hero : player().heroesOwned()) {
            const int star = hero->lv() + hero->starNumUpgradeTimes();
            if (star < improve::kStarUpTop &&
                data.getMaterialNum(improve::starUpBadgeId(star)) >= improve::starUpBadgeCount(star))
                return true;
        }
        return false;
    };
    int badges = 0;
    for (int star = 1; star < improve::kStarUpTop; ++star) badges += data.getMaterialNum(improve::starUpBadgeId(star));
    // A look that found no knight to star up is not repeated before new badges come.
    if (badges == _badgesTried || !ready()) return false;
    _badgesTried = badges;
    if (!act("tap GuildTab\nuntil visible TrainWay\nwait 0.6\ntap TrainWay\nuntil visible StarUpTabBtn\nwait 0.6\n"
             "tap StarUpTabBtn\nwait 0.6")) {
        recover();
        return false;
    }
    readLesson();
    bool raised = false;
    // The picker lists the strongest first: the first knight whose badges suffice takes the star.
    for (int cell = 0; cell < 40 && ready(); ++cell) {
        if (!act("tap StarUpChoose\nuntil visible confirmBtn\nwait 0.6")) break;
        const std::string name = fmt::format("Grid/Cell{}", cell);
        if (!shown(name) || !act(fmt::format("tap {}\nwait 0.3\ntap confirmBtn\nwait 0.8", name))) break;
        if (shown("CloseSkills")) act("tap CloseSkills\nwait 0.8");
        if (!shown("StartStarUp") || !act("tap StartStarUp\nwait 0.5")) continue;
        closeResult();
        raised = true;
        note("starred up a knight");
    }
    if (shown("HeroesSelectPanel/Window/Close")) act("tap HeroesSelectPanel/Window/Close\nwait 0.5");
    act("tap KnightsUpPanel/Window/Close\nwait 0.6\ntap GuildPanel/Window/Close\nwait 0.6");
    settleHome();
    if (raised) {
        _trainingCapped = false;
        seatTeam();
    }
    return raised;
}

namespace {

int starOf(const GDEHeroData& hero) {
    return hero.lv() + hero.starNumUpgradeTimes();
}

/// Five stars or more, at the top level of its stars: what a wake and a promote ask of a knight.
bool readyToRise(const GDEHeroData& hero) {
    BXDataManager& data = BXDataManager::Instance();
    return starOf(hero) >= improve::kStarUpTop &&
           data.getLevelByExp(Number(hero.n_exp())) >= data.getMaxLvByRarity(starOf(hero));
}

/// The place in the picker of each knight it lists: the owned knights in their order, five stars or more.
std::vector<int> risingKnights() {
    std::vector<int> hashes;
    for (const RecordRef<GDEHeroData>& hero : BXDataManager::Instance().GetHeroOwned())
        if (hero && starOf(*hero) >= improve::kStarUpTop) hashes.push_back(hero->hashCode());
    return hashes;
}

}  // namespace

bool Pacer::wakeKnights() {
    BXDataManager& data = BXDataManager::Instance();
    const std::vector<int> listed = risingKnights();
    int cell = -1;
    for (std::size_t i = 0; i < listed.size() && cell < 0; ++i) {
        const RecordRef<GDEHeroData> hero = data.GetHeroOwnedByHashcode(listed[i]);
        if (!hero || !readyToRise(*hero)) continue;
        const int wakes = hero->wakeNum();
        if (data.getMaterialNum(improve::kWakeMaterial) >= improve::wakeMaterialCost(wakes) &&
            !(elfStones() < improve::wakeElfStoneCost(wakes)))
            cell = static_cast<int>(i);
    }
    if (cell < 0) return false;
    const RecordRef<GDEHeroData> hero = data.GetHeroOwnedByHashcode(listed[static_cast<std::size_t>(cell)]);
    const int wakes = hero->wakeNum();
    if (!act("tap GuildTab\nuntil visible TrainWay\nwait 0.6\ntap TrainWay\nuntil visible WakeTabBtn\nwait 0.6")) {
        recover();
        return false;
    }
    bool woken = false;
    if (!shown("WakeTabBtn/Padlock") && act("tap WakeTabBtn\nwait 0.6")) {
        readLesson();
        if (act(fmt::format("tap WakeChoose\nuntil visible confirmBtn\nwait 0.6\ntap Grid/Cell{}\nwait 0.3\n"
                            "tap confirmBtn\nwait 0.8\ntap StartWake\nwait 0.5",
                            cell))) {
            closeResult();
        }
        woken = hero->wakeNum() > wakes;
    }
    if (shown("HeroesSelectPanel/Window/Close")) act("tap HeroesSelectPanel/Window/Close\nwait 0.5");
    act("tap KnightsUpPanel/Window/Close\nwait 0.6\ntap GuildPanel/Window/Close\nwait 0.6");
    settleHome();
    if (woken)
        note(fmt::format("woke a knight to {} wakes; {} elf stones left", hero->wakeNum(), elfStones().ToString()));
    return woken;
}

bool Pacer::promoteKnights() {
    BXDataManager& data = BXDataManager::Instance();
    const std::vector<int> listed = risingKnights();
    int cell = -1;
    int star = 0;
    for (std::size_t i = 0; i < listed.size() && cell < 0; ++i) {
        const RecordRef<GDEHeroData> hero = data.GetHeroOwnedByHashcode(listed[i]);
        if (!hero || !readyToRise(*hero) || coins() < improve::promotePrice(starOf(*hero))) continue;
        // The fodder: other knights of exactly its star.
        const auto same = std::ranges::count_if(listed, [&](int hash) {
            const RecordRef<GDEHeroData> other = data.GetHeroOwnedByHashcode(hash);
            return hash != listed[i] && other && starOf(*other) == starOf(*hero);
        });
        if (same >= improve::promoteFodderCount(starOf(*hero))) {
            cell = static_cast<int>(i);
            star = starOf(*hero);
        }
    }
    if (cell < 0) return false;
    const int hash = listed[static_cast<std::size_t>(cell)];
    if (!act("tap GuildTab\nuntil visible TrainWay\nwait 0.6\ntap TrainWay\nuntil visible PromoteTabBtn\nwait 0.6")) {
        recover();
        return false;
    }
    bool promoted = false;
    if (!shown("PromoteTabBtn/Padlock") && act("tap PromoteTabBtn\nwait 0.6")) {
        readLesson();
        bool filled = act(fmt::format(
            "tap PromoteChoose\nuntil visible Grid/Cell{}\nwait 0.6\ntap Grid/Cell{}\nwait 0.6", cell, cell));
        // The fodder picker lists only the knights left of that star: the last one is the weakest.
        for (int slot = 0; filled && slot < improve::promoteFodderCount(star); ++slot) {
            filled = act(fmt::format("tap PromoteSlot{}Add\nuntil visible Grid/Cell0\nwait 0.6", slot));
            int last = 0;
            while (filled && shown(fmt::format("Grid/Cell{}", last + 1))) ++last;
            filled = filled && act(fmt::format("tap Grid/Cell{}\nwait 0.6", last));
        }
        if (filled && act("tap StartPromote\nwait 0.8")) {
            // A knight of the team among the fodder is asked about first.
            if (shown("confirmButton")) act("tap confirmButton\nwait 0.5");
            closeResult();
        }
        const RecordRef<GDEHeroData> hero = data.GetHeroOwnedByHashcode(hash);
        promoted = hero && starOf(*hero) > star;
    }
    if (shown("HeroesSelectPanel/Window/Close")) act("tap HeroesSelectPanel/Window/Close\nwait 0.5");
    act("tap KnightsUpPanel/Window/Close\nwait 0.6\ntap GuildPanel/Window/Close\nwait 0.6");
    settleHome();
    if (promoted) {
        note(fmt::format("promoted a knight to {} stars; {} coins left", star + 1, coins().ToString()));
        _trainingCapped = false;
        seatTeam();
    }
    return promoted;
}

bool Pacer::equipTeam() {
    // Only when the bag changed since the last look: every slot costs the player a few taps.
    const int bag = player().armors().count() * 10000 + player().handhelds().count() * 100 + player().stones().count();
    if (bag == _lastBag) return false;
    _lastBag = bag;
    BXDataManager& data = BXDataManager::Instance();
    if (!act(
            "tap BattleButton\nuntil visible TeamButton\nwait 0.6\ntap TeamButton\nuntil visible AutoTeam\nwait 0.6")) {
        recover();
        return false;
    }
    bool better = false;
    const std::vector<int> team(player().heroesTeam().begin(), player().heroesTeam().end());
    for (std::size_t seat = 0; seat < team.size(); ++seat) {
        if (team[seat] == 0) continue;
        if (!act(fmt::format("tap Seat{}\nwait 0.8", seat)) || !shown("CloseSeat")) continue;
        for (const char* slot : {"armorImgWell", "masterHandImgWell", "slaveHandImgWell", "stone1ImgWell"}) {
            const Number before = data.getHeroWithEquipFightForce(team[seat]);
            if (!act(fmt::format("tap {}\nwait 0.8", slot)) || !shown("equipDetailPanel")) continue;
            // The grid lists the free pieces strongest first; the detail shows the worn piece, if any.
            if (shown("Piece0")) act("tap Piece0\nwait 0.3");
            if (shown("ActionBtn")) act("tap ActionBtn\nwait 0.5");
            if (shown("okayButton")) tap("okayButton");
            if (shown("EquipSelectPanel/Window/Close")) act("tap EquipSelectPanel/Window/Close\nwait 0.5");
            const Number after = data.getHeroWithEquipFightForce(team[seat]);
            if (after < before) {
                // The new piece was weaker: the old one is now the strongest free piece.
                act(fmt::format("tap {}\nwait 0.8\ntap Piece0\nwait 0.3\ntap ActionBtn\nwait 0.5", slot));
                if (shown("EquipSelectPanel/Window/Close")) act("tap EquipSelectPanel/Window/Close\nwait 0.5");
            } else if (before < after) {
                better = true;
            }
        }
        act("tap CloseSeat\nwait 0.6");
    }
    act("tap TeamPanel/Window/Close\nwait 1\ntap LevelSelectPanel/Close\nwait 1");
    settleHome();
    if (better) note(fmt::format("equipped; force {}", teamForce().ToString()));
    return better;
}

bool Pacer::raiseJobs() {
    if (!shown("JobsTab") || shown("JobsTab/lock")) return false;
    if (!act("tap JobsTab\nuntil visible JobsPanel\nwait 0.8")) return false;
    bool raised = false;
    for (int job = 1; job <= 6; ++job) {
        const std::string name = fmt::format("Job{}", job);
        if (shown(name + "/CollectButton")) act(fmt::format("tap {}/CollectButton\nwait 0.3", name));
        if (!shown(name + "/UpgradeButton")) continue;
        const Number before = coins();
        if (act(fmt::format("tap {}/UpgradeButton\nwait 0.4", name)) && coins() < before) raised = true;
    }
    act("tap JobsPanel/Window/Close\nuntil hidden JobsPanel\nwait 0.5");
    settleHome();
    if (raised) note("raised jobs");
    return raised;
}

namespace {

/// What the relic at that place of the store costs next, or nothing at its top level.
std::optional<Number> relicPrice(int relic) {
    BXDataManager& data = BXDataManager::Instance();
    SavedList<RecordRef<GDERelicData>>& relics = data.getRelics();
    if (relic >= relics.count()) return std::nullopt;
    const GDERelicData& record = *relics[relic];
    const TableRow* row = data.ReadFromCSV("relic")->findById(record.id());
    if (!row) return std::nullopt;
    const Number base(DataTables::getInteger(*row, "buyPrice-gold"));
    if (!record.isOwned()) return base;
    if (record.upLv() >= prestige::kMaxRelicUpLevel) return std::nullopt;
    return prestige::upgradePrice(base, record.upLv() + 1, DataTables::getInteger(*row, "rarity"));
}

}  // namespace

bool Pacer::scrollToRelic(int relic) {
    // The list shows four rows of five at a time; a drag moves it about a row and a half.
    for (int tries = 0; tries < 12; ++tries) {
        const std::string name = fmt::format("Relic{:02}/Frame", relic);
        if (shown(name)) return true;
        int firstShown = -1;
        for (int card = 0; card < kRelicCards && firstShown < 0; ++card)
            if (shown(fmt::format("Relic{:02}/Frame", card))) firstShown = card;
        if (!act(firstShown >= 0 && relic < firstShown ? "drag Relics 0 -700\nwait 0.4"
                                                       : "drag Relics 0 700\nwait 0.4"))
            return false;
    }
    return false;
}

bool Pacer::buyRelics() {
    if (player().dimension() < 1 || !(Number(1) < elfStones() || Number(1) == elfStones())) return false;
    if (!act("tap Relics\nuntil visible ElfStorePanel\nwait 1")) return false;
    readLesson();
    // The store opens on the tab it was left on.
    if (activeObjectsNamed("RelicList").empty()) act("tap RelicTabBtn\nwait 0.8");
    bool bought = false;
    // The store lists each price step's five relics in the order health, strength, gold, magic damage, mana: health
    // and strength make the team stronger for every career, so they come first.
    std::vector<int> order;
    for (const int kind : {0, 1, 2, 3, 4}) {
        for (int relic = 0; relic < kRelicCards; ++relic) {
            if (relic % 5 == kind) order.push_back(relic);
        }
    }
    for (const int relic : order) {
        if (elfStones() < Number(1)) break;
        const std::optional<Number> price = relicPrice(relic);
        if (!price || elfStones() < *price) continue;
        const std::string name = fmt::format("Relic{:02}/Frame", relic);
        if (!scrollToRelic(relic)) continue;
        const Number before = elfStones();
        if (!act(fmt::format("tap {}\nwait 0.8", name)) || !shown("BuyButton")) continue;
        if (act("tap BuyButton\nwait 1") && elfStones() < before) bought = true;
        act("tap DetailClose\nwait 1");
    }
    act("tap ElfStorePanel/Window/Close\nwait 1");
    settleHome();
    if (bought) note(fmt::format("bought relics; {} elf stones left", elfStones().ToString()));
    return bought;
}

void Pacer::closeResult() {
    // The result comes once the change has been shown, and its button once the panel lets go.
    if (waitFor([] { return shown("ResultOk") && !shown("KnightsUpPanel/CommitShield"); }, 12))
        act("tap ResultOk\nwait 0.8");
}

void Pacer::readLesson() {
    int quiet = 0;
    waitFor(
        [&] {
            if (shown("dialogLayer/DialogBox") || shown("DialogBox")) {
                tap("backgroundImg");
            } else if (shown("maskObjectButton")) {
                tap("maskObjectButton");
            } else if (shown("continueButton")) {
                tap("continueButton");
            } else if (shown("Intro/maskedBackground")) {
                // A spotlight that moves on by itself.
            } else {
                return ++quiet >= 3;
            }
            quiet = 0;
            idle(0.6f);
            return false;
        },
        60);
}

bool Pacer::buyTools() {
    using Tool = prestige::ToolType;
    struct Row {
        Tool tool;
        const char* card;
    };
    // Strongest first for a player who is reborn often: the knights' levels, then the buildings and the gold that a
    // rebirth would take, the jobs and the forge; more places for knights last.
    static const Row kRows[] = {
        {Tool::keepKnightsLv, "KeepKnightsLvTool"}, {Tool::keepDeco, "KeepDecoTool"},
        {Tool::keepCoin, "KeepCoinTool"},           {Tool::keepJob, "KeepJobTool"},
        {Tool::keepForge, "KeepForgeTool"},         {Tool::addKnightNum, "AddKnightNumTool"},
    };
    if (player().dimension() < 1) return false;
    std::vector<const Row*> wanted;
    for (const Row& row : kRows) {
        // A forge that has not risen has nothing to keep.
        if (row.tool == Tool::keepForge && BXDataManager::Instance().getForgeLevel() <= 1) continue;
        if (!prestige::toolSold(row.tool) && !(elfStones() < Number(prestige::toolPrice(row.tool))))
            wanted.push_back(&row);
    }
    if (wanted.empty()) return false;
    if (!act("tap Relics\nuntil visible ElfStorePanel\nwait 1")) return false;
    readLesson();
    if (!act("tap SpecialTabBtn\nwait 1")) {
        act("tap ElfStorePanel/Window/Close\nwait 1");
        settleHome();
        return false;
    }
    readLesson();
    bool bought = false;
    for (const Row* row : wanted) {
        const Number price(prestige::toolPrice(row->tool));
        if (elfStones() < price || !shown(row->card)) continue;
        if (!act(fmt::format("tap {}\nwait 0.8", row->card)) || !shown("BuyButton")) continue;
        if (act("tap BuyButton\nwait 1") && prestige::toolSold(row->tool)) {
            bought = true;
            note(fmt::format("bought the tool {}; {} elf stones left", row->card, elfStones().ToString()));
        }
        act("tap DetailClose\nwait 1");
    }
    act("tap RelicTabBtn\nwait 0.8\ntap ElfStorePanel/Window/Close\nwait 1");
    settleHome();
    return bought;
}

bool Pacer::raiseTemples() {
    using temples::TempleType;
    if (player().dimension() < 1) return false;
    BXDataManager& data = BXDataManager::Instance();
    // The open temple of the team's careers with the lowest price, the stat temples in their row order.
    struct Choice {
        int price = 0;
        int career = 0;
        int node = 0;
    };
    const auto cheapest = [&]() -> std::optional<Choice> {
        std::optional<Choice> best;
        for (int hash : player().heroesTeam()) {
            if (hash == 0) continue;
            const RecordRef<GDEHeroData> hero = data.GetHeroOwnedByHashcode(hash);
            if (!hero) continue;
            const CareerType career = DataKnights::careerOfKnight(hero->id());
            // The last career shares another's temples, and the ones past it have none.
            if (static_cast<int>(career) >= static_cast<int>(CareerType::Pugilist) || !data.checkCareerUnlocked(career))
                continue;
            std::array<int, temples::kNodes> levels{};
            for (int node = 0; node < temples::kNodes; ++node)
                levels[static_cast<std::size_t>(node)] =
                    data.getTempleLevelByType(career, static_cast<TempleType>(node));
            for (int node = 0; node < temples::kNodes; ++node) {
                const auto type = static_cast<TempleType>(node);
                const int level = levels[static_cast<std::size_t>(node)];
                if (!temples::isOpen(type, levels) ||
                    temples::refusal(true, level, elfStones(), data.getCrystalNum()) != temples::Refusal::None)
                    continue;
                const int price = temples::price(level);
                // The levels paid in crystals wait: a rebirth pays crystals only after the first dimension boss.
                if (temples::currency(level) != temples::Currency::ElfStone) continue;
                if (!best || price < best->price) best = Choice{price, static_cast<int>(career), node};
            }
        }
        return best;
    };
    if (!cheapest()) return false;
    if (!act("tap Temple\nuntil visible SkillTemplePanel\nwait 1")) {
        settleHome();
        return false;
    }
    readLesson();
    static const char* const kNodeNames[] = {"TempleDodge", "TempleCriDmg", "TempleCri",    "TempleHp",    "TempleStr",
                                             "TempleMgDmg", "TempleSkill1", "TempleSkill2", "TempleSkill3"};
    bool raised = false;
    for (int tries = 0; tries < 30; ++tries) {
        const std::optional<Choice> choice = cheapest();
        if (!choice) break;
        const Number before = elfStones();
        if (!act(fmt::format("tap Career{}\nwait 0.5\ntap {}\nwait 0.5", choice->career, kNodeNames[choice->node])) ||
            !shown("TempleDetail/BuyButton") || !act("tap TempleDetail/BuyButton\nwait 0.8") || !(elfStones() < before))
            break;
        raised = true;
        note(fmt::format(
            "raised temple {} of career {} to {}; {} elf stones left", kNodeNames[choice->node], choice->career,
            data.getTempleLevelByType(static_cast<CareerType>(choice->career), static_cast<TempleType>(choice->node)),
            elfStones().ToString()));
    }
    act("tap SkillTemplePanel/Window/Close\nwait 1");
    settleHome();
    return raised;
}

namespace {

/// The most forges of `times` pieces that the materials pay for at that recipe level.
int forgesAt(int level, BXConstants::ForgeType kind, int times) {
    BXDataManager& data = BXDataManager::Instance();
    const std::vector<forge::MaterialNeed> needs =
        forge::parseRecipe(forge::recipeText(data.ReadFromCSV("forgeMaterial")->rows(), level, kind));
    if (needs.empty()) return 0;
    std::vector<int> owned;
    for (const forge::MaterialNeed& need : needs) owned.push_back(data.getMaterialNum(need.id));
    return forge::forgesAffordable(needs, owned, times);
}

int materialsHeld() {
    int held = 0;
    for (const auto& material : player().materials()) held += material->num();
    return held;
}

}  // namespace

bool Pacer::forgeEquipment() {
    using Kind = BXConstants::ForgeType;
    struct Row {
        Kind kind;
        const char* button;
    };
    static const Row kRows[] = {
        {Kind::Armor, "KindArmor"}, {Kind::Handheld, "KindHandheld"}, {Kind::Stone, "KindStone"}};
    if (!shown("ForgeTab") || shown("ForgeTab/lock")) return false;
    // A look that found nothing to forge is not repeated before new materials come.
    const int held = materialsHeld();
    if (held == _materialsTried) return false;
    const int top = BXDataManager::Instance().getForgeLevel();
    const auto bestLevel = [&](Kind kind) {
        for (int level = forge::recipeMaxLevel(kind, BXDataManager::Instance().getForgeLevel()); level >= 1; --level)
            if (forgesAt(level, kind, 1) > 0) return level;
        return 0;
    };
    if (std::ranges::none_of(kRows, [&](const Row& row) { return bestLevel(row.kind) > 0; })) {
        _materialsTried = held;
        return false;
    }
    if (!act("tap ForgeTab\nuntil visible ForgePanel\nwait 1")) {
        settleHome();
        return false;
    }
    readLesson();
    int pieces = 0;
    bool bagFull = false;
    for (const Row& row : kRows) {
        for (int tries = 0; tries < 20 && !bagFull; ++tries) {
            const int level = bestLevel(row.kind);
            if (level == 0) break;
            // The kind shown already refuses its own button. Its recipe opens at the forge's top level, and the
            // stepper brings it to the level that the materials pay for.
            act(fmt::format("tap {}\nwait 0.5", row.button));
            for (int step = 0; step < forge::kMaxForgeLevel; ++step) {
                const std::vector<std::string> texts = Screen().textsOf("forgeLevelText");
                int shownLevel = 0;
                if (texts.empty() || std::sscanf(texts[0].c_str(), "LV.%d", &shownLevel) != 1 || shownLevel == level)
                    break;
                if (!act(shownLevel > level ? "tap LevelDown\nwait 0.2" : "tap LevelUp\nwait 0.2")) break;
            }
            const bool ten = forgesAt(level, row.kind, forge::kTenForges) > 0;
            const int before = materialsHeld();
            if (!act(fmt::format("tap {}\nwait 2.5", ten ? "ForgeTen" : "ForgeOne"))) break;
            if (shown("cancelButton")) {
                // The bag has no room: the pieces wait for the next look.
                tap("cancelButton");
                bagFull = true;
                break;
            }
            if (!(materialsHeld() < before)) break;
            pieces += ten ? forge::kTenForges : 1;
            if (shown("ForgeTenSuccess")) {
                // The commonest pieces fetch a little gold; the rest go to the bag.
                if (shown("quickSellBtn")) act("tap quickSellBtn\nwait 0.8");
                if (shown("okayButton")) tap("okayButton");
                act("tap TenWindow/Close\nwait 0.8");
            }
            if (shown("ForgeSuccess")) act("tap ResultWindow/Close\nwait 0.8");
        }
    }
    act("tap ForgePanel/Window/Close\nwait 1");
    settleHome();
    _materialsTried = materialsHeld();
    if (pieces > 0)
        note(fmt::format("forged {} pieces; forge level {} (was {})", pieces, BXDataManager::Instance().getForgeLevel(),
                         top));
    return pieces > 0;
}

bool Pacer::rebirthIfWorth() {
    if (!act("tap RebirthButton\nwait 1")) return false;
    if (!shown("ConfirmRebirth")) {
        settleHome();
        return false;
    }
    // What the player takes into the rebirth, before it resets the gold and the knights.
    const Milestone before = snapshot("first rebirth");
    const int dimension = player().dimension();
    // The story is told again only after some rebirths; the new dimension is what shows the rebirth took place.
    if (!act("tap ConfirmRebirth") ||
        !waitFor([&] { return activeScene() == "new" || player().dimension() != dimension; }, 300)) {
        recover();
        return false;
    }
    ++_rebirths;
    note(fmt::format("rebirth {}", _rebirths));
    // The rebirth's own picture covers the home for a while.
    waitFor([] { return !shown("RebornDim"); }, 60);
    for (Milestone& milestone : _milestones) {
        if (milestone.name == before.name && !milestone.seconds) milestone = before;
    }
    settleHome();
    seatTeam();
    return true;
}

bool Pacer::tryDimensionBoss() {
    if (!shown("BossButton")) return false;
    reach("dimension boss offered");
    const int killed = player().killDimensionBoss();
    if (!act("tap BossButton\nuntil visible confirmButton\nwait 0.6\ntap confirmButton\nwait 1")) {
        settleHome();
        return false;
    }
    // The first fight against a boss opens with its dialog.
    waitFor(
        [&] {
            if (activeScene() == "GameScene") return true;
            if (shown("dialogLayer/DialogBox")) tap("backgroundImg");
            idle(0.5f);
            return false;
        },
        120);
    if (activeScene() != "GameScene") {
        recover();
        return false;
    }
    _autoTried = settings().isAutoBattle();
    _speedTried = false;
    fightFrames();
    settleHome();
    const bool won = player().killDimensionBoss() > killed;
    note(fmt::format("dimension boss {}", won ? "won" : "lost"));
    if (won) reach("first dimension boss won");
    return won;
}

bool Pacer::improve() {
    bool any = false;
    claimQuests();
    for (int round = 0; round < 20; ++round) {
        bool bought = false;
        bought |= hireKnights();
        bought |= buySeat();
        bought |= raiseBuildings();
        bought |= trainKnights();
        bought |= starUpKnights();
        bought |= promoteKnights();
        bought |= wakeKnights();
        bought |= forgeEquipment();
        bought |= equipTeam();
        bought |= buyTools();
        bought |= buyRelics();
        // What the relics leave: their cheapest price can pass a temple's.
        bought |= raiseTemples();
        if (!bought) break;
        any = true;
    }
    // What is left goes to the jobs, which pay more gold but do not make the team stronger.
    raiseJobs();
    return any;
}

void Pacer::playKnightTurn() {
    const Ref<BXGameController> controller = BXGameController::Instance();
    if (!controller || !controller->_battleManager) return;
    for (const Ref<BXBattleUnit>& enemy : controller->_battleManager->allEnermyUnits) {
        if (enemy && !enemy->isDead && enemy->isOptionTarget) {
            if (tap(enemy->object().name)) return;
        }
    }
}

void Pacer::takeDivinePower() {
    // The first power offered; the offers are free, doubling one is not.
    for (const Ref<Object>& offers : activeObjectsNamed("AbilityLayer/OfferPanel/Offers")) {
        for (const Ref<Object>& offer : offers->children()) {
            if (offer->name.starts_with("Offer") && shown(offer->name) && tap(offer->name)) return;
        }
    }
    if (shown("GiveUp")) tap("GiveUp");
}

void Pacer::fightFrames() {
    double lastProgress = gameSeconds();
    int lastLevel = player().maxPassLevel();
    waitFor(
        [&] {
            if (activeScene() != "GameScene") return true;
            if (player().maxPassLevel() != lastLevel) {
                lastLevel = player().maxPassLevel();
                note(fmt::format("passed level {} in {:.0f} s", lastLevel, gameSeconds() - lastProgress));
                lastProgress = gameSeconds();
                checkMilestones();
                if (_options.untilLevel > 0 && bestEver() >= _options.untilLevel) return true;
            }
            // A box over everything comes first: a notice is read, a question is declined.
            if (shown("PopoutConfirm")) {
                tap(shown("cancelButton") ? "cancelButton" : "okayButton");
            } else if (shown("ReviveClose")) {
                tap("ReviveClose");
            } else if (shown("RateLater")) {
                tap("RateLater");
            } else if (shown("PopoutConfirmFail")) {
                tap("okayButton");
            } else if (shown("bonusImg2")) {
                // The chests of a tenth level come before the result.
                tap("bonusImg2");
            } else if (shown("GameFailDimensionBossLayer") || shown("GameSuccessDimensionBossLayer")) {
                if (act("tap BossHomeButton\nuntil scene HomeScene")) return true;
            } else if (shown("GameFailLayer") || shown("GameSuccessLayer")) {
                if (act("tap HomeButton\nuntil scene HomeScene")) return true;
            } else if (shown("DoublePanel")) {
                // Doubling a power costs gems.
                tap("DoublePanel/Close");
            } else if (shown("AbilityLayer/OfferPanel")) {
                takeDivinePower();
            } else if (shown("SettingIntroPanel/Window/Close")) {
                tap("SettingIntroPanel/Window/Close");
            } else if (shown("maskObjectButton")) {
                tap("maskObjectButton");
            } else if (shown("dialogLayer/DialogBox")) {
                tap("backgroundImg");
            } else if (shown("AutoButton") && !shown("AutoOn") && !_autoTried &&
                       (bestEver() >= 10 || player().dimension() > 0)) {
                _autoTried = true;
                tap("AutoButton");
            } else if (bestEver() >= kFreeDoubleSpeedLevel && shown("speedText") &&
                       Screen().textsOf("speedText") == std::vector<std::string>{"x1.2"} && !_speedTried) {
                // x2 costs nothing from here on.
                _speedTried = true;
                tap("SpeedButton");
                if (shown("cancelButton")) tap("cancelButton");
            } else if (shown("activeSign") && !settings().isAutoBattle()) {
                playKnightTurn();
            }
            if (gameSeconds() - lastProgress > kStuckRunSeconds) {
                note("the run passes no level: home");
                if (_options.verbose) fmt::print(stderr, "{}", _driver.run("tree"));
                act("tap HomeButton\nuntil scene HomeScene");
                return true;
            }
            return false;
        },
        6 * 3600);
}

int Pacer::fight() {
    if (!act("tap BattleButton\nuntil visible TeamButton\nwait 0.6")) {
        recover();
        return player().maxPassLevel();
    }
    const int next = player().maxPassLevel() + 1;
    // The block of ten that holds the next level, on its page of a hundred; past the open pages (one more with each
    // rebirth) the last block that opens.
    const bool pastOpenPages = (next - 1) / 100 > player().dimension();
    const int page = pastOpenPages ? player().dimension() : (next - 1) / 100;
    const int block = pastOpenPages ? 0 : 9 - (next - 1) % 100 / 10;
    readLesson();
    if (shown("Chapter1") ||
        (!Screen().textsOf("currChapterText").empty() &&
         Screen().textsOf("currChapterText")[0] != fmt::format("{}-{}F", page * 100 + 1, page * 100 + 100))) {
        if (!shown("Chapter1")) act("tap ChapterButton\nuntil visible Chapter1\nwait 1");
        act(fmt::format("tap Page{}\nwait 1.5", page + 1));
    }
    _autoTried = settings().isAutoBattle();
    _speedTried = false;
    if (!act(fmt::format("tap Level{}\nuntil scene GameScene\nwait 2", block))) {
        // A block past the open pages: the last one that opens.
        if (!act("tap Level0\nuntil scene GameScene\nwait 2")) {
            recover();
            return player().maxPassLevel();
        }
    }
    fightFrames();
    settleHome();
    if (_options.verbose) {
        int topStar = 0;
        for (const RecordRef<GDEHeroData>& hero : player().heroesOwned())
            topStar = std::max(topStar, hero->lv() + hero->starNumUpgradeTimes());
        BXDataManager& data = BXDataManager::Instance();
        note(fmt::format(
            "run ended: level {} of dimension {} (best {}, dda {}), {} coins, force {}, bag {}/{}/{}/{}/{}, "
            "{} elf stones, {} wake goods, top star {}, forge {}",
            player().maxPassLevel(), player().dimension(), bestEver(), player().DDALevel(), coins().ToString(),
            teamForce().ToString(), player().armors().count(), player().handhelds().count(), player().stones().count(),
            player().materials().count(), player().potions().count(), elfStones().ToString(),
            data.getMaterialNum(improve::kWakeMaterial), topStar, data.getForgeLevel()));
    }
    return player().maxPassLevel();
}

Milestone Pacer::snapshot(const std::string& name) const {
    return {.name = name,
            .seconds = gameSeconds(),
            .gold = coins().ToString(),
            .gems = player().gem(),
            .force = teamForce().ToString()};
}

void Pacer::reach(const std::string& name) {
    for (Milestone& milestone : _milestones) {
        if (milestone.name != name || milestone.seconds) continue;
        milestone = snapshot(name);
        note(fmt::format("reached {}", name));
        if (_options.verbose) fmt::print(stderr, "{}", table());
    }
}

void Pacer::checkMilestones() {
    for (int mark : kLevelMarks) {
        if (bestEver() >= mark) reach(fmt::format("level {}", mark));
    }
    if (_options.untilLevel > 0 && bestEver() >= _options.untilLevel && !_untilReachedAt)
        _untilReachedAt = gameSeconds();
}

bool Pacer::play() {
    opening();
    claimQuests();
    hireKnights();
    seatTeam();
    while (gameSeconds() < _options.hours * 3600) {
        // At the end of the open pages only a rebirth leads on.
        if (player().maxPassLevel() >= 100 * (player().dimension() + 1) && rebirthIfWorth()) continue;
        // Going further is a new level of this dimension: the climb back after a rebirth counts, as it does for a
        // player, though it stays below the best of earlier dimensions.
        const int passBefore = player().maxPassLevel();
        const int bestBefore = bestEver();
        fight();
        checkMilestones();
        // A level reached after the time allowed is a failure too: the fight may run on past the limit.
        if (_untilReachedAt) return *_untilReachedAt <= _options.hours * 3600;
        if (tryDimensionBoss() && _options.untilLevel == 0) return true;
        const bool bought = improve();
        const bool advanced = player().maxPassLevel() > passBefore || bestEver() > bestBefore;
        _lossesWithoutGain = advanced ? 0 : _lossesWithoutGain + 1;
        // A rebirth is worth it at the end of the open pages, or when the runs have stopped going further.
        const int pass = player().maxPassLevel();
        const bool atPageEnd = pass >= 100 * (player().dimension() + 1);
        if (pass >= 100 && (atPageEnd || _lossesWithoutGain >= 3) && rebirthIfWorth()) {
            _lossesWithoutGain = 0;
            continue;
        }
        if (!bought && _lossesWithoutGain >= kDeadEndLosses) {
            _deadEnd = fmt::format("at {}: level {} of dimension {} lost {} times in a row with nothing to buy",
                                   clockText(gameSeconds()), player().maxPassLevel() + 1, player().dimension(),
                                   _lossesWithoutGain);
            return false;
        }
    }
    return false;
}

std::string Pacer::table() const {
    std::string text = "| milestone | game time | gold | gems | team force |\n|---|---|---|---|---|\n";
    for (const Milestone& milestone : _milestones) {
        if (milestone.seconds) {
            text += fmt::format("| {} | {} | {} | {} | {} |\n", milestone.name, clockText(*milestone.seconds),
                                milestone.gold, milestone.gems, milestone.force);
        } else {
            text += fmt::format("| {} | not reached | | | |\n", milestone.name);
        }
    }
    text += _deadEnd.empty() ? "\nNo dead end.\n" : fmt::format("\nDead end {}.\n", _deadEnd);
    return text;
}

}  // namespace tw
