/*
 * Builds scenes from small pieces of layout XML and checks the objects, fields and events that
 * come out, or the error that is thrown. Two probe components, declared below through the same
 * macros that make fields and operations known to layouts, give the tests a field of many kinds to
 * fill: numbers, maps, lists, handles and events. The tests go from wiring to templates, then to
 * faults, and end with values overridden from the command line.
 */
#include <gmock/gmock.h>

#include "engine/scene/declare.h"
#include "platform/launch_options.h"
#include "support/engine_test.h"

namespace tw {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Its public fields are filled from attributes and nested elements by the names registered below,
// so renaming one also means changing the XML in the tests and the messages they expect.
class WiringProbe : public Component {
public:
    // The gap in the numbering is deliberate test data: Wild follows Cross = 4 and is therefore 5,
    // which the test on places checks by number.
    TW_MEMBER_ENUM(Mood, Calm, Cross = 4, Wild);
    struct Step {
        int weight = 0;
        Event done;
    };

    int count = 0;
    std::map<Mood, Vec2> places;
    std::vector<Step> steps;
    Ref<Object> label;
    Ref<WiringProbe> peer;
    std::vector<Ref<Object>> cells;
    Event fired;
    EventOf<int> changed;

    // Adds instead of assigning, so a count shows the sum of all the calls that reached it, and a
    // call made twice or lost changes the total.
    void raise(int amount) { count += amount; }
};

// Adds a handle that must be wired, and serves to show that fields, operations and overrides of
// the base also work on a derived component.
class StrictProbe : public WiringProbe {
public:
    Ref<Object> needed;
};

TW_STRUCT(WiringProbe::Step) {
    TW_FIELD(weight);
    TW_FIELD(done);
}

TW_COMPONENT(WiringProbe) {
    TW_FIELD(count);
    TW_FIELD(places);
    TW_FIELD(steps);
    // An optional handle stays empty when nothing matches. A handle registered with TW_FIELD, such
    // as needed, makes the load fail instead.
    TW_OPTIONAL(label);
    TW_OPTIONAL(peer);
    TW_OPTIONAL(cells);
    TW_FIELD(fired);
    TW_FIELD(changed);
    TW_OPERATION(raise);
}

// Naming the base here is what lets a strictProbe take count and answer raise.
TW_COMPONENT(StrictProbe, WiringProbe) {
    TW_FIELD(needed);
}

namespace {

using LayoutsTest = EngineTest;

TEST_F(LayoutsTest, HandlesFindTheNearestObjectAndEventsTheirOperation) {
    Object& root = loadScene(R"xml(
        <object name="A" active="false">
          <WiringProbe places="Wild=1 2" peer="B" fired="raise(2); B:raise(5); Lamp:setActive(false)" changed="raise">
            <repeat count="2" from="3"><steps weight="${i}" done="StrictProbe.raise(${i * 10})"/></repeat>
          </WiringProbe>
          <object name="label"/>
          <object name="cells"><object name="one"/><object name="two"/></object>
        </object>
        <object name="Far"><object name="label"/><strictProbe name="B" needed="label"/></object>
        <object name="Lamp"/>)xml");
    const Ref<WiringProbe> a = root.find("A")->get<WiringProbe>();
    const Ref<StrictProbe> b = root.inChildren<StrictProbe>();
    // No attribute names label or cells: they are wired by field name to objects below A, and a
    // list takes the children of the object found.
    EXPECT_EQ(a->label, root.find("A/label"));
    EXPECT_EQ(a->cells, root.find("A/cells")->children());
    EXPECT_EQ(a->peer, b.get());
    // The name label exists twice in the scene; B gets the one beside it, not the one under A.
    EXPECT_EQ(b->needed, root.find("Far/label"));
    // Without an attribute, the search stays below the component's own object, so the label next
    // to B does not count.
    EXPECT_FALSE(b->label);
    EXPECT_EQ(a->places.at(WiringProbe::Mood{5}), Vec2(1, 2));

    // Adds 2 to A and 5 to B and turns the lamp off. That A is inactive does not matter.
    a->fired();
    // The layout gives this raise no argument, so it receives the event's own value: 2 + 100 =
    // 102.
    a->changed(100);
    // The repeat counts i from 3, so the second step has i = 4 and raises B by 40: 5 + 40 = 45.
    a->steps.at(1).done();
    EXPECT_EQ(a->count, 102);
    EXPECT_EQ(b->count, 45);
    EXPECT_FALSE(root.find("Lamp")->activeSelf());
}

TEST_F(LayoutsTest, FragmentsTakeParametersSlotsStylesAndMounts) {
    service<Layouts>().add("pieces.xml", R"xml(<layouts>
        <style name="probeBig" size="300" count="7"/>
        <template name="probe/Card" params="width=10, extra=">
          <wiringProbe style="probeBig" size="${width * 2} 5">
            <object name="Extra" if="${extra}"/>
            <object name="Body"><slot/></object>
          </wiringProbe>
        </template>
        <fragment name="probe/Late" into="probe/Here" order="2"><object/></fragment>
        <fragment name="probe/Soon" into="probe/Here" order="1"><object/></fragment></layouts>)xml");
    Object& root = loadScene(R"xml(
        <repeat each="x|1, y|" as="id|more" from="8">
          <probe.Card name="${id}${i:02}" width="${i}" extra="${more}">
            <object name="in ${id}"/>
            <with target="Body" inset="1 2"/>
          </probe.Card>
        </repeat>
        <mount name="probe/Here"/>)xml");
    // The repeat runs with i = 8 and 9, which the format 02 pads to x08 and y09. The part after
    // the bar fills more: 1 for x keeps Extra, and the empty one for y leaves it out.
    EXPECT_TRUE(root.find("x08/Extra"));
    EXPECT_FALSE(root.find("y09/Extra"));
    EXPECT_TRUE(root.find("y09/Body/in y"));
    // The card's size attribute beats the 300 of its style and gives 9 * 2 = 18 by 5. The inset
    // takes 1 and 2 off both sides: 18 - 2 = 16 and 5 - 4 = 1.
    EXPECT_EQ(root.find("y09/Body")->size(), Vec2(16, 1));
    // The two cards are children 0 and 1. The mount's pieces follow by their order value, so Soon
    // comes before Late although it is declared after it.
    EXPECT_EQ(root.child(2)->name, "Soon");
    // Built without arguments, the card uses its parameter defaults, and count comes from the
    // style.
    EXPECT_EQ(instantiate("probe/Card")->get<WiringProbe>()->count, 7);
}

TEST_F(LayoutsTest, EveryFaultNamesItsFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"<object", "Error parsing"},
        {"<object><Nothing/></object>", "unknown component <Nothing>"},
        {"<wiringProbe colour='red'/>", "unknown attribute \"colour\""},
        {"<object><WiringProbe cuont='1'/></object>", "WiringProbe has no field \"cuont\""},
        {"<wiringProbe count='many'/>", "count: \"many\" is no whole number"},
        {"<wiringProbe places='Glad=1'/>", "places: \"Glad\" is not one of Calm, Cross, Wild"},
        {"<wiringProbe label='Ghost'/>", "label: there is no \"Ghost\""},
        {"<wiringProbe label='T'><object name='T'/><object name='T'/></wiringProbe>", "label: \"T\" could be"},
        {"<strictProbe/><object name='needed'/>", "needed: is not wired"},
        {"<wiringProbe fired='fly'/>", "fired: no component has the operation \"fly\""},
        {"<wiringProbe fired='raise'/>", "fired: \"raise\" needs an argument"},
        {"<no.Such/>", "unknown fragment or template \"no/Such\""},
        {"<object style='nope'/>", "unknown style \"nope\""},
        {"<object pos='${1 / 0}'/>", "${1 / 0} cannot be worked out"},
        {"<image sprite='Kit/none'/>", "sprite: there is no sprite \"Kit/none\""},
        {"<text key='No_Such_Key'/>", "key: there is no text with the key \"No_Such_Key\""},
        {"<object><AudioSource clip='Sound/none'/></object>", "clip: there is no sound \"Sound/none\""},
        {"<object><Armature rig='rigs/dev/none'/></object>", "<Armature>: there is no rig \"rigs/dev/none\""},
    };
    for (const auto& [xml, message] : cases) {
        EXPECT_THAT([&] { loadScene("\n\n" + xml); }, ThrowsMessage<LayoutError>(HasSubstr(".xml:3: " + message)));
    }
    // Adding a template that contains itself is accepted; the fault shows when it is instantiated.
    service<Layouts>().add("loop.xml", "<template name='probe/Loop'><probe.Loop/></template>");
    EXPECT_THAT([] { instantiate("probe/Loop"); }, ThrowsMessage<LayoutError>(HasSubstr("includes itself")));
}

TEST_F(LayoutsTest, TheCommandLineOverridesPlacedAndAddedComponents) {
    auto& overrides = service<LaunchOptions>().overrides;
    overrides = {"WiringProbe.count=9"};
    checkOverrides();
    // The override names the base, yet it reaches the derived component and beats the count in the
    // layout. The handle is pointed at its own object merely because it must be wired.
    EXPECT_EQ(loadScene("<strictProbe count='1' needed='.'/>").inChildren<StrictProbe>()->count, 9);
    // Components added in code take the override too, without any layout.
    EXPECT_EQ(Object::create("made")->add<WiringProbe>()->count, 9);

    // In turn: an unknown component, an unknown field, a value of the wrong kind, and a setting
    // with neither field nor value.
    for (const std::string bad : {"Nothing.count=1", "WiringProbe.cuont=1", "WiringProbe.count=x", "WiringProbe"}) {
        overrides = {bad};
        EXPECT_THAT(checkOverrides, ThrowsMessage<LayoutError>(HasSubstr("--set " + bad + ": ")));
    }
}

}  // namespace
}  // namespace tw
