/*
 * Tests messages that call an operation on an object found by name. post() only queues them, from
 * whichever thread, and the next step delivers them in the order posted.
 */
#include "engine/scene/host_messages.h"

#include <thread>

#include "engine/scene/declare.h"
#include "support/engine_test.h"

namespace tw {

class Listener : public Component {
public:
    std::vector<std::string> heard;

    void loggedIn(std::string_view user) { heard.push_back("in " + std::string(user)); }
    void refreshed() { heard.emplace_back("refreshed"); }
};

// Messages find these methods by the names declared here.
TW_COMPONENT(Listener) {
    TW_OPERATION(loggedIn);
    TW_OPERATION(refreshed);
}

namespace {

using HostMessagesTest = EngineTest;

TEST_F(HostMessagesTest, ReachTheNamedObjectInTheNextFrameFromAnyThread) {
    const Ref<Listener> listener =
        loadScene("<object name='Receiver'><Listener/></object>").find("Receiver")->get<Listener>();
    HostMessages& messages = service<HostMessages>();
    // Joining before the next post fixes the order, though two threads send.
    std::thread([&] { messages.post("Receiver", "loggedIn", "ada"); }).join();
    // refreshed takes no argument, so the text is dropped.
    messages.post("Receiver", "refreshed", "ignored");
    messages.post("Nobody", "loggedIn", "bob");
    messages.post("Receiver", "unknown");
    EXPECT_TRUE(listener->heard.empty()) << "never inside the call";
    step();
    EXPECT_THAT(listener->heard, testing::ElementsAre("in ada", "refreshed"));
}

}  // namespace
}  // namespace tw
