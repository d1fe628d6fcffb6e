#pragma once

namespace tw {

/// Brings a save of an earlier version to the present form while the start-up runs. Each is guarded by a flag that the
/// start-up sets after it; `fixHeroIndexBug` and `fixTutBug` run at every start.
class DataMigrations {
public:
    void fixHeroIndexBug();
    void fixEquipmentsIndexBug();
    /// Copies the integer gold, elf stones, employers' and jobs' stocks and knights' numbers into big-number text.
    void fixBigNumberBug();
    /// Gives every knight slot records under its present index.
    void fixEquipmentsBug();
    void removeOldMainTarget();
    /// Takes the values that older versions kept in the preferences into the settings.
    void fixSomeVariableBug();
    void fixTutBug();
    void fixKnightsStarUpBug();
    /// The dimension-boss chapter may lag behind the best level reached.
    void fixDimensionBossChapter();
};

}  // namespace tw
