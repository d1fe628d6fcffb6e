#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"

namespace tw {

class Text;

/// The kingdom levels at which the features open, by lock index; compared with the shown level (`kingdomLv` + 1).
inline constexpr std::array<int, 19> kFeatureUnlockLevels{2,  2,  3,  4,   5,   7, 8,  9, 12, 17,
                                                          22, 22, 32, 102, 102, 5, 22, 3, 5};

namespace lock_index {
inline constexpr int kJobs = 0;
inline constexpr int kForge = 1;
inline constexpr int kField = 2;
inline constexpr int kSkillTemple = 9;
inline constexpr int kWake = 15;
inline constexpr int kPromote = 16;
}  // namespace lock_index

/// The kingdom level as every screen shows it.
int shownKingdomLevel();
/// The level that lock `index` asks for; an index outside the table asks for nothing.
int requiredKingdomLevel(int index);
/// The toast that names the kingdom level a locked feature needs.
void createUnlockPopMsg(int level);
/// A feature button's gate: below the level it toasts and answers false. Passed, the first visit of `index` is marked.
bool passFeatureGate(int index);
/// The level that opens a feature gated by its own data rather than by the lock table: "DivinePowers" (the ability
/// table's start level) or "NewClasses" (the tavern's two later classes). Any other name asks for nothing.
int gateKingdomLevel(const std::string& gate);

/// A padlock over a feature of the home map, shown while the kingdom is below the feature's level.
class EHSingleLock : public Component {
public:
    int index = 0;
    /// A feature outside the lock table names its own gate here (see `gateKingdomLevel`); empty reads the table at
    /// `index`. The padlock never carries a level of its own, so it cannot disagree with the gate it shows.
    std::string gate;
    int reqUnlockLv = 0;
    Ref<Object> lockImg;
    /// Shows the level that opens the feature, when the lock has such a text.
    Ref<Text> needText;
    bool state = false;

    void initLock();

private:
    void start() override { initLock(); }
};

}  // namespace tw
