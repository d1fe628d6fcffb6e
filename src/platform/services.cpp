#include "platform/services.h"

#include <algorithm>

namespace tw {

Services::Services() : _outer(_current) {
    _current = this;
}

Services::~Services() {
    // A destructor may still ask for a service, even one that is gone already; it is then made and ended in turn.
    while (!_owned.empty()) {
        const std::shared_ptr<void> last = std::move(_owned.back());
        _owned.pop_back();
        std::replace(_slots.begin(), _slots.end(), last.get(), static_cast<void*>(nullptr));
    }
    _current = _outer;
}

std::shared_ptr<void> Services::ownerOf(const void* instance) const {
    const auto found = std::ranges::find_if(_owned, [instance](const auto& owned) { return owned.get() == instance; });
    return found == _owned.end() ? nullptr : *found;
}

void Services::store(std::size_t slot, std::shared_ptr<void> instance) {
    if (slot >= _slots.size()) _slots.resize(slot + 1);
    _slots[slot] = instance.get();
    _owned.push_back(std::move(instance));
}

}  // namespace tw
