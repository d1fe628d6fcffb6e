/*
 * Checks the sentence shown when an exception ends the game. Lack of memory and exhausted file
 * limits have wording of their own; another exception's text follows the same opening words.
 */
#include "platform/last_word.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

#include "engine/text/localization.h"
#include "support/engine_test.h"

namespace tw {
namespace {

class LastWord : public EngineTest {};

// The box is drawn with the display server's own fonts, which hold no Chinese: in every language it speaks English.
TEST_F(LastWord, TheBoxThatEndsTheGameSpeaksEnglishInEveryLanguage) {
    // The first error is the process's own limit, the second the whole system's; the player reads
    // the same sentence for both.
    const std::system_error files(std::make_error_code(std::errc::too_many_files_open), "open");
    const std::system_error systemFiles(std::make_error_code(std::errc::too_many_files_open_in_system), "open");
    const std::bad_alloc memory;
    const std::runtime_error other("cannot open a window");
    for (const char* language : {"English", "Chinese (Simplified)", "Chinese (Traditional)"}) {
        SCOPED_TRACE(language);
        // Asserted, because if the language were not set, the checks below would prove nothing
        // about it.
        ASSERT_TRUE(service<Localization>().setLanguage(language));
        EXPECT_EQ(cannotGoOnMessage(memory), "Tarnwick cannot go on: there is not enough memory.");
        EXPECT_EQ(cannotGoOnMessage(files), "Tarnwick cannot go on: the system's limit on open files was reached.");
        EXPECT_EQ(cannotGoOnMessage(systemFiles),
                  "Tarnwick cannot go on: the system's limit on open files was reached.");
        EXPECT_EQ(cannotGoOnMessage(other), "Tarnwick cannot go on: cannot open a window");
    }
}

}  // namespace
}  // namespace tw
