/*
 * Runs the notice scene through the driver, once for each pairing of message and desktop language,
 * checks the exact text and then closes the box. The Chinese rows expect Traditional text even on
 * a Simplified desktop.
 */
#include "ui/popouts/data_folder_notice.h"

#include <gmock/gmock.h>

#include "drive/driver.h"
#include "platform/device.h"
#include "platform/services.h"

namespace tw {
namespace {

/// The box that the game shows instead of playing, in the language of the desktop, which the launch follows.
TEST(DataFolderNotice, SaysWhyTheGameCannotPlayThereAndQuitsWhenClosed) {
    struct Case {
        const char* key;
        SystemLanguage language;
        const char* told;
    };
    const Case cases[] = {
        {"KINGDOM_OPEN_ELSEWHERE", SystemLanguage::English,
         "This kingdom is already open in another window. Play on there; this window closes."},
        {"KINGDOM_OPEN_ELSEWHERE", SystemLanguage::ChineseTraditional,
         "這個王國已經在另一個視窗中開啟了。請在那個視窗中繼續遊戲；這個視窗即將關閉。"},
        {"DATA_FOLDER_NOT_A_FOLDER", SystemLanguage::English,
         "/home/ada/saves is a file, not a folder, so no kingdom can be kept there. Start the game again with a folder "
         "for its saves."},
        {"DATA_FOLDER_NOT_A_FOLDER", SystemLanguage::ChineseSimplified,
         "/home/ada/saves "
         "是一個檔案，不是資料夾，所以無法在那裡儲存王國。請指定一個用來存檔的資料夾，再重新啟動遊戲。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        DriveOptions options;
        options.scene = "DataFolderNotice";
        // The folder is passed in every case, though only the messages about a wrong folder
        // contain it.
        options.overrides = {fmt::format("DataFolderNotice.messageKey={}", c.key),
                             "DataFolderNotice.folder=/home/ada/saves"};
        // The language is handed over as a setup step with the driver's construction, so it is in
        // place before the script reads the text.
        Driver driver(options, [language = c.language] { service<Device>().systemLanguage = language; });
        driver.run(
            fmt::format("until visible okayButton\nwait 0.5\nexpect text messageText {}\ntap okayButton\n", c.told));
        // A driver whose game has quit cannot run another line, so the throw is the proof of
        // quitting.
        EXPECT_THROW(driver.run("wait 0.1\n"), DriveError) << "closing the box quits";
    }
}

}  // namespace
}  // namespace tw
