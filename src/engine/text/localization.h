#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/event.h"

namespace tw {

/// The game's texts by key, from every table under "text/", and the current language.
class Localization {
public:
    static constexpr std::array<std::string_view, 3> kLanguages{"English", "Chinese (Simplified)",
                                                                "Chinese (Traditional)"};
    using Translations = std::array<std::string, kLanguages.size()>;

    /// The tables under the running game's asset root.
    Localization();
    /// The same under `assetRoot`, touching nothing of the running game, so that they can be read on a thread of
    /// their own: faults are added to `faults` instead of being logged.
    Localization(const std::filesystem::path& assetRoot, std::vector<std::string>& faults);

    std::string_view language() const { return kLanguages[_language]; }
    /// Answers false, and changes nothing, for an unknown name.
    bool setLanguage(std::string_view name);
    /// Rises with every change of language, so that whoever shows a text can tell when to look it up again.
    int revision() const { return _revision; }
    /// Raised after every change of language, for texts that code puts together from several terms and numbers:
    /// those carry no key, so only their owner can write them again.
    Event changed;

    bool has(const std::string& key) const { return _terms.contains(key); }
    /// The text in the current language, or the key itself when there is none.
    std::string translate(const std::string& key) const;
    const std::unordered_map<std::string, Translations>& terms() const { return _terms; }
    /// Adds the rows of a table: a header, then the key and a text for each language. A repeated key, an empty text or
    /// a row of the wrong length is logged as an error that names `source`.
    void addTable(std::string_view source, std::string_view csv);
    /// The same with its faults added to `faults`.
    void addTable(std::string_view source, std::string_view csv, std::vector<std::string>& faults);

private:
    void read(const std::filesystem::path& assetRoot, std::vector<std::string>& faults);

    std::unordered_map<std::string, Translations> _terms;
    std::size_t _language = 0;
    int _revision = 0;
};

/// Puts the arguments in place of "{0}", "{1}" and so on. Any other brace stays as it is.
std::string fillPlaceholders(std::string_view pattern, std::span<const std::string> arguments);

}  // namespace tw
