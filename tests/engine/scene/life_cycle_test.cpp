/*
 * Follows components through waking, enabling, starting, updating, hiding and destruction by
 * having a witness write each step into a journal shared as a service. Layouts set the witness's
 * flags, which make it destroy itself, throw or survive a change of scene. A test loads a scene,
 * steps the engine and compares the journal, which is emptied by being read. Messages, scene
 * loading and reparenting are tested on the same footing.
 */
#include <gmock/gmock.h>

#include <new>

#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "support/engine_test.h"

namespace tw {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Writes each step that it goes through into a journal.
class LifeWitness : public Component {
public:
    // Held as a service and not in the component, so the lines are still there once the witness is
    // destroyed.
    struct Journal {
        std::vector<std::string> lines;
    };

    bool survives = false;
    bool destroysItselfAtWake = false;
    bool throwsAtStart = false;
    bool runsOutOfMemoryAtStart = false;

    void note(const std::string& step) { service<Journal>().lines.push_back(object().name + " " + step); }

private:
    void wake() override {
        note("wake");
        if (survives) object().surviveSceneChanges();
        if (destroysItselfAtWake) object().destroy();
    }
    void onEnable() override { note("enable"); }
    void start() override {
        note("start");
        // Following an empty handle throws, which gives an ordinary exception from inside start().
        if (throwsAtStart) Ref<Object>()->destroy();
        if (runsOutOfMemoryAtStart) throw std::bad_alloc();
    }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onPause(bool) override { note("pause"); }
};

// The fields can be set as attributes in a layout; the operation lets send() and its kin reach
// note by name.
TW_COMPONENT(LifeWitness) {
    TW_FIELD(survives);
    TW_FIELD(destroysItselfAtWake);
    TW_FIELD(throwsAtStart);
    TW_FIELD(runsOutOfMemoryAtStart);
    TW_OPERATION(note);
}

namespace {

class LifeCycle : public EngineTest {
protected:
    // Takes the lines out and leaves the list empty, so the next call tells only what came since.
    static std::vector<std::string> journal() { return std::exchange(service<LifeWitness::Journal>().lines, {}); }
};

TEST_F(LifeCycle, StepsComeInOrderAndHiddenObjectsGetNone) {
    Object& root = loadScene(
        "<lifeWitness name='a'><lifeWitness name='b' active='false'/></lifeWitness>"
        "<lifeWitness name='c'/>");
    EXPECT_THAT(journal(), ElementsAre("a wake", "a enable", "c wake", "c enable"));
    step();
    // All starts come before the first update of the frame.
    EXPECT_THAT(journal(), ElementsAre("a start", "c start", "a update", "c update"));

    root.find("c")->setActive(false);
    root.find("a/b")->setActive(true);
    // Hiding and showing act within the call. b wakes only now, as it was hidden at loading, and
    // its start waits for the next frame.
    EXPECT_THAT(journal(), ElementsAre("c disable", "b wake", "b enable"));
    step();
    engine().setPaused(true);
    EXPECT_THAT(journal(), ElementsAre("b start", "a update", "b update", "a pause", "b pause"));

    root.find("a")->setActive(false);
    root.find("c")->setActive(true);
    step();
    // Hiding a disables b below it too. c is enabled again but neither wakes nor starts a second
    // time.
    EXPECT_THAT(journal(), ElementsAre("a disable", "b disable", "c enable", "c update"));
}

TEST_F(LifeCycle, DestructionWaitsForTheEndOfTheFrameAndKillsHandles) {
    Object& root = loadScene("<lifeWitness name='a' destroysItselfAtWake='true'><lifeWitness name='b'/></lifeWitness>");
    const Ref<LifeWitness> child = root.find("a/b")->get<LifeWitness>();
    EXPECT_TRUE(child);
    step();
    // Destroyed during its wake, a is never enabled or started, and b below it does not even wake.
    EXPECT_THAT(journal(), ElementsAre("a wake", "a destroy"));
    EXPECT_FALSE(child);
    EXPECT_THROW(child->object(), std::logic_error);
    EXPECT_EQ(root.childCount(), 0);
}

TEST_F(LifeCycle, AnExceptionIsLoggedWithItsPlaceAndPlayGoesOn) {
    loadScene("<object name='top'><lifeWitness name='a' throwsAtStart='true'/></object>");
    step();
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("start of LifeWitness on \"top/a\": followed an empty handle")));
    // The failed start does not keep the component from its update in the same frame.
    EXPECT_EQ(journal().back(), "a update");
    EXPECT_FALSE(engine().isQuitting());
}

