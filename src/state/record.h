#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/record_ref.h"
#include "state/saved_value.h"

/// Declares a field of a record: an int, bool, float, text or `RecordRef`. Read it with `name()`, write it with
/// `name(value)`, and bring back its default with `Reset_name()`.
#define TW_SAVED(Type, name) TW_SAVED_AS(Type, name, #name)
/// A field that the save knows by another key.
#define TW_SAVED_AS(Type, name, key) \
    void Reset_##name() {            \
        name.reset();                \
    }                                \
    ::tw::Field<Type> name {         \
        *this, key                   \
    }
/// A list of ints, bools, texts or `RecordRef`s. Change `name()` in place, then store it with `Set_name()`.
#define TW_SAVED_LIST(Type, name) \
    void Set_##name() {           \
        name.store();             \
    }                             \
    void Reset_##name() {         \
        name.reset();             \
    }                             \
    ::tw::ListField<Type> name {  \
        *this, #name              \
    }

namespace tw {

class RecordField;

/// A typed view of one item of the record store. It reads the defaults and then the stored values when `makeRecord`
/// builds it, and from then on answers from its own copy and writes each change through to the store.
///
/// A record class names its `kSchema` and lists its fields, once; everything here works from that list.
class IGDEData : public std::enable_shared_from_this<IGDEData> {
public:
    IGDEData() = default;
    IGDEData(const IGDEData&) = delete;
    IGDEData& operator=(const IGDEData&) = delete;

    const std::string& Key() const { return _key; }
    void Key(std::string key) { _key = std::move(key); }

    /// Takes every field from `defaults`, if there are any, and then from the store.
    void LoadFromDict(const std::string& key, const SavedItem* defaults);
    /// Takes the fields that the store has, and keeps the others.
    void LoadFromSavedData(const std::string& key);
    /// Removes every field from the store. A record without defaults keeps its values in memory.
    void ResetAll();
    /// Visits the sub-records, which need nothing: their changes are in the store already.
    void UpdateCustomItems(bool rebuildKeyList);
    /// The schema and every field, as the defaults asset would give them.
    SavedItem SaveToDict() const;

    const std::vector<RecordField*>& fields() const { return _fields; }

protected:
    ~IGDEData() = default;

private:
    friend class RecordField;
    template <class Record>
    friend RecordRef<Record> makeRecord(const std::string& key);

    void open(std::string_view schema, const std::string& key);

    std::string _key;
    std::string_view _schema;
    std::vector<RecordField*> _fields;
};

/// What every field of a record can do, whatever its type.
class RecordField {
public:
    RecordField(IGDEData& owner, const char* key);
    RecordField(const RecordField&) = delete;
    RecordField& operator=(const RecordField&) = delete;

    std::string_view key() const { return _key; }
    /// The field as the store would hold it.
    virtual SavedValue saved() const = 0;
    /// Writes the field to the store.
    void store();
    /// Takes the stored value, if there is one.
    void load();
    /// Removes the field from the store and takes its default. Sub-records are built anew and reset in turn.
    void reset();

protected:
    ~RecordField() = default;

private:
    friend class IGDEData;

    /// Null stands for zero, empty or none.
    virtual void takeDefault(const SavedValue* value) = 0;
    virtual void takeStored(const SavedValue& value) = 0;
    virtual std::vector<IGDEData*> subRecords() const { return {}; }

    IGDEData& _owner;
    const char* _key;
};

/// An int, bool, float or text. Writing the value that it has does nothing.
template <class T>
class Field final : public RecordField {
public:
    using Result = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;
    using RecordField::RecordField;

    Result operator()() const { return _value; }
    void operator()(T value);
    /// An int wraps around at its ends.
    void add(T amount) requires std::is_same_v<T, int> || std::is_same_v<T, float>;

    SavedValue saved() const override;

private:
    void takeDefault(const SavedValue* value) override;
    void takeStored(const SavedValue& value) override;

    T _value{};
};

/// A sub-record, or none. The store holds its item key.
template <class Record>
class Field<RecordRef<Record>> final : public RecordField {
public:
    using RecordField::RecordField;

    const RecordRef<Record>& operator()() const { return _record; }
    void operator()(RecordRef<Record> record) {
        if (record == _record) return;
        _record = std::move(record);
        store();
    }

    SavedValue saved() const override { return _record ? _record->Key() : std::string(); }

private:
    void takeDefault(const SavedValue* value) override {
        _record = nullptr;
        if (value) takeStored(*value);
    }
    void takeStored(const SavedValue& value) override {
        const SavedText* key = std::get_if<SavedText>(&value);
        if (!key || (_record && _record->Key() == *key)) return;
        _record = key->empty() ? nullptr : makeRecord<Record>(*key);
    }
    std::vector<IGDEData*> subRecords() const override {
        if (!_record) return {};
        return {_record.get()};
    }

    RecordRef<Record> _record;
};

/// A list of ints, bools or texts. Once stored or loaded it is the store's own list, so changes in place are saved.
template <class T>
class ListField final : public RecordField {
public:
    ListField(IGDEData& owner, const char* key);

    SavedList<T>& operator()() const { return *_list; }
    /// Replaces the entries and stores the list.
    void operator()(std::vector<T> entries);

    SavedValue saved() const override;

private:
    void takeDefault(const SavedValue* value) override;
    void takeStored(const SavedValue& value) override;

    SharedList<T> _list;
};

/// A list of records. The store holds their item keys, as they were when the list was last stored.
template <class Record>
class ListField<RecordRef<Record>> final : public RecordField {
public:
    using RecordField::RecordField;

    SavedList<RecordRef<Record>>& operator()() { return _records; }
    const SavedList<RecordRef<Record>>& operator()() const { return _records; }
    /// Replaces the entries and stores the list.
    void operator()(std::vector<RecordRef<Record>> records) {
        _records = std::move(records);
        store();
    }

    SavedValue saved() const override {
        auto keys = std::make_shared<SavedList<std::string>>();
        for (const RecordRef<Record>& record : _records) keys->push_back(record->Key());
        return keys;
    }

private:
    void takeDefault(const SavedValue* value) override {
        _records.clear();
        if (value) takeStored(*value);
    }
    void takeStored(const SavedValue& value) override {
        _records.clear();
        if (const auto* keys = std::get_if<SharedList<std::string>>(&value)) {
            for (const std::string& key : **keys) _records.push_back(makeRecord<Record>(key));
        }
    }
    std::vector<IGDEData*> subRecords() const override {
        std::vector<IGDEData*> records;
        for (const RecordRef<Record>& record : _records) records.push_back(&*record);
        return records;
    }

    SavedList<RecordRef<Record>> _records;
};

extern template class Field<int>;
extern template class Field<bool>;
extern template class Field<float>;
extern template class Field<std::string>;
extern template class ListField<int>;
extern template class ListField<bool>;
extern template class ListField<std::string>;

}  // namespace tw
