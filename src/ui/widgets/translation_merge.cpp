/*
 * Joins two tables by their Key column and writes the result as comma-separated text. SaveCSV
 * checks that both tables exist, reads them, has mergedText build the whole text in memory and
 * then stores it in one call.
 */
#include "ui/widgets/translation_merge.h"

#include "data/data_manager.h"
#include "engine/resources/resources.h"
#include "engine/scene/declare.h"
#include "platform/file_system.h"
#include "platform/launch_options.h"
#include "platform/log.h"

namespace tw {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kHeader[] = "Key,Type,Desc,English,Chinese (Simplified),Chinese (Traditional),Russian";
// These must keep the order of kHeader, which ends with Russian as the one further column.
constexpr const char* kColumns[] = {"Key", "Type", "Desc", "English", "Chinese (Simplified)", "Chinese (Traditional)"};

std::string cell(const TableRow& row, const char* column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

}  // namespace

TW_COMPONENT(TamselMerge) {
    TW_OPERATION(merge);
}

std::string TamselMerge::mergedText(const DataTable& a, const DataTable& b) {
    std::string text = std::string(kByteOrderMark) + kHeader + "\n";
    for (const TableRow& row : a) {
        // Table a sets the order and number of lines; rows of b whose key is not in a are left
        // out.
        const TableRow* russian = b.find("Key", cell(row, "Key"));
        if (russian) {
            std::string line;
            for (const char* column : kColumns) line += cell(row, column) + ",";
            const std::string translation = cell(*russian, "Russian");
            // A cell holding just one quotation mark counts as no translation, so the line ends
            // with the comma after the sixth column.
            if (translation != "\"") {
                logInfo("Tamsel=={}==", translation);
                line += translation;
            } else {
                logInfo("Tamsel!!!{}!!!", translation);
            }
            text += line;
        }
        // The line break is added for unmatched rows too, which keeps the lines in step with the
        // rows of a.
        text += "\n";
    }
    return text;
}

void TamselMerge::merge() {
    SaveCSV();
}

void TamselMerge::SaveCSV() {
    // The two tables are the tool user's, and are not shipped with the game.
    if (!readAsset("Data/a.csv") || !readAsset("Data/b.csv")) {
        logWarning("the tables a and b to merge are missing");
        return;
    }
    BXDataManager& data = BXDataManager::Instance();
    const std::string text = mergedText(*data.ReadFromCSV("a"), *data.ReadFromCSV("b"));
    service<FileSystem>().replace(service<LaunchOptions>().dataDir / kFileName, text);
    logInfo("CSV文件保存成功！");
}

}  // namespace tw
