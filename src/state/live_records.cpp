#include "state/live_records.h"

#include "state/record.h"

namespace tw {

void LiveRecords::add(std::weak_ptr<IGDEData> record) {
    // Sweeping only when the list is full, and leaving it half empty, keeps the cost of an addition constant.
    if (_records.size() == _records.capacity()) {
        std::erase_if(_records, [](const std::weak_ptr<IGDEData>& held) { return held.expired(); });
        _records.reserve(2 * _records.size());
    }
    _records.push_back(std::move(record));
}

std::vector<std::shared_ptr<IGDEData>> LiveRecords::withKey(std::string_view key) const {
    std::vector<std::shared_ptr<IGDEData>> found;
    for (const std::weak_ptr<IGDEData>& held : _records) {
        if (auto record = held.lock(); record && record->Key() == key) found.push_back(std::move(record));
    }
    return found;
}

}  // namespace tw
