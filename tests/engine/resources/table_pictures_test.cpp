/*
 * Checks the item tables and the ability data against the list of sprites: the picture path that a
 * row yields must be in sprites.tsv, and one path may not serve two different things. One map from
 * path to owner runs through both halves, the CSV tables first and the JSON powers after them, so
 * a clash between a power and an item is caught too. Checks on single rows let the test go on,
 * while an empty table or an absent column ends it.
 */
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/resources/csv.h"
#include "engine/resources/resources.h"
#include "engine/strings.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using TablePicturesTest = EngineTest;

std::set<std::string> builtSprites() {
    std::set<std::string> sprites;
    for (const std::string& line : splitList(readAsset("sprites.tsv").value_or(""), '\n')) {
        sprites.insert(split(line, '\t').at(0));
    }
    return sprites;
}

// A table row whose picture was never drawn shows nothing, and two things drawn alike cannot be told apart.
TEST_F(TablePicturesTest, EveryPictureATableNamesIsBuiltAndNoTwoThingsShareOne) {
    const std::set<std::string> sprites = builtSprites();
    // folder is a plain prefix and not always a whole directory: with material, an id of 7 would
    // give Sprites/Material_assets/material7.
    struct Table {
        const char* name;
        const char* folder;
        const char* picture;
        const char* thing;
    };
    const Table tables[] = {
        {"armor", "EquipImage/", "image", "name"}, {"handheld", "EquipImage/", "image", "name"},
        {"stone", "EquipImage/", "image", "name"}, {"potion", "PotionImage/", "image", "special"},
        {"relic", "RelicImage/", "image", "id"},   {"material", "Material_assets/material", "id", "id"},
    };
    std::map<std::string, std::string> owners;
    for (const Table& table : tables) {
        const std::vector<CsvRow> rows = readCsv(readAsset(std::string("Data/") + table.name + ".csv").value_or(""));
        ASSERT_FALSE(rows.empty()) << table.name;
        // A header that is not found gives rows[0].size(), which the two ASSERT_LT below stop
        // before a row is indexed with it.
        const auto column = [&](const char* name) {
            return static_cast<size_t>(std::ranges::find(rows[0], name) - rows[0].begin());
        };
        const size_t picture = column(table.picture), thing = column(table.thing);
        ASSERT_LT(picture, rows[0].size()) << table.name;
        ASSERT_LT(thing, rows[0].size()) << table.name;
        for (size_t row = 1; row < rows.size(); ++row) {
            const std::string path = std::string("Sprites/") + table.folder + rows[row].at(picture);
            EXPECT_TRUE(sprites.contains(path)) << table.name << " row " << row << ": " << path;
            // The rarities of one piece carry the same name with a trailing mark; they are one thing.
            std::string owner = std::string(table.name) + ":" + rows[row].at(thing);
            while (owner.ends_with("⑩")) owner.resize(owner.size() - std::string_view("⑩").size());
            // try_emplace leaves an existing entry alone, so the first owner of a path stays and
            // later rows are compared with it.
            const auto [entry, isNew] = owners.try_emplace(path, owner);
            EXPECT_TRUE(isNew || entry->second == owner) << path << " shows " << entry->second << " and " << owner;
        }
    }
    // The divine powers name their icons by full path, and a power and its greater form are two things.
    const nlohmann::json powers =
        nlohmann::json::parse(readAsset("Data/AbilityData.json").value_or(""), nullptr, false);
    // Parsing without exceptions turns broken or absent JSON into a discarded value, on which
    // contains() is false.
    ASSERT_TRUE(powers.contains("abilityItems"));
    for (const nlohmann::json& list : powers["abilityItems"]) {
        for (const nlohmann::json& power : list) {
            const std::string path = power.value("Icon", ""), owner = "power:" + power.value("Id", "");
            EXPECT_TRUE(sprites.contains(path)) << owner << ": " << path;
            const auto [entry, isNew] = owners.try_emplace(path, owner);
            EXPECT_TRUE(isNew || entry->second == owner) << path << " shows " << entry->second << " and " << owner;
        }
    }
}

}  // namespace
}  // namespace tw
