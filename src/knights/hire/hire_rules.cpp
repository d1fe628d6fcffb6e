/*
 * Works out what a hire yields and costs, and the texts of its timers, without keeping state
 * between calls. A knight id is the career code x 100000 + draw, and the 20000-wide block the draw
 * falls in stands for the rarity, so knightId, drawKnightId and neighbourKnightId have to agree on
 * that layout. drawTenKnights chains the steps for each position: career, rarity, id, name check,
 * then exp. Chance comes from the random helpers and DataTables, while names and career grades
 * come through the caller's callbacks.
 */
#include "knights/hire/hire_rules.h"

#include "data/knight_growth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "data/tables.h"
#include "platform/random.h"

namespace tw::hire {
namespace {

constexpr int kAssassin = 9;
constexpr int kPugilist = 10;
constexpr int kClassCodeShift = 14;
constexpr int kLastPlainCode = 22;

struct ExpBand {
    int from;
    int to;
};
constexpr std::array<ExpBand, 5> kExpBands = {{{0, 99}, {71, 324}, {596, 674}, {676, 3049}, {3051, 5949}}};

constexpr int kCheapLevels = 5;
constexpr int kCoinsPerCheapLevel = 20;
constexpr int kDearLevelsFrom = 25;
constexpr std::array<int, 5> kStarBonus = {0, 10000, 40000, 100000, 1000000};

constexpr int kHighLevel = 21;

}  // namespace

// Careers 9 and 10 become codes 23 and 24, clear of the codes up to 22 that careerOfCode passes
// through unchanged, so the two functions must change together.
int careerCode(int career) {
    return career == kAssassin || career == kPugilist ? career + kClassCodeShift : career;
}

int careerOfCode(int code) {
    return code > kLastPlainCode ? code - kClassCodeShift : code;
}

std::vector<int> drawableCareers(std::vector<int> careers) {
    if (careers.empty()) careers.push_back(0);
    return careers;
}

int knightId(int career, int draw) {
    const int id = careerCode(career) * kIdsPerCareer + draw;
    return id == 0 ? 1 : id;
}

int drawKnightId(int career, int rarity) {
    return knightId(career, randomRange((rarity - 1) * kIdsPerRarity, rarity * kIdsPerRarity));
}

int neighbourKnightId(int id, int step) {
    // A prime stride visits every id of the block before it comes back.
    constexpr int kStride = 7919;
    const int draw = id % kIdsPerCareer;
    // Integer division drops to the start of the rarity block. For id 2385000 the draw is 85000
    // and the block 80000; step 1 moves the offset from 5000 to 12919, giving 2392919, and step 2
    // wraps round to 2380838. Reducing the step before the multiplication keeps the product within
    // int.
    const int block = draw / kIdsPerRarity * kIdsPerRarity;
    const int moved = block + (draw - block + step % kIdsPerRarity * kStride) % kIdsPerRarity;
    const int next = id - draw + moved;
    return next == 0 ? 1 : next;
}

int knightIdApart(int drawn, const std::vector<std::string>& taken, const std::function<std::string(int)>& nameOf) {
    // Enough that a repeat is all but impossible, few enough that a career with a handful of names still ends.
    constexpr int kNameSteps = 30;
    if (!nameOf) return drawn;
    int id = drawn;
    // Each neighbour is counted from `drawn`, not from the last id, so the walk does not skip
    // ahead. A name is tested before each move, so the id reached by the thirtieth move is
    // returned without a test of its own.
    for (int step = 1; step <= kNameSteps && std::ranges::find(taken, nameOf(id)) != taken.end(); ++step)
        id = neighbourKnightId(drawn, step);
    return id;
}

Number drawExp(int maxUnlockLv) {
    if (maxUnlockLv < 1 || maxUnlockLv > static_cast<int>(kExpBands.size())) return Number(0);
    const ExpBand band = kExpBands[maxUnlockLv - 1];
    // The band includes its upper end, hence the + 1 for an exclusive bound: grade 3 gives 596 to
    // 674.
    return Number(randomRange(band.from, band.to + 1));
}

std::array<float, 5> slotRarityWeights(int level, int castleLevel, bool openingTutorialDone) {
    // The castle counts in whole steps of three levels: at level 10 t is 3, so one, two and three
    // stars weigh 0.905, 0.08 and 0.015. From knight level 21 the one-star share goes to two
    // stars, giving 0.985 and 0.015.
    const int t = castleLevel / 3;
    const float p3 = 0.005f * static_cast<float>(t);
    if (level >= kHighLevel) return {0, 1 - p3, p3, 0, 0};
    const float b = 0.01f * static_cast<float>(t) + 0.05f;
    const float p1 = (1 - p3) - b;
    if (!openingTutorialDone) return {p1, 0, 0, 0, 0};
    return {p1, b, p3, 0, 0};
}

std::array<float, 5> rareRarityWeights(int rarity) {
    if (rarity == 5) return {0, 0, 0, 0, 1};
    if (rarity == 3) return {0, 0.95f, 0.025f, 0.005f, 0.01f};
    return {0, 0, 0.5f, 0.45f, 0.05f};
}

int drawRarity(const std::array<float, 5>& w) {
    return DataTables::getRandomRarityByProb(w[0], w[1], w[2], w[3], w[4]);
}

Number buyPriceGold(const Number& hp, const Number& mp, const Number& atk, const Number& mgDamage, int rate, int lv,
                    int star) {
    Number price;
    if (lv <= kCheapLevels) {
        price = Number(kCoinsPerCheapLevel * lv);
    } else {
        // For level 10 with 100 HP, 20 MP, 40 attack, 10 magic and rate 2, the stats come to 240
        // and the price to 480 + 500 = 980. The level part jumps from 1200 at level 24 to 2500 at
        // level 25.
        const Number stats = hp + mp * 1.5f + atk * 2.5f + mgDamage;
        price = stats * static_cast<float>(rate) + Number(lv >= kDearLevelsFrom ? 100 * lv : 50 * lv);
    }
    // Cheap levels get the star bonus too; a star outside 1 to 5 adds nothing.
    if (star >= 1 && star <= static_cast<int>(kStarBonus.size())) price += Number(kStarBonus[star - 1]);
    return price;
}

std::vector<DrawnKnight> drawTenKnights(const std::vector<int>& careers, bool allFiveStar,
                                        const std::function<int(int)>& maxCareerLv,
                                        const std::function<std::string(int)>& nameOf) {
    static constexpr std::array<float, 5> kTenWeights = {0, 0, 0.25f, 0.5f, 0.25f};
    constexpr int kTopRarity = 5;
    // The lucky draw has 30 values but only 0 to 9 match a position, so one five-star hire in
    // three carries a star-up. The plain hire draws among the ten positions and so always hits
    // one.
    const int special = allFiveStar ? randomRange(0, kLuckyDraws) : randomRange(0, kTenHireSize);
    std::vector<DrawnKnight> drawn;
    drawn.reserve(kTenHireSize);
    std::vector<std::string> names;
    for (int i = 0; i < kTenHireSize; ++i) {
        // `careers` must not be empty here; a list from drawableCareers never is.
        const int career = careers[static_cast<std::size_t>(randomIndex(careers.size()))];
        DrawnKnight knight;
        if (allFiveStar) {
            knight.rarity = kTopRarity;
            knight.starUps = i == special ? 1 : 0;
        } else {
            // The forced position still makes its draw, so the odds of the others do not depend on it.
            const int rarity = drawRarity(kTenWeights);
            knight.rarity = i == special ? kTopRarity : rarity;
        }
        // Ten knights at once are one offer too: no two of them share a name.
        knight.id = knightIdApart(drawKnightId(career, knight.rarity), names, nameOf);
        if (nameOf) names.push_back(nameOf(knight.id));
        knight.exp = drawExp(maxCareerLv(career));
        drawn.push_back(knight);
    }
    return drawn;
}

int streakCount(int stored, const std::string& lastInput, const std::string& today, const std::string& yesterday) {
    // Tested before the dates, so a full streak survives missed days, while a stored 4 last fed
    // two days ago reads as 0.
    if (stored >= kStreakDays) return kStreakDays;
    if (lastInput != today && lastInput != yesterday) return 0;
    return std::max(0, stored);
}

std::string halfHourStamp(int year, int month, int day, int hour, int minute) {
    constexpr int kHalf = 30;
    return fmt::format("{:04}{:02}{:02}{:02}{}", year, month, day, hour, minute < kHalf ? "00" : "30");
}

int nextHalfHourMinute(const std::string& stamp) {
    constexpr int kHalf = 30;
    return stamp.size() >= 2 && stamp.substr(stamp.size() - 2) == "00" ? kHalf : 0;
}

std::string halfHourCountdown(int minute, int second, int nextMinute) {
    constexpr int kHour = 60;
    const int left = (nextMinute == 0 ? kHour : nextMinute) - minute;
    // At 42:15 with next minute 0, 18 minutes are left and the text is 17:45. A zero second needs
    // its own branch, or 42:00 would read 17:60. The current minute has to lie before the next
    // draw.
    if (second == 0) return fmt::format("{:02}:00", left);
    return fmt::format("{:02}:{:02}", left - 1, kHour - second);
}

ExpRange castleExpRange(int rarity, int castleLevel) {
    static constexpr std::array<ExpRange, 5> kBands = {{{0, 300}, {50, 500}, {300, 1000}, {500, 1500}, {1000, 2400}}};
    if (rarity < 1 || rarity > static_cast<int>(kBands.size())) return {};
    const ExpRange band = kBands[static_cast<std::size_t>(rarity - 1)];
    // The cap is 2.5 x level x (level + 1), so castle level 10 gives 275 and clips rarity 2 to
    // 50-275. A rarity whose low end lies above the cap, such as 3 with its 300, collapses to an
    // empty range at that low end.
    const std::int64_t cap = static_cast<std::int64_t>(castleLevel) * (castleLevel + 1) * 5 / 2;
    const int high = static_cast<int>(std::min<std::int64_t>(band.high, cap));
    return {band.low, std::max(band.low, high)};
}

std::string countdownText(float seconds) {
    // Fractions are dropped and a negative time reads as zero; 3725.9 gives 01:02:05.
    const int s = std::max(0, static_cast<int>(seconds));
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s % 3600 / 60, s % 60);
}

std::vector<std::string> skillsOf(int career, int star) {
    return careerSkillNames(career, star);
}

}  // namespace tw::hire
