/*
 * Turns the exception that ends the game into one sentence for the player, with built-in words
 * wherever the text tables cannot supply them.
 */
#include "platform/last_word.h"

#include <array>
#include <new>

#include "engine/text/localization.h"
#include "platform/open_files.h"
#include "platform/services.h"

namespace tw {
namespace {

/// The English text of `key`, or `fallback` while the texts cannot be had.
std::string english(const std::string& key, const char* fallback) {
    const Localization* texts = Services::current().find<Localization>();
    if (!texts) return fallback;
    // A term's first entry is its English text; a key missing from the table gets the fallback
    // just as a missing table does.
    const auto term = texts->terms().find(key);
    return term == texts->terms().end() ? fallback : term->second[0];
}

}  // namespace

std::string cannotGoOnMessage(const std::exception& error) {
    // Any error that is neither of the two known causes is told in its own words.
    const std::string reason =
        isOpenFilesLimit(error) ? english("OPEN_FILES_LIMIT", "the system's limit on open files was reached.")
        : dynamic_cast<const std::bad_alloc*>(&error) ? english("NOT_ENOUGH_MEMORY", "there is not enough memory.")
                                                      : std::string(error.what());
    return fillPlaceholders(english("GAME_CANNOT_GO_ON", "Tarnwick cannot go on: {0}"), std::array{reason});
}

}  // namespace tw
