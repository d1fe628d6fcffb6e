#pragma once

#include <string>

#include "data/tables.h"
#include "engine/scene/component.h"

namespace tw {

class Text;

/// The tavern's information page: the guild's level, the careers open now, what the buildings must reach to open the
/// others, and what raises the star each open career is hired at.
class EHKnightHireInfo : public Component {
public:
    Ref<Text> guildLevelText;
    Ref<Text> unlockedKnightText;
    Ref<Text> newCareerTitleText;
    Ref<Text> newCareerCoinditionText;
    Ref<Text> upCareerTitleText;
    Ref<Text> upCareerLevelText;

    void InitKnightHireInfoPanel();
    void closeBtnTapped();

    std::string getUnlockedCareerText() const;
    std::string getNewCareerUnlockText() const;
    std::string getLockedCareerText() const;
    /// The buildings of a row that are still below their level, or nothing when all are met.
    static std::string getUnlockConditionText(const TableRow& row);
    /// Empty for a colour it does not know.
    static std::string getTextColor(std::string_view color, const std::string& txt);
    static std::string getStarText(int lv);
};

}  // namespace tw
