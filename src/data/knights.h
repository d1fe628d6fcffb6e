#pragma once

#include <string>

#include "core/enums.h"
#include "core/number.h"
#include "state/record_ref.h"

namespace tw {

struct GDEHeroData;

/// The roster: knight ids, new knight records with their slots, look-ups, firing and leaving a team.
class DataKnights {
public:
    /// The seven named knights.
    static constexpr int kFirstNamedKnight = 10000001;
    static constexpr int kLastNamedKnight = 10000007;
    static bool isNamedKnight(int id) { return id >= kFirstNamedKnight && id <= kLastNamedKnight; }
    /// The career of a named knight, or of an id's block. Regular Assassins and Pugilists give 23 and 24.
    static int getHeroCareerById(int id);
    /// The career proper: 23 and 24 become Assassin and Pugilist.
    static CareerType careerOfKnight(int id);

    void setHeroOwned(int id, int lv, const Number& exp, int hashCode, const std::string& name,
                      const Number& fightForce, int starNumUpgradeTimes);
    /// `potionAdd` holds the HP, strength, defence, MP and magic gains, joined by "|".
    void setHeroRebornOwned(int id, int lv, const Number& exp, int hashCode, const std::string& potionAdd,
                            const std::string& name, const Number& fightForce, int starNumUpgradeTimes);
    int GetNewHeroIndex();

    int getHeroIdByHashCode(int hashCode);
    RecordRef<GDEHeroData> GetHeroOwnedByHashcode(int hashcode);
    bool checkHeroOwned(int heroId);

    /// Frees its seat and its pieces, which stay in the bag.
    void fireHeroOwned(int hashCode);
    void fireAllKnights();

    void removeFromTeam(int hashCode);
    void removeHeroFromBattleTeam(int hashcode);
    void removeHeroFromDispatchTeam(int hashcode);
    void removeHeroFromMissionTeam(int hashcode);
    void removeHeroFromEmployeeTeam(int hashcode);

private:
    RecordRef<GDEHeroData> addKnightRecord(int id, int lv, const Number& exp, int hashCode, const std::string& name,
                                           const Number& fightForce, int starNumUpgradeTimes);
    void knightAdded(const Number& fightForce);
};

}  // namespace tw
