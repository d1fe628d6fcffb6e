/*
 * Gathers the texts of CSV tables into one map from key to a text per language, and answers
 * look-ups in the current language. Both constructors and the logging form of addTable run through
 * the form of addTable that collects faults. Gaps are filled while a table is added, so translate
 * needs a single look-up. A change of language touches no text: it moves an index into the stored
 * arrays.
 */
#include "engine/text/localization.h"

#include <algorithm>
#include <utility>

#include "engine/resources/csv.h"
#include "engine/resources/resources.h"
#include "engine/strings.h"
#include "platform/launch_options.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tw {

Localization::Localization() {
    std::vector<std::string> faults;
    read(service<LaunchOptions>().assetRoot, faults);
    for (const std::string& fault : faults) logError("{}", fault);
}

Localization::Localization(const std::filesystem::path& assetRoot, std::vector<std::string>& faults) {
    read(assetRoot, faults);
}

void Localization::read(const std::filesystem::path& assetRoot, std::vector<std::string>& faults) {
    for (const std::string& path : listAssets(assetRoot, "text", ".csv")) {
        addTable(path, readAsset(assetRoot, path).value_or(""), faults);
    }
}

bool Localization::setLanguage(std::string_view name) {
    // An unknown name makes find return the end, so the index equals the number of languages:
    // "French" gives 3 and is refused.
    const std::size_t index = std::ranges::find(kLanguages, name) - kLanguages.begin();
    if (index == kLanguages.size()) return false;
    if (std::exchange(_language, index) == index) return true;
    // Counted before the event is raised, so that a handler which compares revisions already sees
    // the new one.
    ++_revision;
    changed();
    return true;
}

std::string Localization::translate(const std::string& key) const {
    const auto found = _terms.find(key);
    return found == _terms.end() ? key : found->second[_language];
}

void Localization::addTable(std::string_view source, std::string_view csv) {
    std::vector<std::string> faults;
    addTable(source, csv, faults);
    for (const std::string& fault : faults) logError("{}", fault);
}

void Localization::addTable(std::string_view source, std::string_view csv, std::vector<std::string>& faults) {
    const std::vector<CsvRow> rows = readCsv(csv);
    for (std::size_t index = 1; index < rows.size(); ++index) {
        const CsvRow& row = rows[index];
        if (row == CsvRow{""}) continue;
        const auto complain = [&](const char* fault) {
            faults.push_back(fmt::format("{}:{}: \"{}\" {}", source, index + 1, row[0], fault));
        };
        // A fault does not drop the row. With just a key and "Hello", the row is reported, yet all
        // three languages get "Hello".
        if (row.size() != kLanguages.size() + 1 || std::ranges::any_of(row, &std::string::empty)) {
            complain("needs exactly one text in each language");
        }
        Translations texts;
        for (std::size_t language = 0; language < texts.size(); ++language) {
            const bool given = language + 1 < row.size() && !row[language + 1].empty();
            texts[language] = given ? replaceAll(row[language + 1], "\\n", "\n") : texts[0];
        }
        // emplace leaves an existing entry alone, so the first definition of a key stays, even
        // when the second comes from another table.
        if (!_terms.emplace(row[0], std::move(texts)).second) complain("is defined twice");
    }
}

std::string fillPlaceholders(std::string_view pattern, std::span<const std::string> arguments) {
    std::string result;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const bool braced = pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}';
        // The character between the braces becomes an index, so '1' gives 1. A character below '0'
        // wraps round to a huge index, and a place without braces gets arguments.size(), so both
        // fail the next test and are copied as they stand.
        const std::size_t index = braced ? static_cast<std::size_t>(pattern[at + 1] - '0') : arguments.size();
        if (index < arguments.size()) {
            result += arguments[index];
            at += 2;
        } else {
            result += pattern[at];
        }
    }
    return result;
}

}  // namespace tw
