#pragma once

#include <vector>

namespace tw {

/// Draws that look random yet come out the same for the same thing (a knight's looks from its id), and two weighted
/// draws from the game's running generator.
class DataDraws {
public:
    /// From a up to but not including b, the same for the same four arguments; the generator's state is kept.
    static int Rand(int a, int b, int id, int key);
    /// From a to b, both included.
    static float Rand(float a, float b, int id, int key);

    /// Rarity 1 in half of all forges, 4 or 5 in one of twenty each.
    int getForgeEquipRarityByProb();
    /// The lucky wheel's slot, 0 to 5.
    int getLuckyWheelProb(float prob1, float prob2, float prob3, float prob4, float prob5, float prob6);
};

/// An index into `weights` drawn from a bag that holds ceil(p × 100) copies of each, p × 100 in single precision;
/// a weight of 0 or less adds none. With no copies at all the answer is 0.
int weightedBagIndex(const std::vector<float>& weights);
/// How many copies a weight puts in the bag.
int bagCopies(float weight);

}  // namespace tw
