#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type_info.h"
#include "platform/services.h"

namespace tw {

/// The base of a manager of which a game has one, on an object that survives scene changes. The manager may be placed
/// in a scene or not at all. The first copy to wake, or to be found, is the one; a later copy destroys its object.
///
/// An override of `wake` calls this one first, and does its own set-up only if `isInstance()`.
template <class Manager>
class PersistentSingleton : public Component {
public:
    /// Finds the manager among the active objects, or else makes one. It may be called from the manager's own `wake`.
    static Manager& Instance() {
        Ref<Manager>& instance = held();
        if (!instance) instance = scenes().findFirst<Manager>();
        if (!instance) {
            const Ref<Object> host = Object::create(readableName(typeid(Manager)));
            host->surviveSceneChanges();
            instance = host->add<Manager>();
        }
        return *instance;
    }

    /// The manager if one is held. Never makes one.
    static Ref<Manager> Existing() { return held(); }

protected:
    bool isInstance() const { return held().get() == this; }

    void wake() override {
        if (held() && !isInstance()) {
            object().destroy();
            return;
        }
        held() = static_cast<Manager*>(this);
        object().surviveSceneChanges();
    }

private:
    struct Slot {
        Ref<Manager> instance;
    };
    static Ref<Manager>& held() { return service<Slot>().instance; }
};

}  // namespace tw
