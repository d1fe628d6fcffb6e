/*
 * Random draws steered by counters, and weighted sampling without repeats. The yes-or-no draw and
 * the list pick find their counters by key in one shared Counters service, whose maps are handed
 * out by reference, so a change made there affects later draws. A list pick updates its own
 * history each time, while the yes-or-no draw only reads its count. Sampling keeps nothing between
 * calls.
 */
#include "core/helpers/random_ex.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "platform/random.h"

namespace tw::RandomEx {
namespace {

struct Counters {
    std::map<std::string, RandomTrueOrFalseFormRangeData> chances{{"default", {1, 3}}};
    // Both filled kinds have two positions, each picked at most 3 times running by chance; the
    // second is forced after a shorter absence than the first. "default" has no positions, so a
    // non-empty list under that key is refused.
    std::map<std::string, RandomValueFormListData> picks{
        {"default", {}}, {"UpgadeEquip", {2, {3, 3}, {6, 3}}}, {"oldGod", {2, {3, 3}, {6, 3}}}};
};

template <class Entry>
Entry& entryOf(std::map<std::string, Entry>& entries, const std::string& key) {
    // Looks up without inserting, so that a misspelt key throws instead of quietly starting
    // counters of its own.
    const auto found = entries.find(key);
    if (found == entries.end()) throw std::invalid_argument(fmt::format("RandomEx: unknown key \"{}\"", key));
    return found->second;
}

int choosePosition(const RandomValueFormListData& data) {
    const int count = static_cast<int>(data.RandomCounts.size());
    const auto mayBeDrawn = [&](int i) { return data.RandomCounts[i] < data.MaxRandomCounts.at(i); };
    bool anyMayBeDrawn = false;
    // Overdue positions go before chance and ignore the limit on runs. Counting down means that
    // the later of two overdue positions wins.
    for (int i = count - 1; i >= 0; --i) {
        if (data.NotRandomCounts[i] >= data.MaxNotRandomCounts.at(i)) return i;
        anyMayBeDrawn |= mayBeDrawn(i);
    }
    // Without this the loop below would never end, as it redraws until it hits a position still
    // under its limit.
    if (!anyMayBeDrawn) throw std::logic_error("RandomEx.GetRandomValueFormList: nothing can be drawn");
    while (true) {
        if (const int drawn = randomRange(0, count); mayBeDrawn(drawn)) return drawn;
    }
}

}  // namespace

RandomValueFormListData::RandomValueFormListData(int count, std::vector<int> maxRandomCounts,
                                                 std::vector<int> maxNotRandomCounts)
    : RandomCounts(count),
      NotRandomCounts(count),
      MaxRandomCounts(std::move(maxRandomCounts)),
      MaxNotRandomCounts(std::move(maxNotRandomCounts)) {}

std::map<std::string, RandomTrueOrFalseFormRangeData>& RandomTrueOrFalseFormRangeDataList() {
    return service<Counters>().chances;
}

std::map<std::string, RandomValueFormListData>& RandomValueFormListDataList() {
    return service<Counters>().picks;
}

bool RandomTrueOrFalseFormRange(int min, int max, int value, const std::string& pos) {
    // A copy: drawing leaves the stored count as it was.
    const RandomTrueOrFalseFormRangeData data = entryOf(RandomTrueOrFalseFormRangeDataList(), pos);
    if (data.RandomCount >= data.MaxRandomCount) return false;
    // Halves as a float, so nothing is cut off: 5 halved once is 2.5 and beats a draw of 2.
    return std::ldexp(static_cast<float>(value), -data.RandomCount) > static_cast<float>(randomRange(min, max));
}

int GetRandomValueFormList(const std::vector<int>& list, const std::string& pos) {
    RandomValueFormListData& data = entryOf(RandomValueFormListDataList(), pos);
    if (list.size() != data.RandomCounts.size()) {
        throw std::invalid_argument(fmt::format("RandomEx.GetRandomValueFormList: list size error({}:{})", list.size(),
                                                data.RandomCounts.size()));
    }
    const std::size_t chosen = choosePosition(data);
    // Traced for "oldGod": three picks of position 0 bring position 1's absence to 3, its limit,
    // so the fourth pick is position 1. Its absence then restarts at 1, and two misses are enough
    // to force it again.
    for (std::size_t i = 0; i < list.size(); ++i) {
        data.RandomCounts[i] = i == chosen ? data.RandomCounts[i] + 1 : 0;
        // Restarting at 1 forces a position one pick sooner than at first; the offers' pace is tuned to that.
        data.NotRandomCounts[i] = i == chosen ? 1 : data.NotRandomCounts[i] + 1;
    }
    return list[chosen];
}

// The reservoir method with exponential jumps (Efraimidis and Spirakis): the positions with the greatest keys stay.
std::vector<std::size_t> samplePositions(const std::vector<float>& weights, int m) {
    if (m < 1) return {};
    // Ordered by key, so the first entry is always the one to give way.
    std::map<double, std::size_t> reservoir;
    const auto admit = [&](std::size_t position, float leastDraw) {
        // A greater weight pulls the key toward 1: a draw of 0.25 stays 0.25 at weight 1 but
        // becomes 0.5 at weight 2.
        double key = std::pow(static_cast<double>(randomRange(leastDraw, 1.0f)), 1.0 / weights[position]);
        while (!reservoir.emplace(key, position).second) key = std::nextafter(key, HUGE_VAL);
    };

    double skipped = 0;
    double jump = 0;
    for (std::size_t position = 0; position < weights.size(); ++position) {
        const double weight = weights[position];
        // Written as a negation so that NaN is passed over too.
        if (!(weight > 0)) continue;
        if (std::ssize(reservoir) < m) {
            admit(position, 0);
            continue;
        }
        const double leastKey = reservoir.begin()->first;
        // One draw settles how much weight to pass before the next exchange: with a least key of
        // 0.5, a draw of 0.25 gives a jump of 2. It is drawn anew only after an exchange has reset
        // `skipped`.
        if (skipped == 0) jump = std::log(static_cast<double>(randomRange(0.0f, 1.0f))) / std::log(leastKey);
        skipped += weight;
        if (skipped < jump) continue;
        reservoir.erase(reservoir.begin());
        // Bounds the draw so that the new key does not fall below the one it replaces: least key
        // 0.25 and weight 2 give 0.0625, whose root is 0.25 again.
        admit(position, static_cast<float>(std::pow(leastKey, weight)));
        skipped = 0;
    }

    std::vector<std::size_t> positions;
    // Comes out by rising key, not in the order of the weights passed in.
    for (const auto& [key, position] : reservoir) positions.push_back(position);
    return positions;
}

}  // namespace tw::RandomEx
