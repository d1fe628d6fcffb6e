/*
 * Runs the dummy rig through a real scene and reads the results off its slots, which are ordinary
 * objects with a place, a rotation, an image and a canvas group. The tests play clips by stepping
 * the engine's clock, then compare poses, events and sprites with what the rig's keys should give
 * at that moment. Later checks within a test build on the pose and the settings that earlier ones
 * left. The last test feeds faulty rig texts straight to the parser and needs no scene.
 */
#include "engine/rig/armature.h"

#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ArmatureTest : public EngineTest {
protected:
    // The attributes are pasted into the Armature tag as written. The half-transparent group sits
    // on the parent, so that the fading of a figure from above can be checked.
    Ref<Armature> dummy(const std::string& attributes = "") {
        Object& root = loadScene(
            "<object name='Unit'><CanvasGroup alpha='0.5'/><object name='Armature'>"
            "<Armature rig='rigs/dev/dummy' " +
            attributes + "/></object></object>");
        return root.find("Unit/Armature")->get<Armature>();
    }
    // Only for slots that the rig has: an unknown name gives an empty handle, as the check on
    // "tail" shows.
    static Object& slotObject(const Ref<Armature>& armature, std::string_view name) {
        return armature->slot(name)->object();
    }
};

TEST_F(ArmatureTest, DrawsSlotsInOrderAndPlaysItsDefaultAnimation) {
    const Ref<Armature> armature = dummy();
    std::vector<std::string> order;
    for (const Ref<Object>& child : armature->object().children()) order.push_back(child->name);
    EXPECT_THAT(order, ElementsAre("body", "head", "rightEquip")) << "by z, then as written";

    EXPECT_EQ(armature->currentAnimation(), "idle");
    EXPECT_TRUE(armature->isPlaying());
    EXPECT_EQ(slotObject(armature, "body").localPosition(), Vec2(0, 60));
    stepSeconds(0.5f);
    EXPECT_NEAR(slotObject(armature, "body").localPosition().y, 70, 0.01f);
    EXPECT_NEAR(slotObject(armature, "head").localPosition().y, 180, 0.01f) << "children follow their bone";
    // Now 0.95 s into the clip, as the steps add up.
    stepSeconds(0.45f);
    EXPECT_NEAR(slotObject(armature, "body").scale.x, 1.09f, 0.001f);
    stepSeconds(0.3f);
    EXPECT_TRUE(armature->isPlaying()) << "idle loops";

    const Object& sword = slotObject(armature, "rightEquip");
    EXPECT_EQ(sword.get<Image>()->sprite().path(), "Sprites/Icon/sword");
    EXPECT_NEAR(sword.rotation, -20, 0.01f);
    EXPECT_FALSE(sword.get<Image>()->takesTaps) << "a figure leaves taps to what lies beneath";
    EXPECT_FLOAT_EQ(CanvasGroup::inheritedAlpha(sword), 0.5f) << "the unit's canvas group fades the figure";

    // The attribute takes the place of the rig's default animation.
    const Ref<Armature> chosen = dummy("animation='attack'");
    EXPECT_EQ(chosen->currentAnimation(), "attack");
}

TEST_F(ArmatureTest, PlaysByNameAndCountKeepingTheTimeScale) {
    const Ref<Armature> armature = dummy();
    std::vector<std::string> heard;
    // Both signals write into one list, so the order between events and the end of the clip is
    // checked as well.
    armature->onEvent.add(armature->object(), [&](const std::string& name) { heard.push_back(name); });
    armature->onComplete.add(armature->object(), [&](const std::string& name) { heard.push_back("end " + name); });

    armature->timeScale = 0.5f;
    armature->play("attack", 2);
    stepSeconds(0.6f);
    EXPECT_NEAR(slotObject(armature, "rightEquip").rotation, 70, 0.01f) << "0.3 s of the attack";
    EXPECT_EQ(slotObject(armature, "rightEquip").get<Image>()->sprite().path(), "Sprites/Icon/coin");
    EXPECT_NEAR(slotObject(armature, "rightEquip").get<CanvasGroup>()->alpha, 0.5f, 0.01f);
    // 2.4 s at half speed are 1.2 s of the clip, enough for both rounds. The end is told once,
    // after the last round, not after each.
    stepSeconds(1.8f);
    EXPECT_THAT(heard, ElementsAre("hit", "hit", "end attack"));
    EXPECT_TRUE(armature->isComplete());
    EXPECT_FALSE(armature->isPlaying());

    heard.clear();
    armature->timeScale = 1;
    armature->play("die", Armature::kOwnCount);
    stepSeconds(1);
    EXPECT_THAT(heard, ElementsAre("end die")) << "a clip that does not loop plays once by itself";
    EXPECT_NEAR(slotObject(armature, "body").rotation, -90, 0.01f) << "and holds its last pose";

    // play() poses the figure at once, without a step. Had stop() not frozen it, the body would be
    // at 70 after half a second, as in the first test.
    armature->play("idle", Armature::kForever);
    armature->stop();
    stepSeconds(0.5f);
    EXPECT_EQ(slotObject(armature, "body").localPosition(), Vec2(0, 60)) << "stopped where it was";

    // Also takes effect without a step, so the pose can be read straight away.
    armature->jumpToEnd("destory");
    EXPECT_NEAR(slotObject(armature, "body").rotation, -90, 0.01f);
    // The whole turn is -90, so an even pace would reach -45 half way; the eased one lags behind.
    armature->gotoAndStop("die", 0.5f);
    EXPECT_LT(slotObject(armature, "body").rotation, 0);
    EXPECT_GT(slotObject(armature, "body").rotation, -45) << "eased in";

    // Without the held pose, the end of the clip clears the current animation and puts the slots
    // back as the rig lays them out, hence the -20 seen at the start.
    armature->holdLastPose = false;
    armature->play("attack", 1);
    stepSeconds(1);
    EXPECT_EQ(armature->currentAnimation(), "");
    EXPECT_NEAR(slotObject(armature, "rightEquip").rotation, -20, 0.01f) << "back at rest";

    EXPECT_ANY_THROW(armature->play("dance"));
}

