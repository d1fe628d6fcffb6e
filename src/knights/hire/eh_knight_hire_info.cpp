/*
 * Builds the page's text by comparing the player's careers and buildings with the rows of one
 * table. A career's highest level sorts it: 0 means closed and is looked up at level 1, 1 to 4
 * means open and is looked up at the next level, and 5 has nothing left to list. conditionOf finds
 * the row, and getUnlockConditionText turns it into the buildings still too low.
 * InitKnightHireInfoPanel computes everything afresh on each call and keeps no state besides the
 * text widgets.
 */
#include "knights/hire/eh_knight_hire_info.h"

#include <array>
#include <map>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {
namespace {

// Pairs the name used to search the table with the number used to ask for the player's level and
// the displayed name. The two must stay matched, or a career would show another one's conditions.
struct Career {
    const char* tableName;
    int career;
};
// The table names its careers in Chinese.
constexpr std::array<Career, 9> kCareers = {{{"战士", 0},
                                             {"法师", 1},
                                             {"牧师", 2},
                                             {"弓箭手", 3},
                                             {"圣骑士", 4},
                                             {"盗贼", 5},
                                             {"流浪汉", 6},
                                             {"精灵", 7},
                                             {"天使", 8}}};

// Ties a table column to the getter of that building's current level and to the translation key of
// its name, so one loop can check every building.
struct Building {
    const char* column;
    int (DataBuildings::*level)();
    const char* key;
};
// The order here is the order in which unmet buildings are listed. A column name must match the
// table's header exactly.
constexpr std::array<Building, 10> kBuildings = {{
    {"城墙", &DataBuildings::getDecoWallLv, "Walls"},
    {"花园", &DataBuildings::getDecoGardenLv, "Garden"},
    {"议会大厅", &DataBuildings::getDecoCongressHallLv, "Concil"},
    {"骑士住所", &DataBuildings::getDecoKnightResidenceLv, "KnightsRooms"},
    {"骑士餐厅", &DataBuildings::getDecoKnightRestaurantLv, "DiningHall"},
    {"祭坛", &DataBuildings::getDecoAltarLv, "ALTAR"},
    {"马厩", &DataBuildings::getDecoStableLv, "Stable"},
    {"杂物室", &DataBuildings::getDecoUtilityRoomLv, "LumberRoom"},
    {"魔法师大厅", &DataBuildings::getDecoMageHallLv, "MagicianHall"},
    {"剧院", &DataBuildings::getDecoTheaterLv, "Theater"},
}};

constexpr int kTopStar = 5;
constexpr char kTable[] = "CareerUnlock";

// Returns the first row matching both career and level, or null when the table is absent or no row
// fits. The level is compared as text, so a cell must read exactly "3" to match 3. The pointer is
// into the table and is valid only while the caller holds it.
const TableRow* findRow(const TableList& table, const char* career, int level) {
    if (!table) return nullptr;
    for (const TableRow& row : *table) {
        const auto name = row.find("职业");
        const auto lv = row.find("等级");
        if (name != row.end() && lv != row.end() && name->second == career && lv->second == std::to_string(level))
            return &row;
    }
    return nullptr;
}

// `found` separates two cases that both give an empty string: no row for that level, and a row
// whose buildings are all high enough. Callers leave the line out only in the first case.
std::string conditionOf(const char* career, int level, bool& found) {
    // Holding the table keeps the row alive while it is read.
    const TableList table = dm().ReadFromCSV(kTable);
    const TableRow* row = findRow(table, career, level);
    found = row != nullptr;
    return row ? EHKnightHireInfo::getUnlockConditionText(*row) : std::string();
}

}  // namespace

TW_COMPONENT(EHKnightHireInfo) {
    TW_FIELD(guildLevelText);
    TW_FIELD(unlockedKnightText);
    TW_FIELD(newCareerTitleText);
    TW_FIELD(newCareerCoinditionText);
    TW_FIELD(upCareerTitleText);
    TW_FIELD(upCareerLevelText);
    TW_OPERATION(InitKnightHireInfoPanel);
    TW_OPERATION(closeBtnTapped);
}

