/*
 * Hands out copies of templates in rotation, so that an effect is moved and restarted rather than
 * created. Each entry keeps a free list, used from the back, and a list of handed-out copies with
 * the oldest in front. A request drops destroyed copies, tops the entry up, takes a copy, places
 * it and then restarts it, in that order. The current pool sits in a service slot that wake()
 * fills and onDestroy() clears.
 */
#include "battle/effects/wm_game_object_pool.h"

#include <algorithm>

#include "engine/animation/particle_system.h"
#include "engine/scene/declare.h"
#include "platform/services.h"

namespace tw {

TW_COMPONENT(WMGameObjectPool) {}

namespace {

struct PoolSlot {
    Ref<WMGameObjectPool> instance;
};

bool gone(const Ref<Object>& copy) {
    return !copy || copy->isDoomed();
}

}  // namespace

Ref<WMGameObjectPool> WMGameObjectPool::Instance() {
    return service<PoolSlot>().instance;
}

void WMGameObjectPool::wake() {
    service<PoolSlot>().instance = this;
}

void WMGameObjectPool::onDestroy() {
    // A newer pool may have taken the slot already; clearing it without this test would make that
    // pool unreachable.
    if (service<PoolSlot>().instance.get() == this) service<PoolSlot>().instance = {};
}

WMGameObjectPool::WMPoolingObject* WMGameObjectPool::FindPoolingObject(const Template& obj) {
    for (const auto& entry : poolingObjects) {
        // The path alone decides a match. Entries are held by unique_ptr, so the returned pointer
        // survives growth of the vector.
        if (entry->obj.path == obj.path) return entry.get();
    }
    return nullptr;
}

void WMGameObjectPool::RegisterPoolingObject(const Template& obj, int number) {
    if (FindPoolingObject(obj)) return;
    auto entry = std::make_unique<WMPoolingObject>();
    entry->obj = obj;
    entry->poolingNumber = number;
    UpdatePoolingObject(*entry);
    poolingObjects.push_back(std::move(entry));
}

void WMGameObjectPool::UpdatePoolingObject(WMPoolingObject& entry, bool canChangeParent) {
    // Destroyed copies go first, so that the top-up replaces them in the same request.
    std::erase_if(entry.poolList, gone);
    std::erase_if(entry.usingList, gone);
    while (static_cast<int>(entry.poolList.size() + entry.usingList.size()) < entry.poolingNumber) {
        const Ref<Object> copy = entry.obj.instantiate(object());
        copy->setActive(false);
        if (canChangeParent) copy->setParent(object());
        entry.poolList.push_back(copy);
    }
}

Ref<Object> WMGameObjectPool::take(WMPoolingObject& entry) {
    if (entry.poolList.empty()) {
        // Copied in reverse so that the oldest ends at the back, where the next copy is taken.
        // After A, B, C went out, the free list becomes C, B, A and A goes out again.
        for (auto copy = entry.usingList.rbegin(); copy != entry.usingList.rend(); ++copy)
            entry.poolList.push_back(*copy);
        entry.usingList.clear();
    }
    // Still empty when the entry was registered with a number of 0 or less.
    if (entry.poolList.empty()) return {};
    const Ref<Object> copy = entry.poolList.back();
    entry.poolList.pop_back();
    entry.usingList.push_back(copy);
    return copy;
}

void WMGameObjectPool::restart(Object& copy) {
    const std::vector<Ref<ParticleSystem>> particles = copy.allInChildren<ParticleSystem>();
    if (!particles.empty()) {
        for (const Ref<ParticleSystem>& system : particles) {
            system->clear();
            system->play();
        }
    } else {
        // A reused copy may still be active; switching it off first makes the activation below a
        // real change.
        copy.setActive(false);
    }
    copy.setActive(true);
}

Ref<Object> WMGameObjectPool::Instantiate(const Template& obj, Vec2 position, float rotation) {
    WMPoolingObject* entry = FindPoolingObject(obj);
    if (!entry) {
        RegisterPoolingObject(obj, 1);
        return {};
    }
    UpdatePoolingObject(*entry);
    const Ref<Object> copy = take(*entry);
    if (!copy) return {};
    // Placed before restart(), so that the effect does not begin at its previous point.
    copy->setWorldPosition(position);
    copy->rotation = rotation;
    restart(*copy);
    return copy;
}

Ref<Object> WMGameObjectPool::Instantiate(const Template& obj, Ref<Object> parent, bool canChangeParent) {
    WMPoolingObject* entry = FindPoolingObject(obj);
    if (!entry) {
        RegisterPoolingObject(obj, 1);
        return {};
    }
    UpdatePoolingObject(*entry, canChangeParent);
    const Ref<Object> copy = take(*entry);
    if (!copy) return {};
    copy->setParent(parent);
    copy->setWorldPosition({});
    copy->rotation = 0;
    restart(*copy);
    return copy;
}

void WMGameObjectPool::RecylePoolingObject(const Template& obj) {
    WMPoolingObject* entry = FindPoolingObject(obj);
    if (!entry) return;
    if (entry->usingList.empty()) {
        for (auto copy = entry->poolList.rbegin(); copy != entry->poolList.rend(); ++copy)
            entry->usingList.push_back(*copy);
        entry->poolList.clear();
    }
    if (entry->usingList.empty()) return;
    const Ref<Object> copy = entry->usingList.back();
    entry->usingList.pop_back();
    entry->poolList.push_back(copy);
    // A destroyed copy stays in the free list until the next UpdatePoolingObject() drops and
    // replaces it.
    if (gone(copy)) return;
    copy->setParent(object());
    copy->setActive(false);
}

}  // namespace tw
