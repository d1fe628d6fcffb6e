#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace tw {

class IGDEData;

/// The record objects that the game still holds, as a service. Each has its own copy of its item's values, so a change
/// made from outside the game must be brought to every one.
class LiveRecords {
public:
    void add(std::weak_ptr<IGDEData> record);
    /// Oldest first.
    std::vector<std::shared_ptr<IGDEData>> withKey(std::string_view key) const;

private:
    std::vector<std::weak_ptr<IGDEData>> _records;
};

}  // namespace tw
