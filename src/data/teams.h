#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/number.h"
#include "state/record_ref.h"
#include "state/saved_value.h"

namespace tw {

struct GDEEmployeeTeamData;
struct GDEHeroData;

using HeroList = std::vector<RecordRef<GDEHeroData>>;

/// The 32-bit hash that names a new knight: two accumulators over the text's UTF-16 units taken in pairs.
int knightTextHash(std::string_view text);

/// The battle team, the employee team, the roster's orderings and limits, and the careers that can be hired.
/// A knight is named everywhere by its hash code; its `state` says where it is: 0 idle, 1 battle team, 2 a mine,
/// 3 never set, 4 the employee team. Seating a knight does not vacate its former place: callers take it out first.
class DataTeams {
public:
    static constexpr int kNoKnight = 0;

    // The six battle seats, each a hash code or 0.
    SavedList<int>& GetHeroTeam();
    int GetHeroInBattleTeamNum();
    /// Seat 0 always counts; the others by their unlock flag.
    int getCurrKnightBattleNum();
    void SetHeroTeam(int index, int hashcode);
    int GetHeroHashcodeByTeamIndex(int index);
    int GetHeroIdByTeamIndex(int index);
    bool checkHeroInTeam(int heroHashcode);
    bool checkIFHeroTeamEmpty();
    void RemoveAllKnightFBT();
    /// Seats the strongest knights that are not in a mine, taking them out of wherever else they are.
    void autoChooseKnightToBattle();

    const RecordRef<GDEEmployeeTeamData>& getEmployeeTeam();
    void addToEmployeeTeam(int index, int hashcode);

    SavedList<RecordRef<GDEHeroData>>& GetHeroOwned();
    int getCurrentHireNum();
    /// By star, highest first.
    HeroList GetHeroOwnedByLevel();
    /// By fight force with equipment, highest first.
    HeroList GetHeroOwnedByFightForce();
    /// Idle knights of at most this star, leaving out the seven named knights.
    HeroList GetLevelHeroOwnedIdle(int level);
    int getHeroLevelByHashcode(int hashcode);
    int GetHeroState(int hashcode);
    Number getFightForceByHashcode(int hashCode);
    int getCurrOwnHeroMaxStarNum();
    /// A code that is neither 0 nor held by a knight of the roster.
    int getKnightUniqHashcode(std::string_view uniqueHashStr);

    /// The stored cap, but never more than 50.
    int getMaxKnightHireNum();
    void setMaxKnightHireNum(int num);
    void changeMaxKnightHireNum(int num);
    int getMaxKnightLevel();

    /// The careers that can be hired, in career order.
    std::vector<int> getUnlockedCareers();
    /// The highest rarity grade at which the career is hired.
    int getMaxCareerLv(int careerIndex);
    std::string getCareerStr(int careerIndex);
};

/// A knight's star: its rarity and its star-ups.
int heroStar(const GDEHeroData& hero);

}  // namespace tw
