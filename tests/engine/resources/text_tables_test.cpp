/*
 * Pins down how CSV text becomes rows, how a table of texts is loaded and looked up by language,
 * and how placeholders are filled.
 */
#include <gmock/gmock.h>

#include "engine/resources/csv.h"
#include "engine/text/localization.h"
#include "support/engine_test.h"

namespace tw {
namespace {

TEST(Csv, ReadsQuotesAndLineEnds) {
    // A closing line end adds no row, but a blank line between rows gives one empty field.
    const std::pair<std::string, std::vector<CsvRow>> cases[] = {
        {"a,b\r\n1,\r\n", {{"a", "b"}, {"1", ""}}},
        {"\"x,\ny\",\"say \"\"hi\"\"\"", {{"x,\ny", "say \"hi\""}}},
        {"a\n\nb,", {{"a"}, {""}, {"b"}}},
        {"\"\",\"open", {{"\"", "\"open"}}},
        {"", {}},
    };
    for (const auto& [text, rows] : cases) EXPECT_EQ(readCsv(text), rows) << text;
}

using LocalizationTest = EngineTest;

TEST_F(LocalizationTest, TranslatesAndReportsBadRows) {
    Localization& texts = service<Localization>();
    texts.addTable("t.csv", "Key,en,cn,tw\nprobe,a\\nb,简,繁\nprobeShort,only\nprobe,x,y,z\n");
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("t.csv:3"), testing::HasSubstr("t.csv:4")));
    EXPECT_EQ(texts.translate("probe"), "a\nb");
    EXPECT_TRUE(texts.setLanguage("Chinese (Traditional)"));
    EXPECT_FALSE(texts.setLanguage("Elvish"));
    EXPECT_EQ(texts.translate("probe"), "繁");
    EXPECT_EQ(texts.translate("no such key"), "no such key");

    // Filling is a single pass: the {1} that argument 0 brings in is not filled again.
    const std::string arguments[] = {"{1}", "b"};
    EXPECT_EQ(fillPlaceholders("{0}{1}{2}{x}{", arguments), "{1}b{2}{x}{");
}

}  // namespace
}  // namespace tw
