#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace tw {

/// Everything that exists once for a running game: the clock, the generator, the record store, the scenes.
///
/// A service is made on first use and dies with the set, last made first, so a game can be torn down and made again in
/// one process. The newest set is the current one. Tests put their own version of a service in place with `provide`.
class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static bool running() { return _current != nullptr; }
    static Services& current() {
        if (!_current) throw std::logic_error("no game is running");
        return *_current;
    }

    template <class T>
    T* find() const {
        const std::size_t slot = slotOf<T>();
        return slot < _slots.size() ? static_cast<T*>(_slots[slot]) : nullptr;
    }

    /// The owner of a service of this set, or null.
    std::shared_ptr<void> ownerOf(const void* instance) const;

    template <class T>
    T& put(std::shared_ptr<T> instance) {
        T& result = *instance;
        store(slotOf<T>(), std::move(instance));
        return result;
    }

private:
    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = _slotCount++;
        return slot;
    }
    void store(std::size_t slot, std::shared_ptr<void> instance);

    static inline Services* _current = nullptr;
    static inline std::size_t _slotCount = 0;
    Services* _outer;
    std::vector<void*> _slots;
    std::vector<std::shared_ptr<void>> _owned;
};

/// The running game's one T. An interface names its default with `static std::shared_ptr<T> makeDefault()`.
template <class T>
T& service() {
    Services& services = Services::current();
    if (T* found = services.find<T>()) return *found;
    if constexpr (requires { T::makeDefault(); }) {
        return services.put<T>(T::makeDefault());
    } else {
        return services.put<T>(std::make_shared<T>());
    }
}

/// The running game's T, shared: for work beside the game's thread that must keep it alive until it ends, whatever
/// replaces it or tears the game down meanwhile.
template <class T>
std::shared_ptr<T> sharedService() {
    T& instance = service<T>();
    return std::shared_ptr<T>(Services::current().ownerOf(&instance), &instance);
}

/// Makes `instance` the running game's T. The caller may keep its pointer to use the instance in the next game too.
template <class T>
T& provide(std::shared_ptr<std::type_identity_t<T>> instance) {
    return Services::current().put<T>(std::move(instance));
}

}  // namespace tw
