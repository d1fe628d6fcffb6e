/*
 * Exercises the notification center, which calls the operation named like the notice on each
 * component registered for it. The listener writes down what it hears, so one string shows which
 * calls arrived, how often and in what order. The tests share the default center.
 */
#include "core/notification_center.h"

#include "engine/scene/declare.h"
#include "support/engine_test.h"

namespace tw {

struct NoticeListener : Component {
    std::string heard;

    void RefreshState() { heard += "refresh "; }
    void PlayButtonSound(int index) { heard += std::to_string(index) + " "; }
    void SceneChanged(const Notification& notice) {
        heard += notice.quickAccessString + " ";
        // Leaves while the center is still delivering this very notice, which changes the list of
        // observers during the post.
        NotificationCenter::DefaultCenter().RemoveObserver(this, notice.name);
    }
};
// Operations are found by their registered names; a name that is not listed here can be observed
// but calls nothing.
TW_COMPONENT(NoticeListener) {
    TW_OPERATION(RefreshState);
    TW_OPERATION(PlayButtonSound);
    TW_OPERATION(SceneChanged);
}

class Notifications : public EngineTest {
protected:
    Ref<NoticeListener> listen(std::initializer_list<const char*> names) {
        const Ref<NoticeListener> listener = Object::create("Listener")->add<NoticeListener>();
        for (const char* name : names) bus.AddObserver(listener, name);
        return listener;
    }

    NotificationCenter& bus = NotificationCenter::DefaultCenter();
};

TEST_F(Notifications, ReachEachObserverOnceWithTheArgumentThatItTakes) {
    // The doubled name must yield a single call.
    const auto listener = listen({"RefreshState", "RefreshState", "PlayButtonSound", "NoSuchOperation"});
    bus.PostNotification({}, "RefreshState");
    bus.PostNotificationWithObject({}, "PlayButtonSound", 7);
    for (const char* unheard : {"NoSuchOperation", "SceneChanged", ""}) bus.PostNotification({}, unheard);
    EXPECT_EQ(listener->heard, "refresh 7 ");
}

TEST_F(Notifications, ObserversMayLeaveDuringAPost) {
    const std::array listeners{listen({"SceneChanged"}), listen({"SceneChanged"})};
    bus.PostNotificationWithString({}, "SceneChanged", "home");
    bus.PostNotificationWithString({}, "SceneChanged", "battle");
    // Both hear "home", so the first one's leaving does not make the post skip the second; neither
    // is left to hear "battle".
    for (const auto& listener : listeners) EXPECT_EQ(listener->heard, "home ");
}

TEST_F(Notifications, DestroyedObserversAreDropped) {
    listen({"RefreshState"})->object().destroy();
    // The step lets the destruction take effect before the next observer registers.
    step();
    const auto successor = listen({"RefreshState"});
    bus.PostNotification({}, "RefreshState");
    EXPECT_EQ(successor->heard, "refresh ");
    EXPECT_EQ(bus.notifications().at("RefreshState").size(), 1u);
}

}  // namespace tw
