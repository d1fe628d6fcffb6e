/*
 * Reads and writes fields of the saved state for a script, and sets the game's clock. A command is
 * parsed on a copy of the line, which replaces the original once the command has succeeded, so a
 * refused or failed line is left as it came. A read looks at the stored value and then at the
 * default; a write gives the text the type the field already has, stores it, and has the live
 * records load it again.
 */
#include "drive/record_commands.h"

#include <fmt/format.h>

#include "engine/strings.h"
#include "platform/clock.h"
#include "state/live_records.h"
#include "state/record.h"
#include "state/record_store.h"

namespace tw {
namespace {

struct FieldName {
    std::string item;
    std::string field;
};

// Splits at the first dot, so "a.b.c" gives item "a" and field "b.c"; with no dot, or with nothing
// on one side of it, there is no name.
std::optional<FieldName> fieldName(const std::string& word) {
    const std::size_t dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) return std::nullopt;
    return FieldName{word.substr(0, dot), word.substr(dot + 1)};
}

const SavedValue* valueIn(const SavedItem* item, const std::string& field) {
    if (!item) return nullptr;
    const auto found = item->find(field);
    return found == item->end() ? nullptr : &found->second;
}

/// The stored value, else the default.
const SavedValue* currentValue(const FieldName& name) {
    if (!GDEDataManager::IsLoaded()) throw DriveError("the saved state is not loaded yet");
    if (const SavedValue* stored = valueIn(GDEDataManager::GetStored(name.item), name.field)) return stored;
    return valueIn(GDEDataManager::Get(name.item), name.field);
}

std::string textOf(const FieldName& name) {
    const SavedValue* value = currentValue(name);
    if (!value) throw DriveError(fmt::format("{}.{} is neither stored nor has a default", name.item, name.field));
    return *convertValue<std::string>(*value);
}

template <class T>
T parsed(const std::string& text) {
    if (std::optional<T> value = convertValue<T>(SavedValue(text))) return *value;
    throw DriveError(fmt::format("\"{}\" is not a value of this field", text));
}

// Empty text is the empty list, "1,2,3" read as integers is a list of three, and one entry that
// does not convert fails the whole list.
template <class T>
SharedList<T> parsedList(const std::string& text) {
    auto list = std::make_shared<SavedList<T>>();
    if (text.empty()) return list;
    for (const std::string& entry : split(text, ',')) list->push_back(parsed<T>(entry));
    return list;
}

/// The text as a value of the field's present type; a new field takes the first type that reads it in full.
SavedValue valueFor(const SavedValue* present, const std::string& text) {
    if (!present) {
        // Whole numbers are tried first, so "1" becomes an integer, not a boolean; what none of
        // the three accepts stays text. Lists are not tried, so a new field never becomes one
        // here.
        for (const SavedValue& candidate : {SavedValue(0), SavedValue(false), SavedValue(0.0f)}) {
            try {
                return valueFor(&candidate, text);
            } catch (const DriveError&) {
            }
        }
        return text;
    }
    // The numbers follow the order of the alternatives in `SavedValue`, so a change of that order
    // has to be made here too.
    switch (present->index()) {
        case 0: return parsed<int>(text);
        case 1: return parsed<bool>(text);
        case 2: return parsed<float>(text);
        case 3: return text;
        case 4: return parsedList<int>(text);
        case 5: return parsedList<bool>(text);
        default: return parsedList<std::string>(text);
    }
}

/// The value of the field in a record that the game holds: it knows the field's type when the store has no value yet,
/// as for a list that starts empty.
std::optional<SavedValue> liveValue(const FieldName& name) {
    for (const std::shared_ptr<IGDEData>& record : service<LiveRecords>().withKey(name.item)) {
        for (RecordField* field : record->fields()) {
            if (field->key() == name.field) return field->saved();
        }
    }
    return std::nullopt;
}

void set(const FieldName& name, const std::string& text) {
    const SavedValue* present = currentValue(name);
    const std::optional<SavedValue> live = present ? std::nullopt : liveValue(name);
    // The text is converted before anything is saved, so one that does not fit the field throws
    // with the store and the live records unchanged.
    GDEDataManager::SaveValue(name.item, name.field, valueFor(live ? &*live : present, text));
    // The records that the game holds keep copies, which must see the change as if they had made it.
    for (const std::shared_ptr<IGDEData>& record : service<LiveRecords>().withKey(name.item)) {
        for (RecordField* field : record->fields()) {
            if (field->key() == name.field) field->load();
        }
    }
}

}  // namespace

bool runRecordCommand(ScriptLine& line, std::string& printed) {
    ScriptLine ahead = line;
    if (ahead.accept("clock")) {
        const std::string stamp = ahead.word("yyyyMMddHHmmss");
        ahead.end();
        const std::optional<DateTime> time = DateTime::parseExact(stamp, DateTime::kStampPattern);
        if (!time) throw DriveError(fmt::format("\"{}\" is no time of the form yyyyMMddHHmmss", stamp));
        service<Clock>().set(*time);
        line = ahead;
        return true;
    }
    const bool get = ahead.accept("get");
    const bool put = !get && ahead.accept("set");
    const bool expect = !get && !put && ahead.accept("expect");
    if (!get && !put && !expect) return false;
    const std::string word = ahead.word("ITEM.FIELD");
    const std::optional<FieldName> name = fieldName(word);
    if (!name) {
        // `expect` has another form, with conditions that are not fields, so a word without a dot
        // is left for the caller to read.
        if (expect) return false;
        throw DriveError(fmt::format("\"{}\" names no field: write ITEM.FIELD", word));
    }
    if (get) {
        ahead.end();
        printed += textOf(*name) + "\n";
    } else {
        const std::string value = ahead.rest("VALUE");
        if (put) {
            set(*name, value);
        } else if (const std::string actual = textOf(*name); actual != value) {
            throw DriveError(fmt::format("{} is \"{}\", not \"{}\"", word, actual, value));
        }
    }
    line = ahead;
    return true;
}

}  // namespace tw
