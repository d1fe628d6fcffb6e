/*
 * Carries values between record objects and the two layers of the store. Defaults reach a field
 * through `takeDefault` and stored values through `takeStored`, in that order, so what is stored
 * wins; writes go back as `saved()` through `store()`. Whole-record operations walk `_fields`,
 * which the fields fill themselves as they are constructed.
 */
#include "state/record.h"

#include <stdexcept>

#include "engine/math/arithmetic.h"
#include "platform/services.h"
#include "state/live_records.h"
#include "state/record_store.h"

namespace tw {
namespace {

const SavedValue* valueIn(const SavedItem* item, std::string_view field) {
    if (!item) return nullptr;
    const auto found = item->find(field);
    return found == item->end() ? nullptr : &found->second;
}

}  // namespace

void throwMissingRecord() {
    throw std::logic_error("followed a record that is missing");
}

void IGDEData::open(std::string_view schema, const std::string& key) {
    _schema = schema;
    LoadFromDict(key, GDEDataManager::Get(key));
    GDEDataManager::RegisterItem(schema, key);
    // `weak_from_this` is empty until a shared pointer owns the record, so this cannot move into a
    // constructor.
    service<LiveRecords>().add(weak_from_this());
}

void IGDEData::LoadFromDict(const std::string& key, const SavedItem* defaults) {
    // Given defaults, a field they lack is zeroed; given none, each field keeps what it holds. A
    // default of 100 with 250 stored ends as 250.
    if (defaults) {
        for (RecordField* field : _fields) field->takeDefault(valueIn(defaults, field->key()));
    }
    LoadFromSavedData(key);
}

void IGDEData::LoadFromSavedData(const std::string& key) {
    _key = key;
    const SavedItem* stored = GDEDataManager::GetStored(key);
    for (RecordField* field : _fields) {
        if (const SavedValue* value = valueIn(stored, field->key())) field->takeStored(*value);
    }
}

// The item's schema entry stays, and so do the stored values of sub-records, unlike in
// `RecordField::reset`.
void IGDEData::ResetAll() {
    for (const RecordField* field : _fields) GDEDataManager::ResetToDefault(_key, field->key());
    LoadFromDict(_key, GDEDataManager::Get(_key));
}

void IGDEData::UpdateCustomItems(bool rebuildKeyList) {
    for (const RecordField* field : _fields) {
        for (IGDEData* record : field->subRecords()) record->UpdateCustomItems(rebuildKeyList);
    }
}

SavedItem IGDEData::SaveToDict() const {
    SavedItem item;
    item.emplace(kSchemaField, std::string(_schema));
    for (const RecordField* field : _fields) item.emplace(field->key(), field->saved());
    return item;
}

RecordField::RecordField(IGDEData& owner, const char* key) : _owner(owner), _key(key) {
    owner._fields.push_back(this);
}

void RecordField::store() {
    GDEDataManager::SaveValue(_owner.Key(), _key, saved());
}

void RecordField::load() {
    if (const SavedValue* value = valueIn(GDEDataManager::GetStored(_owner.Key()), _key)) takeStored(*value);
}

void RecordField::reset() {
    GDEDataManager::ResetToDefault(_owner.Key(), _key);
    takeDefault(valueIn(GDEDataManager::Get(_owner.Key()), _key));
    // The sub-records just rebuilt have read their own stored values, which this drops.
    for (IGDEData* record : subRecords()) record->ResetAll();
}

template <class T>
void Field<T>::operator()(T value) {
    // An unchanged default thus never enters the store.
    if (value == _value) return;
    _value = std::move(value);
    store();
}

template <class T>
void Field<T>::add(T amount) requires std::is_same_v<T, int> || std::is_same_v<T, float> {
    // Signed overflow is undefined in C++; wrapped, 2147483647 plus 1 gives -2147483648.
    if constexpr (std::is_same_v<T, int>) {
        (*this)(wrappingAdd(_value, amount));
    } else {
        (*this)(_value + amount);
    }
}

template <class T>
SavedValue Field<T>::saved() const {
    return _value;
}

template <class T>
void Field<T>::takeDefault(const SavedValue* value) {
    // Cleared first, since `takeStored` keeps the old value when the conversion fails.
    _value = T();
    if (value) takeStored(*value);
}

template <class T>
void Field<T>::takeStored(const SavedValue& value) {
    if (std::optional<T> converted = convertValue<T>(value)) _value = std::move(*converted);
}

template <class T>
ListField<T>::ListField(IGDEData& owner, const char* key)
    : RecordField(owner, key), _list(std::make_shared<SavedList<T>>()) {}

template <class T>
void ListField<T>::operator()(std::vector<T> entries) {
    *_list = std::move(entries);
    store();
}

template <class T>
SavedValue ListField<T>::saved() const {
    return _list;
}

template <class T>
void ListField<T>::takeDefault(const SavedValue* value) {
    const auto* list = std::get_if<SharedList<T>>(value);
    // A copy, or changes made in place would alter the defaults themselves.
    _list = std::make_shared<SavedList<T>>(list ? **list : SavedList<T>());
}

template <class T>
void ListField<T>::takeStored(const SavedValue& value) {
    const auto* list = std::get_if<SharedList<T>>(&value);
    // Shares the store's list. A value of another kind gives an empty list, not the default.
    _list = list ? *list : std::make_shared<SavedList<T>>();
}

// The member bodies are visible only here, so another plain type needs its own line or fails to
// link.
template class Field<int>;
template class Field<bool>;
template class Field<float>;
template class Field<std::string>;
template class ListField<int>;
template class ListField<bool>;
template class ListField<std::string>;

}  // namespace tw