std::string EHKnightHireInfo::getTextColor(std::string_view color, const std::string& txt) {
    // Built once and shared by later calls. The views point at string literals, so they stay valid
    // for the whole run.
    static const std::map<std::string_view, std::string_view> tags = {{"red", "<color=#FF0000FF>"},
                                                                      {"green", "<color=#68C26CFF>"},
                                                                      {"blue", "<color=#3485FFFF>"},
                                                                      {"yellow", "<color=#F0B25D>"},
                                                                      {"black", "<color=#5dc8e3>"}};
    const auto tag = tags.find(color);
    return tag == tags.end() ? std::string() : std::string(tag->second) + txt + "</color>";
}

std::string EHKnightHireInfo::getStarText(int lv) {
    static const std::array<const char*, 5> ranges = {"", "5-10", "10-15", "15-25", "25-30"};
    if (lv == 1) return "※";
    // Keeps the index below within the array: level 2 reads entry 1, "5-10", and level 5 reads
    // entry 4, "25-30". Entry 0 only fills the place of level 1, which has already returned.
    if (lv < 2 || lv > kTopStar) return {};
    return T("HireInfo_Level", ranges[lv - 1]);
}

std::string EHKnightHireInfo::getUnlockConditionText(const TableRow& row) {
    std::string text;
    for (const Building& building : kBuildings) {
        const int required = DataTables::getInteger(row, building.column);
        // Zero means the row asks nothing of this building. If it asks for level 3, a building at
        // 2 is listed with the required 3, while one at 3 is skipped.
        if (required == 0 || (dm().*building.level)() >= required) continue;
        text += BXGameManager::T(building.key) + " " + getTextColor("yellow", T("HireInfo_Level", required)) + " ";
    }
    return text;
}

std::string EHKnightHireInfo::getUnlockedCareerText() const {
    std::string text;
    int listed = 0;
    for (const Career& career : kCareers) {
        if (dm().getMaxCareerLv(career.career) == 0) continue;
        text += getTextColor("yellow", dm().getCareerStr(career.career)) + " ";
        ++listed;
        // Widens the gap after the third and sixth career listed, counting open careers only and
        // not positions in kCareers.
        if (listed == 3 || listed == 6) text += "  ";
    }
    return text + "  ";
}

std::string EHKnightHireInfo::getNewCareerUnlockText() const {
    std::string text;
    bool anyClosed = false;
    for (const Career& career : kCareers) {
        if (dm().getMaxCareerLv(career.career) != 0) continue;
        anyClosed = true;
        // The career's name is added before the lookup, so a closed career without a row still
        // appears, just with no condition.
        text += labelled(getTextColor("black", dm().getCareerStr(career.career)), "");
        bool found = false;
        const std::string condition = conditionOf(career.tableName, 1, found);
        if (found) text += condition + "\n";
    }
    // The "none" text depends on whether a closed career exists, not on whether a condition was
    // found.
    return anyClosed ? text : BXGameManager::T("hireInfoNone");
}

std::string EHKnightHireInfo::getLockedCareerText() const {
    std::string text;
    bool any = false;
    for (const Career& career : kCareers) {
        const int level = dm().getMaxCareerLv(career.career);
        // Closed careers belong to getNewCareerUnlockText, and those at the top star have no next
        // level to describe.
        if (level == 0 || level == kTopStar) continue;
        any = true;
        bool found = false;
        // Looks one level up: a career now at 2 reads the row for 3 and shows the range "10-15".
        const std::string condition = conditionOf(career.tableName, level + 1, found);
        // Chinese puts the level range before the career as one phrase, so the whole line is a pattern.
        if (found)
            text += T("HireInfo_StarLine", getStarText(level + 1),
                      getTextColor("black", dm().getCareerStr(career.career)), condition) +
                    "\n";
    }
    return any ? text : BXGameManager::T("hireInfoNone");
}

void EHKnightHireInfo::InitKnightHireInfoPanel() {
    guildLevelText->setText(
        labelled(BXGameManager::T("Guild"), BXGameManager::T("Level") + std::to_string(dm().getMainCastleLevel())));
    unlockedKnightText->setText("<color=#5dc8e3>" + BXGameManager::T("CareerAvailable") + "</color>\n" +
                                getUnlockedCareerText());
    newCareerTitleText->setText(BXGameManager::T("NewCareerUnlockCondition"));
    newCareerCoinditionText->setText(getNewCareerUnlockText());
    upCareerTitleText->setText(BXGameManager::T("AddHighLvKnigtProb"));
    upCareerLevelText->setText(getLockedCareerText() + "\n" + BXGameManager::T("AddHighLvKnigtProbHint"));
}

void EHKnightHireInfo::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

}  // namespace tw
