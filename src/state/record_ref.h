#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tw {

[[noreturn]] void throwMissingRecord();

/// A record, or none. It keeps its record alive, so it may be held across frames, waits and reloads. Following an empty
/// one throws. Two are equal when they hold the same object. The record's class need only be declared.
template <class Record>
class RecordRef {
public:
    RecordRef() = default;
    RecordRef(std::nullptr_t) {}
    explicit RecordRef(std::shared_ptr<Record> record) : _record(std::move(record)) {}

    Record& operator*() const {
        if (!_record) throwMissingRecord();
        return *_record;
    }
    Record* operator->() const { return &**this; }
    Record* get() const { return _record.get(); }
    explicit operator bool() const { return _record != nullptr; }
    bool operator==(const RecordRef&) const = default;

private:
    std::shared_ptr<Record> _record;
};

/// Builds a record for an item key from its defaults and stored values. The item is part of the save from then on.
template <class Record>
RecordRef<Record> makeRecord(const std::string& key) {
    auto record = std::make_shared<Record>();
    record->open(Record::kSchema, key);
    return RecordRef<Record>(std::move(record));
}

}  // namespace tw
