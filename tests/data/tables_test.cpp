/*
 * Checks how tables are read, kept and searched, and how their cells become ints, rarities and
 * item kinds. Reads through data() can return a kept table, while the static DataTables functions
 * parse or convert without one. Two TableLists are equal when they share one table, so the tests
 * use equality to tell a kept table from a fresh parse and compare rows() for content.
 */
#include "data_test.h"

#include <gmock/gmock.h>

#include "platform/random.h"

namespace tw {
namespace {

using Tables = DataTest;

TEST_F(Tables, KeptTablesAreParsedOnceAndOthersAtEveryCall) {
    // Must come before the first read, since that read is what makes the table kept.
    EXPECT_FALSE(data().isTableKept("armor"));
    EXPECT_EQ(data().ReadFromCSV("armor"), data().ReadFromCSV("armor"));
    EXPECT_TRUE(data().isTableKept("armor"));
    EXPECT_EQ(data().ReadAnimFromCSV("knightAnim9"), data().ReadAnimFromCSV("knightAnim9"));

    const TableList first = data().ReadFromCSV("CareerUnlock");
    const TableList second = data().ReadFromCSV("CareerUnlock");
    EXPECT_NE(first, second);
    // Two separate parses, yet with the same content.
    EXPECT_EQ(first->rows(), second->rows());
    EXPECT_NE(data().ReadAnimFromCSV("knightAnim10"), data().ReadAnimFromCSV("knightAnim10"));
    EXPECT_NE(DataTables::ReadDataFromCSV("armor"), data().ReadFromCSV("armor")) << "a fresh read is asked for";
    EXPECT_TRUE(data().ReadAnimFromCSV("knightAnim10").empty()) << "a header alone is an empty table";
}

TEST_F(Tables, AMissingTableIsAnError) {
    EXPECT_THROW(data().ReadFromCSV("nosuchtable"), std::runtime_error);
    // The same name works with ReadFromCSV, so the animation reader resolves names in its own way.
    EXPECT_THROW(DataTables::ReadAnimDataFromCSV("armor"), std::runtime_error);
}

TEST_F(Tables, ALookUpFindsTheFirstRowOfItsKeyWithoutAScan) {
    const DataTable table(Table{{{"id", "7"}, {"name", "a"}}, {{"id", "8"}, {"name", "b"}}, {{"id", "7"}}});
    // Compared by address: rows 0 and 2 both have id 7, and the first must win.
    EXPECT_EQ(table.findById(7), &table[0]);
    EXPECT_EQ(table.findById(8)->at("name"), "b");
    EXPECT_EQ(table.findById(9), nullptr);
    EXPECT_EQ(table.find("name", "b"), &table[1]);
    // A column that does not exist matches nothing, not even a search for empty text.
    EXPECT_EQ(table.find("nosuchcolumn", ""), nullptr);
    EXPECT_EQ(DataTable(Table{{{"id", "07"}}}).findById(7), nullptr) << "ids are compared as plain text";

    const TableList armor = data().ReadFromCSV("armor");
    const TableRow& last = armor[armor.size() - 1];
    // The address of the row itself is expected, so a look-up returns a pointer into the table and
    // not a copy.
    EXPECT_EQ(armor->findById(DataTables::getInteger(last, "id")), &last);
}

TEST_F(Tables, CharacterImagesAreKeptByTheirOwnReader) {
    const TableList images = data().ReadCharatorImageCsv();
    EXPECT_EQ(data().ReadCharatorImageCsv(), images);
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(data().ReadCharatorImageItem(DataTables::getInteger(images[0], "id")), &images[0]);
    EXPECT_EQ(data().ReadCharatorImageItem(1), nullptr);
    EXPECT_EQ(data().ReadEffectCsv(1), nullptr) << "the effect table has a header only";
}

TEST_F(Tables, OnlyPlainIntsAreRead) {
    // Spaces around the number and a minus sign are accepted. Trailing letters, a decimal point or
    // a value past the int maximum make the whole cell 0, so 12a does not become 12.
    for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{
             {"", 0}, {"12a", 0}, {" 42 ", 42}, {"-7", -7}, {"3000000000", 0}, {"1.5", 0}, {"2147483647", 2147483647}})
        EXPECT_EQ(DataTables::getInteger(text), value) << text;
    // A missing column and a null row also read as 0.
    EXPECT_EQ(DataTables::getInteger(TableRow{{"lv", "3"}}, "level"), 0);
    EXPECT_EQ(DataTables::getInteger(nullptr, "lv"), 0);
}

TEST_F(Tables, RaritiesAreDrawnByWholeHundredths) {
    // With a single rarity weighted, each draw must give it, whatever the random number.
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(DataTables::getRandomRarityByProb(0, 0, 0.3f, 0, 0), 3);
    // 0.3 and 0.6 give 31 and 61 copies: index 30 is the last 1, index 31 the first 2.
    service<Random>().scriptInts({30, 31, 91});
    EXPECT_EQ(DataTables::getRandomRarityByProb(0.3f, 0.6f, 0, 0, 0), 1);
    EXPECT_EQ(DataTables::getRandomRarityByProb(0.3f, 0.6f, 0, 0, 0), 2);
    // 31 and 61 copies make 92 entries, so 91 is the last valid index and still holds a 2.
    EXPECT_EQ(DataTables::getRandomRarityByProb(0.3f, 0.6f, 0, 0, 0), 2);
    // Seeding makes the count repeatable. For 4000 even draws the standard deviation is about 32,
    // so 150 leaves wide room.
    service<Random>().seed(3);
    int ones = 0;
    for (int draw = 0; draw < 4000; ++draw) ones += DataTables::getRandomRarityByProb(0.5f, 0.5f, 0, 0, 0) == 1;
    EXPECT_NEAR(ones, 2000, 150);
}

TEST_F(Tables, ItemKindsAreReadFromTheirNames) {
    using namespace BXConstants;
    EXPECT_EQ(DataTables::getHandheldTypeByString("石中剑"), HandheldType::UnEquiped);
    EXPECT_EQ(DataTables::getHandheldTypeByString("锤"), HandheldType::Hammer);
    // Names are matched exactly: an unknown word, empty text or different case falls back to a
    // default kind.
    EXPECT_EQ(DataTables::getHandheldTypeByString("hammer"), HandheldType::Sword);
    EXPECT_EQ(DataTables::getArmorTypeByString("皮甲"), ArmorType::LeatherArmor);
    EXPECT_EQ(DataTables::getArmorTypeByString(""), ArmorType::LightArmor);
    EXPECT_EQ(DataTables::getStoneTypeByString("Stone3"), StoneType::Stone3);
    EXPECT_EQ(DataTables::getStoneTypeByString("stone3"), StoneType::Stone1);
}

}  // namespace
}  // namespace tw
