#pragma once

#include <memory>
#include <vector>

#include "engine/layout/template.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace tw {

/// Ready-made copies of the battle's effect templates: showing an effect moves and restarts a copy instead of making
/// one. Each template keeps a fixed number of copies, handed out in turn; nothing gives them back.
class WMGameObjectPool : public Component {
public:
    struct WMPoolingObject {
        /// The template, which is the entry's key.
        Template obj;
        int poolingNumber = 3;
        /// Free copies.
        std::vector<Ref<Object>> poolList;
        /// Copies handed out, oldest first.
        std::vector<Ref<Object>> usingList;
    };

    /// The pool that woke last, or none.
    static Ref<WMGameObjectPool> Instance();

    std::vector<std::unique_ptr<WMPoolingObject>> poolingObjects;

    /// A template registered again keeps its first count.
    void RegisterPoolingObject(const Template& obj, int number);
    WMPoolingObject* FindPoolingObject(const Template& obj);
    /// Drops copies destroyed elsewhere, then makes copies up to the entry's number.
    void UpdatePoolingObject(WMPoolingObject& entry, bool canChangeParent = true);
    /// A copy at a world position and turn, restarted; none for a template met for the first time, which is
    /// registered with one copy for the next request.
    Ref<Object> Instantiate(const Template& obj, Vec2 position, float rotation);
    /// The same, attached to `parent` at its origin.
    Ref<Object> Instantiate(const Template& obj, Ref<Object> parent, bool canChangeParent);
    void RecylePoolingObject(const Template& obj);

private:
    friend struct Declared<WMGameObjectPool>;

    void wake() override;
    void onDestroy() override;
    Ref<Object> take(WMPoolingObject& entry);
    static void restart(Object& copy);
};

}  // namespace tw
