#pragma once

#include <map>
#include <string>
#include <vector>

namespace tw {

template <class Item>
struct WeightSample {
    Item Value;
    float Weight;

    bool operator<(const WeightSample& other) const { return Weight < other.Weight; }
};

/// Draws that go beyond an even chance. Their counters last as long as the game runs and are not saved.
namespace RandomEx {

struct RandomTrueOrFalseFormRangeData {
    /// How often the chance is halved. At `MaxRandomCount` there is no chance left.
    int RandomCount;
    int MaxRandomCount;
};

/// The limits and the history of one kind of pick, with an entry for each position of the list picked from.
struct RandomValueFormListData {
    RandomValueFormListData() = default;
    RandomValueFormListData(int count, std::vector<int> maxRandomCounts, std::vector<int> maxNotRandomCounts);

    /// How often in a row a position has been picked, and how long it has been passed over.
    std::vector<int> RandomCounts;
    std::vector<int> NotRandomCounts;
    /// At the first limit a position is not drawn; at the second it is forced.
    std::vector<int> MaxRandomCounts;
    std::vector<int> MaxNotRandomCounts;
};

std::map<std::string, RandomTrueOrFalseFormRangeData>& RandomTrueOrFalseFormRangeDataList();
std::map<std::string, RandomValueFormListData>& RandomValueFormListDataList();

/// Whether `value`, halved as often as the key says (once for "default"), beats a draw from `min` up to `max`.
bool RandomTrueOrFalseFormRange(int min, int max, int value, const std::string& pos);

/// One of the list's values, without long runs or long absences. Throws for an unknown key or a list of another length.
int GetRandomValueFormList(const std::vector<int>& list, const std::string& pos);

/// Up to `m` different positions, each likelier by its weight. A weight of 0 or less is never drawn.
std::vector<std::size_t> samplePositions(const std::vector<float>& weights, int m);

template <class Item>
std::vector<Item> RandomSample(const std::vector<WeightSample<Item>>& samples, int m) {
    std::vector<float> weights;
    for (const WeightSample<Item>& sample : samples) weights.push_back(sample.Weight);
    std::vector<Item> values;
    for (const std::size_t position : samplePositions(weights, m)) values.push_back(samples[position].Value);
    return values;
}

}  // namespace RandomEx
}  // namespace tw
