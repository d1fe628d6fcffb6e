/*
 * Checks how CSV rows become maps keyed by the header row, and how cell text is read as an int.
 */
#include "core/helpers/table_rows.h"

#include <gtest/gtest.h>

namespace tw {

TEST(TableRows, AreKeyedByTheHeader) {
    const auto convert = ZNHelper::ConvertCsvListToDictWithAttributes;
    EXPECT_TRUE(convert({}).empty());
    EXPECT_TRUE(convert({CsvRow{"id"}}).empty());
    const Table expected{{{"id", "2"}, {"name", " a "}}, {{"id", ""}, {"name", ""}}};
    // The last column of a repeated header wins, even when its cell is absent: "short" is first
    // stored under id, then replaced by the empty third cell. Cells beyond the header are dropped.
    EXPECT_EQ(convert({{"id", "name", "id"}, {"1", " a ", "2", "extra"}, {"short"}}), expected);
}

TEST(TableRows, ACellThatIsNoIntReadsAsZero) {
    // Outer spaces and one sign are accepted; 2147483648 is one above the largest int.
    const std::pair<const char*, int> cases[] = {{"", 0},    {"4.2", 0}, {"12a", 0},   {"2147483648", 0},
                                                 {"+-1", 0}, {"-7", -7}, {" 42 ", 42}, {"+3", 3}};
    for (const auto& [text, value] : cases) EXPECT_EQ(ZNHelper::ParseInt(text), value) << text;
}

}  // namespace tw
