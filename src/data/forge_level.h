#pragma once

namespace tw {

/// The forge's level, which follows from its exp by the "forgeLvUp" table; 10 past the table.
class DataForgeLevel {
public:
    static constexpr int kTopForgeLevel = 10;

    int getForgeLevel();
    void addForgeExp(int addExp);
    /// The exp that the current level takes, what is gathered in it, and what is still missing; 0 past the table.
    int getNextForgeLvExp();
    int getCurrentForgeLvExp();
    int getNextForgeLvLackExp();
};

}  // namespace tw