TEST_F(ArmatureTest, SlotsSwapSpritesAndTakeAnyObjectAsDisplay) {
    const Ref<Armature> armature = dummy("animation='attack'");
    EXPECT_FALSE(armature->slot("tail"));

    const Ref<ArmatureSlot> sword = armature->slot("rightEquip");
    sword->setSprite("Sprites/Icon/gem");
    // By 0.3 s the attack has changed this sprite to the coin, so at 0.4 s the key has had its
    // chance to overwrite the swap. Resetting shows the coin at once.
    stepSeconds(0.4f);
    EXPECT_EQ(sword->sprite().path(), "Sprites/Icon/gem") << "a swap outlasts the animation's keys";
    sword->resetSprite();
    EXPECT_EQ(sword->sprite().path(), "Sprites/Icon/coin");

    const Ref<Object> face = Object::create("HeadContainer");
    face->add<Image>()->setSprite("Sprites/Icon/coin");
    // An offset that setDisplay must discard: the display ends up exactly on its slot.
    face->anchoredPosition = {300, 300};
    const Ref<ArmatureSlot> head = armature->slot("head");
    head->setDisplay(face);
    EXPECT_EQ(face->parent().get(), &head->object());
    EXPECT_EQ(face->canvasPosition(), head->object().canvasPosition());
    EXPECT_FALSE(head->object().get<Image>()->enabled());
    armature->play("hurt");
    stepSeconds(0.15f);
    EXPECT_NEAR(face->canvasPosition().x - armature->object().canvasPosition().x, -8, 0.01f) << "moves with its slot";

    const Ref<Object> other = Object::create("Other");
    head->setDisplay(other);
    EXPECT_FALSE(face->activeSelf()) << "the display laid in before is hidden";
    // An empty handle takes the display out and gives the slot its own image back.
    head->setDisplay({});
    EXPECT_TRUE(head->object().get<Image>()->enabled());
    // In canvas coordinates. No step has passed since the check above, so the hurt clip still
    // holds the bone at -8.
    EXPECT_EQ(armature->bonePosition("head"), armature->object().canvasPosition() + Vec2(-8, 160));
}

TEST_F(ArmatureTest, FaultsInARigNameTheFileAndLine) {
    // Each rig text is paired with a part of the message expected. Where a line is given, it is
    // that of the faulty element: in the first case bone b, on the third line, names a parent that
    // does not exist.
    const std::pair<const char*, const char*> cases[] = {
        {"<rig>\n<bone name='a'/>\n<bone name='b' parent='c'/></rig>", "rig.xml:3: the parent \"c\""},
        {"<rig>\n<bone name='a' pos='1'/></rig>", "rig.xml:2: pos is"},
        {"<rig>\n<bone name='a'/>\n<slot name='s' bone='a' sprite='Icon/none'/></rig>",
         "rig.xml:3: there is no sprite"},
        {"<rig>\n<bone name='a'/><animation name='x'>\n<key bone='b' time='0'/></animation></rig>", "rig.xml:3:"},
        {"<rig><bone name='a'/>\n<animation name='x' length='1'><key bone='a' time='2'/></animation></rig>",
         "rig.xml:2: time 2 lies beyond"},
        {"<rig><bone name='a'/>\n<animation name='x'><key bone='a' ease='wobbly'/></animation></rig>",
         "rig.xml:2: ease"},
        {"<rig><bone name='a' colour='red'/></rig>", "has no attribute \"colour\""},
        {"<rig default='walk'><bone name='a'/></rig>", "no animation \"walk\""},
        {"<rig>\n<bone name='a'>", "rig.xml:2:"},
    };
    for (const auto& [xml, message] : cases) {
        try {
            RigData::parse("rig.xml", xml);
            ADD_FAILURE() << xml;
        } catch (const std::exception& error) {
            // Comparing only a part leaves the rest of the wording free to change.
            EXPECT_THAT(error.what(), HasSubstr(message)) << xml;
        }
    }
    EXPECT_THROW(RigData::load("rigs/dev/none"), std::runtime_error);
}

}  // namespace
}  // namespace tw
