/*
 * Tests the timed speech scene and two kinds of zone in the world. The speech test advances a
 * simulated clock and looks just before and just after each change. The zone tests skip physics:
 * one hands colliders straight to the enter handler, the other checks the identifier a zone has
 * after its first step.
 */
#include "ui/story/speech_scene.h"

#include "engine/input/collider.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using SpeechScene = EngineTest;

// Two lines over a drifting background: 1.5 s before the first line, 3 s a line, 2 s, then the event, 2 s, gone.
TEST_F(SpeechScene, LinesFollowTheirClockAndTheSceneFadesAwayAfterTheEvent) {
    Object& root = loadScene(R"(<object name="Speech" anchor="fill"><CanvasGroup/>
        <image name="Backdrop" pos="0 0" size="100 100"/>
        <text name="Line" size="600 100"/>
        <WMSpeechScene speechText="Line" isScroll="true" scrollDirIsUp="true" bgImage="Backdrop"/>
      </object>)");
    step();
    const Ref<WMSpeechScene> speech = root.find("Speech")->get<WMSpeechScene>();
    const Ref<Text> line = root.find("Speech/Line")->get<Text>();
    const Ref<Object> backdrop = root.find("Speech/Backdrop");
    int ended = 0;
    Event end;
    end.add(*speech, [&ended] { ++ended; });
    speech->ShowSpeechScene({"The tower fell.", "The king rode out."}, end);

    // The event is due at 1.5 + 3 + 3 + 2 = 9.5 s and the scene is gone 2 s later, at 11.5 s. The
    // steps add up to 1.4, 1.6, 4.6, 6.6, 9.4, 9.6 and 11.6 s, so each check falls clear of a
    // boundary.
    stepSeconds(1.4f);
    EXPECT_EQ(line->text(), "");
    stepSeconds(0.2f);
    EXPECT_EQ(line->text(), "The tower fell.");
    stepSeconds(3);  // 4.6 s
    EXPECT_EQ(line->text(), "The king rode out.");
    stepSeconds(2);  // 6.6 s: the drift of 5 s has ended
    EXPECT_NEAR(backdrop->localPosition().y, 30, 0.01f);
    stepSeconds(2.8f);  // 9.4 s
    EXPECT_EQ(ended, 0);
    stepSeconds(0.2f);
    EXPECT_EQ(ended, 1);
    // The event comes before the fade, so its listeners run while the scene is still active.
    EXPECT_TRUE(root.find("Speech")->activeSelf());
    stepSeconds(2);
    EXPECT_FALSE(root.find("Speech")->activeSelf());
}

TEST_F(SpeechScene, AZoneFiresForItsTagOnceAndByTheSideOfTheEntry) {
    Object& root = loadScene(R"(<object name="Zone" pos="0 0" size="100 100"><Collider isTrigger="true"/>
        <WMTriggerManager isTriggerDirectionAffectEvent="true"/></object>
      <object name="OnLine" pos="0 0" size="20 20" tag="Player"><Collider/></object>
      <object name="Right" pos="40 0" size="20 20" tag="Player"><Collider/></object>
      <object name="Crow" pos="40 0" size="20 20" tag="Bird"><Collider/></object>)");
    step();
    const Ref<WMTriggerManager> zone = root.find("Zone")->get<WMTriggerManager>();
    std::vector<std::string> heard;
    zone->endingTriggerEvent_Left.add(*zone, [&heard] { heard.push_back("left"); });
    zone->endingTriggerEvent_Right.add(*zone, [&heard] { heard.push_back("right"); });
    const auto collider = [&root](const char* name) { return root.find(name)->get<Collider>(); };

    // The crow stands where the "Right" object does, so its tag alone is what keeps the zone
    // silent.
    zone->OnTriggerEnter2D(collider("Crow"));
    EXPECT_TRUE(heard.empty());
    // Lets the zone fire for both entries that follow; otherwise the first would use it up.
    zone->triggerOnce = false;
    // Exactly at the zone's x counts as the left.
    zone->OnTriggerEnter2D(collider("OnLine"));
    zone->OnTriggerEnter2D(collider("Right"));
    EXPECT_EQ(heard, (std::vector<std::string>{"left", "right"}));
    // The zone has already fired, so switching this back on silences it at once and the count
    // stays at two.
    zone->triggerOnce = true;
    zone->OnTriggerEnter2D(collider("Right"));
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SpeechScene, ADialogZoneWithoutAnIdentifierIsNamedByItsPlace) {
    Object& root = loadScene(R"(<object name="Zone" size="50 50"><Collider isTrigger="true"/><WMDialogZone/></object>
      <object name="Named" size="50 50"><WMDialogZone dialogID="gate"/></object>)");
    // The place must be set before the first step, because the zone takes its name from it then: x
    // 3 and y -2 give "dialog_3_-2". A dialogID given in the scene is kept.
    root.find("Zone")->setWorldPosition({3, -2});
    step();
    EXPECT_EQ(root.find("Zone")->get<WMDialogZone>()->dialogID, "dialog_3_-2");
    EXPECT_EQ(root.find("Named")->get<WMDialogZone>()->dialogID, "gate");
}

}  // namespace
}  // namespace tw
