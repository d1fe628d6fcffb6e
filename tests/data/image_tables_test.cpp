// The shipped animation, image and resource tables: every knight and enemy family has its images, every image a model,
// every model a rig. A failure names the table, the row (1 is the first after the header) and the column.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "data/table_cells.h"
#include "data/tables.h"
#include "engine/resources/resources.h"
#include "support/engine_test.h"

namespace tw {
namespace {

constexpr int kPerType = 100000;

class ImageTablesTest : public EngineTest {
protected:
    static void fault(std::string_view table, std::size_t row, std::string_view column, const std::string& what) {
        ADD_FAILURE() << table << ", row " << row + 1 << ", column " << column << ": " << what;
    }

    /// Each row's id, failing on one that is not a plain, unique int.
    static std::vector<int> uniqueIds(std::string_view name, const DataTable& table) {
        std::vector<int> ids;
        std::set<int> seen;
        for (std::size_t row = 0; row < table.size(); ++row) {
            const std::string& text = cellText(table[row], "id");
            const int id = cellInt(table[row], "id");
            if (std::to_string(id) != text || id == 0) fault(name, row, "id", "not a plain id: " + text);
            if (!seen.insert(id).second) fault(name, row, "id", "taken already: " + text);
            ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(ImageTablesTest, EveryFamilyHasConsecutiveImagesWithPortraitModels) {
    const TableList images = DataTables::ReadDataFromCSV("charatorImage");
    const std::vector<int> ids = uniqueIds("charatorImage", *images);
    std::map<int, int> variants;  // by model type: how many, counted as the game counts them
    for (std::size_t row = 0; row < ids.size(); ++row) {
        const int type = ids[row] / kPerType - 1;
        const int variant = ids[row] % kPerType;
        if (variant != variants[type] + 1) {
            fault("charatorImage", row, "id", "variants of a family go 1, 2, 3... in file order");
        }
        variants[type] = variant;
    }

    // Knights: the careers (and the two classes), and the seven named knights with one image each.
    for (const int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 23, 24}) EXPECT_GE(variants[type], 1) << "knight family " << type;
    for (const int type : {17, 18, 19, 20, 21, 26, 27}) EXPECT_EQ(variants[type], 1) << "named knight family " << type;
    // Each land: seven monsters and a mini boss, then a large and a final boss.
    for (const int type : {9, 10, 11, 28, 29}) EXPECT_EQ(variants[type], 8) << "land family " << type;
    for (const int type : {12, 13, 14, 15, 16}) EXPECT_EQ(variants[type], 2) << "boss family " << type;

    // The model decides the portrait on cards: a knight's by its career's band, an enemy's by its own.
    const std::map<int, std::pair<int, int>> bands = {{0, {1, 4}},     {1, {501, 505}}, {2, {701, 706}},
                                                      {3, {201, 205}}, {4, {801, 805}}, {5, {301, 304}},
                                                      {6, {401, 403}}, {7, {601, 605}}, {8, {101, 105}}};
    for (std::size_t row = 0; row < ids.size(); ++row) {
        const int type = ids[row] / kPerType - 1;
        const int model = cellInt((*images)[row], "modelid");
        if (const auto band = bands.find(type); band != bands.end()) {
            const int number = model - kPerType;
            if (number < band->second.first || number > band->second.second) {
                fault("charatorImage", row, "modelid", "outside its career's portraits: " + std::to_string(model));
            }
        } else if ((type >= 9 && type <= 16) || type >= 28) {
            const int portrait = model - 2 * kPerType;
            const bool boss = type >= 12 && type <= 16;
            if (boss ? portrait < 1 || portrait > 10 : portrait < 1001 || portrait > 1040) {
                fault("charatorImage", row, "modelid", "no enemy portrait: " + std::to_string(model));
            }
        }
    }
}

TEST_F(ImageTablesTest, EveryModelHasAResourceAndEveryResourceARig) {
    const TableList resources = DataTables::ReadDataFromCSV("resource");
    const std::vector<int> ids = uniqueIds("resource", *resources);
    const std::set<int> known(ids.begin(), ids.end());
    const TableList images = DataTables::ReadDataFromCSV("charatorImage");
    for (std::size_t row = 0; row < images->size(); ++row) {
        const int model = cellInt((*images)[row], "modelid");
        if (!known.contains(model)) fault("charatorImage", row, "modelid", "no resource row " + std::to_string(model));
    }
    for (std::size_t row = 0; row < resources->size(); ++row) {
        const std::string path = cellText((*resources)[row], "packagename") + cellText((*resources)[row], "name");
        if (!readAsset(path + ".xml")) fault("resource", row, "name", "no rig at " + path);
    }

    // A land's families, ordinary and boss, are drawn with that land's monsters.
    const std::map<int, std::string> lands = {{9, "Forest"},  {12, "Forest"}, {10, "Glacier"},    {13, "Glacier"},
                                              {11, "Lava"},   {14, "Lava"},   {28, "UnderWorld"}, {15, "UnderWorld"},
                                              {29, "Heaven"}, {16, "Heaven"}};
    for (std::size_t row = 0; row < images->size(); ++row) {
        const auto land = lands.find(cellInt((*images)[row], "id") / kPerType - 1);
        if (land == lands.end()) continue;
        const TableRow* model = resources->findById(cellInt((*images)[row], "modelid"));
        if (model && cellText(*model, "name").find("/" + land->second + "/") == std::string::npos) {
            fault("charatorImage", row, "modelid", "a monster of another land than " + land->second);
        }
    }
}

TEST_F(ImageTablesTest, EveryEnemyHasAnAnimationRow) {
    const TableList anims = DataTables::ReadAnimDataFromCSV("enemyAnim");
    const std::vector<int> ids = uniqueIds("enemyAnim", *anims);
    const std::set<int> known(ids.begin(), ids.end());
    for (std::size_t row = 0; row < anims->size(); ++row) {
        const int type = cellInt((*anims)[row], "modelType");
        if (type < 0 || type > 29) fault("enemyAnim", row, "modelType", "no such model type");
    }
    const TableList enemies = DataTables::ReadDataFromCSV("enemy");
    for (std::size_t row = 0; row < enemies->size(); ++row) {
        if (!known.contains(cellInt((*enemies)[row], "id"))) fault("enemy", row, "id", "no enemyAnim row");
    }
}

TEST_F(ImageTablesTest, TheUnusedTablesHoldTheirHeaders) {
    const auto header = [](std::string_view path) {
        const std::optional<std::string> text = readAsset(path);
        return text ? text->substr(0, text->find('\n')) : std::string("missing");
    };
    for (int type = 0; type <= 10; ++type) {
        const std::string name = "knightAnim" + std::to_string(type);
        EXPECT_EQ(header("Data/animation/" + name + ".csv"), "id,modelType,head,body,defalutEquip1,defalutEquip2")
            << name;
    }
    EXPECT_EQ(header("Data/effect.csv"), "id,packagename,name");
}

}  // namespace
}  // namespace tw
