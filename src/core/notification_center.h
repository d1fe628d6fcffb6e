#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tw {

/// The names that the game posts. An observer declares an operation of the same name with `TW_OPERATION`.
namespace notices {
inline constexpr char CoinsNumberChanged[] = "CoinsNumberChanged";
inline constexpr char GemsNumberChanged[] = "GemsNumberChanged";
inline constexpr char ElfStoneNumberChanged[] = "ElfStoneNumberChanged";
inline constexpr char CrystalNumberChanged[] = "CrystalNumberChanged";
inline constexpr char KnightsNumberChanged[] = "KnightsNumberChanged";
/// A panel has closed.
inline constexpr char RefreshState[] = "RefreshState";
inline constexpr char PlayButtonSound[] = "PlayButtonSound";
inline constexpr char SceneChanged[] = "SceneChanged";
}  // namespace notices

/// What an observer's operation receives, if it takes an argument.
struct Notification {
    using Data = std::map<std::string, std::any>;
    /// The entry of `data` under this key is handed over in place of the notice.
    static constexpr char kObjectKey[] = "_PostNotificationObject";

    Ref<Component> sender;
    std::string name;
    Data data;
    std::string quickAccessString;
};

/// Lets a component tell others of a change without knowing them. A post calls the operation that bears the notice's
/// name on every component of each observer's object. Observers need not leave: destroyed ones are dropped.
class NotificationCenter : public Component {
public:
    using Observers = std::map<std::string, std::vector<Ref<Component>>>;

    /// The game's one bus, made on first use.
    static NotificationCenter& DefaultCenter();

    /// An observer hears every sender, whichever it names.
    void AddObserver(Ref<Component> observer, const std::string& name, Ref<Component> sender = {});
    void RemoveObserver(Ref<Component> observer, const std::string& name);
    const Observers& notifications() const { return _notifications; }

    void PostNotification(Ref<Component> sender, std::string name, Notification::Data data = {});
    void PostNotificationWithString(Ref<Component> sender, std::string name, std::string text);
    void PostNotificationWithObject(Ref<Component> sender, std::string name, std::any object);
    /// Reaches the observers that were registered when it began.
    void PostNotification(const Notification& notice);

private:
    Observers _notifications;
};

}  // namespace tw
