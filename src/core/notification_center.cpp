/*
 * Keeps a list of observers for each notice name, and turns a post into a call of the operation
 * with that name on each observer's object. The three posting helpers only build a `Notification`
 * and end in the overload that delivers it, so empty names, destroyed observers and payloads are
 * handled in one place.
 */
#include "core/notification_center.h"

#include <algorithm>

#include "engine/scene/declare.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tw {

TW_COMPONENT(NotificationCenter) {}

NotificationCenter& NotificationCenter::DefaultCenter() {
    // This refers to the slot itself, so the assignment below keeps the new center for later
    // calls. A center that was destroyed tests false and is replaced, without its old observers.
    Ref<NotificationCenter>& defaultCenter = service<Ref<NotificationCenter>>();
    if (!defaultCenter) {
        const Ref<Object> host = Object::create("Default Notification Center");
        host->surviveSceneChanges();
        defaultCenter = host->add<NotificationCenter>();
    }
    return *defaultCenter;
}

void NotificationCenter::AddObserver(Ref<Component> observer, const std::string& name, Ref<Component> /*sender*/) {
    if (name.empty()) {
        logInfo("Null name specified for notification in AddObserver.");
        return;
    }
    std::vector<Ref<Component>>& observers = _notifications[name];
    // An observer registered twice under one name is still called once for each post.
    if (std::find(observers.begin(), observers.end(), observer) == observers.end()) observers.push_back(observer);
}

void NotificationCenter::RemoveObserver(Ref<Component> observer, const std::string& name) {
    if (const auto entry = _notifications.find(name); entry != _notifications.end()) {
        std::erase(entry->second, observer);
        if (entry->second.empty()) _notifications.erase(entry);
    }
    logInfo("removeObserver");
}

void NotificationCenter::PostNotification(Ref<Component> sender, std::string name, Notification::Data data) {
    PostNotification({.sender = sender, .name = std::move(name), .data = std::move(data)});
}

void NotificationCenter::PostNotificationWithString(Ref<Component> sender, std::string name, std::string text) {
    PostNotification({.sender = sender, .name = std::move(name), .quickAccessString = std::move(text)});
}

void NotificationCenter::PostNotificationWithObject(Ref<Component> sender, std::string name, std::any object) {
    PostNotification(sender, std::move(name), {{Notification::kObjectKey, std::move(object)}});
}

void NotificationCenter::PostNotification(const Notification& notice) {
    if (notice.name.empty()) {
        logInfo("Null name sent to PostNotification.");
        return;
    }
    const auto entry = _notifications.find(notice.name);
    if (entry == _notifications.end()) return;
    std::erase_if(entry->second, [](const Ref<Component>& observer) { return !observer; });

    const auto payload = notice.data.find(Notification::kObjectKey);
    // An object posted under the key is sent bare. Otherwise the observer gets the whole notice,
    // which is how `quickAccessString` reaches it.
    const std::any argument = payload != notice.data.end() ? payload->second : std::any(notice);
    // A copy, because a handler may add or remove observers.
    const std::vector<Ref<Component>> observers = entry->second;
    for (const Ref<Component>& observer : observers) {
        // Tested again, because an earlier handler in this loop may have destroyed this observer.
        // `entry` must not be used here: a handler that removes the last observer erases it from
        // the map.
        if (observer) observer->object().send(notice.name, argument);
    }
}

}  // namespace tw
