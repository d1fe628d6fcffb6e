#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tw {

/// The list of a record. Its length comes from a save, so a bad index throws instead of reaching past the end.
template <class T>
class SavedList : public std::vector<T> {
public:
    using std::vector<T>::vector;
    SavedList(std::vector<T> entries) : std::vector<T>(std::move(entries)) {}

    decltype(auto) operator[](std::size_t index) { return this->at(index); }
    decltype(auto) operator[](std::size_t index) const { return this->at(index); }
    int count() const { return static_cast<int>(this->size()); }
};

/// A list that a record and the store hold together.
template <class T>
using SharedList = std::shared_ptr<SavedList<T>>;

/// A text that a field holds. It never changes, so copies share one buffer: a save may name one text from any number
/// of fields, and reading it must not copy it for each.
class SavedText {
public:
    SavedText() : SavedText(std::string()) {}
    SavedText(std::string text) : _text(std::make_shared<const std::string>(std::move(text))) {}
    SavedText(std::string_view text) : SavedText(std::string(text)) {}
    SavedText(const char* text) : SavedText(std::string(text)) {}

    const std::string& str() const { return *_text; }
    operator const std::string&() const { return *_text; }
    bool empty() const { return _text->empty(); }
    /// Whether the two share one buffer.
    bool sameAs(const SavedText& other) const { return _text == other._text; }
    /// The shared buffer, the same for every copy: what a writer can know the text by without reading it.
    const void* identity() const { return _text.get(); }

    friend bool operator==(const SavedText& a, const SavedText& b) { return a.str() == b.str(); }
    friend bool operator==(const SavedText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const SavedText& a, const char* b) { return a.str() == b; }

private:
    std::shared_ptr<const std::string> _text;
};

/// What one field holds in the store. Another record is held as its item key.
using SavedValue =
    std::variant<int, bool, float, SavedText, SharedList<int>, SharedList<bool>, SharedList<std::string>>;
/// Values by field key.
using SavedItem = std::map<std::string, SavedValue, std::less<>>;
/// Items by item key: the defaults, or everything that a save holds.
using SavedLayer = std::map<std::string, SavedItem, std::less<>>;

/// The field in which an item names its record class.
inline constexpr std::string_view kSchemaField = "_gdeSchema";

/// The value as an int, bool, float or text; nothing when it has no such form. A list's text is joined by commas.
template <class T>
std::optional<T> convertValue(const SavedValue& value);

}  // namespace tw