// Memory that ran out would run out again on every frame: the game closes, keeping why for whoever steps it to say.
TEST_F(LifeCycle, MemoryThatRunsOutEndsTheGameWithTheReason) {
    loadScene("<object name='top'><lifeWitness name='a' runsOutOfMemoryAtStart='true'/></object>");
    step();
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("start of LifeWitness on \"top/a\"")));
    EXPECT_TRUE(engine().isQuitting());
    EXPECT_THROW(std::rethrow_exception(engine().failure()), std::bad_alloc);
}

TEST_F(LifeCycle, MessagesReachActiveDescendantsOrParents) {
    Object& root = loadScene(
        "<lifeWitness name='a'><lifeWitness name='b'/><lifeWitness name='c' active='false'/>"
        "</lifeWitness>");
    // Drops the lines written while loading.
    journal();
    root.find("a")->sendDown("note", std::string("down"));
    // Going down skips the hidden c, but going up begins with the object itself, hidden or not,
    // and then climbs to a.
    root.find("a/c")->sendUp("note", std::string("up"));
    // A message that nobody takes is no fault.
    root.find("a")->send("nobodyHasThis");
    EXPECT_THAT(journal(), ElementsAre("a down", "b down", "c up", "a up"));
}

TEST_F(LifeCycle, AHeldSceneWakesOnlyWhenAllowedAndSurvivorsOutliveTheOldOne) {
    // A disabled component still wakes, so it can ask to survive, yet it is neither enabled nor
    // updated and keeps the journal short.
    Object& first = loadScene("<lifeWitness name='kept' survives='true' enabled='false'/><object name='lost'/>");
    const Ref<Object> lost = first.find("lost");
    service<Layouts>().add("next.xml", "<scene name='next'><lifeWitness name='new' enabled='false'/></scene>");
    journal();

    const auto load = scenes().load("next");
    load->allowActivation = false;
    // However many frames pass, a held load stays at kReady and the old scene remains.
    step(5);
    EXPECT_EQ(load->progress, SceneLoad::kReady);
    EXPECT_THAT(journal(), IsEmpty());

    load->allowActivation = true;
    step();
    EXPECT_THAT(journal(), ElementsAre("new wake"));
    EXPECT_EQ(scenes().active().name(), "next");
    EXPECT_FALSE(lost);
    EXPECT_TRUE(scenes().findByName("kept"));

    // A load that fails is still marked done, so code waiting on it is not left hanging.
    const auto missing = scenes().load("nowhere");
    step();
    EXPECT_TRUE(missing->done);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("no scene \"nowhere\"")));
}

TEST_F(LifeCycle, ReparentingCanKeepThePlaceOnTheCanvas) {
    Object& root = loadScene(
        "<object name='a' size='200' pos='100 50' scale='2'>"
        "<object name='b' anchor='top-right' pos='-10 0' size='20'/></object>"
        "<object name='c' pos='-300 0' rotation='90' scale='0.5'/>");
    const Ref<Object> moved = root.find("a/b");
    // The corner of a lies at (100 + 100 * 2, 50 + 100 * 2) = (300, 250). The offset of -10
    // doubles to -20, which gives 280, and the size of 20 doubles to 40.
    EXPECT_EQ(moved->canvasBounds(), Rect::around({280, 250}, {40, 40}));
    moved->setParent(root.find("c"), Object::Keep::WorldPlacement);
    EXPECT_NEAR((moved->canvasPosition() - Vec2(280, 250)).length(), 0, 0.01);
    // Under c, at half scale, b must be enlarged by 4 to stay 40 wide: 20 * 0.5 * 4.
    EXPECT_NEAR(moved->canvasBounds().width(), 40, 0.01);
    // c would become a child of its own child, closing a loop.
    EXPECT_THROW(root.find("c")->setParent(moved), std::logic_error);

    // A destroyed parent is a fault, and must not put the object at the top of the scene instead.
    const Ref<Object> gone = root.find("a");
    gone->destroy();
    step();
    EXPECT_THROW(moved->setParent(gone), std::logic_error);
    EXPECT_THROW(Object::create("orphan", gone), std::logic_error);
    // Only c is left: neither refused call added an object at the top.
    EXPECT_EQ(root.childCount(), 1);
}

}  // namespace
}  // namespace tw
