/*
 * Plays pointer, wheel, text and key events into loaded controls and checks how they answer.
 * Events go in through input(), and step() or stepSeconds() lets frames pass before the result is
 * read. tap and drag wrap that order for the pointer; typing and the wheel are sent by the tests
 * themselves.
 */
#include "engine/input/input.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/draw_order.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"
#include "engine/widgets/toggle.h"
#include "support/engine_test.h"

namespace tw {
namespace {

// Controls answering the pointer and keys as the window and the driver send them.
class ControlsTest : public EngineTest {
protected:
    void tap(Vec2 point) {
        // A frame runs between press and release, so the two do not arrive in the same step.
        input().sendPress(point);
        step();
        input().sendRelease(point);
        step();
    }
    void drag(Vec2 from, Vec2 travel, int frames) {
        input().sendPress(from);
        step();
        for (int frame = 1; frame <= frames; ++frame) {
            // Equal moves, one a frame, so fewer frames make a quicker drag: 200 units in 4 frames
            // is 50 a frame, in 30 it is under 7. Without the cast the division would give 0 until
            // the last frame.
            input().sendMove(from + travel * (static_cast<float>(frame) / frames));
            step();
        }
        input().sendRelease(from + travel);
        step();
    }
};

TEST_F(ControlsTest, ButtonsAndTogglesAnswerOnlyWhenTheyMay) {
    Object& root = loadScene(R"xml(
      <object name='Counter'><text name='Count' text='0'/></object>
      <image name='Go' pos='-300 0' size='200 100'><Button onTap="Count:Text.setText(tapped)"/></image>
      <image name='Shut' pos='0 0' size='200 100'>
        <Button interactable='false' onTap="Count:Text.setText(wrong)"/>
      </image>
      <object name='Tabs' pos='300 0'>
        <CanvasGroup/>
        <image name='A' pos='0 100' size='200 80'><Toggle radio='true' isOn='true'/></image>
        <image name='B' pos='0 -100' size='200 80'><Toggle radio='true'/></image>
      </object>)xml");
    const Ref<Text> count = root.find("Counter/Count")->get<Text>();
    tap({0, 0});
    EXPECT_EQ(count->text(), "0") << "a control that is not interactable swallows the tap";
    tap({-300, 0});
    EXPECT_EQ(count->text(), "tapped");

    const Ref<Toggle> a = root.find("Tabs/A")->get<Toggle>();
    const Ref<Toggle> b = root.find("Tabs/B")->get<Toggle>();
    tap({300, -100});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn()) << "radio toggles turn their siblings off";
    tap({300, -100});
    EXPECT_TRUE(b->isOn()) << "and a tap never turns one off";
    root.find("Tabs")->get<CanvasGroup>()->interactable = false;
    // B is on by now, so A turning on would show that the tap got through the group.
    tap({300, 100});
    EXPECT_FALSE(a->isOn()) << "a group that is not interactable shuts its controls";
}

TEST_F(ControlsTest, AScrollViewGlidesSpringsBackAndClips) {
    Object& root = loadScene(R"xml(
      <image name='View' size='400 300' color='white'>
        <ScrollView content='Content'/>
        <object name='Content' anchor='fill-top' pivot='top' size='0 1200'>
          <image name='Far' anchor='top' pos='0 -1000' size='300 100' color='red'/>
        </object>
      </image>)xml");
    Object& content = *root.find("View/Content");
    EXPECT_EQ(content.anchoredPosition.y, 0);
    // Far's middle is 1000 below the content's top at 150, so at -850: within the canvas, but well
    // under the view's lower edge at -150.
    EXPECT_NE(graphicAt({0, -850}).get(), root.find("View/Content/Far")->get<Image>().get()) << "clipped";

    drag({0, -100}, {0, 200}, 4);
    const float released = content.anchoredPosition.y;
    EXPECT_GT(released, 190) << "the content follows the finger";
    stepSeconds(0.2f);
    EXPECT_GT(content.anchoredPosition.y, released + 20) << "a quick drag glides on";
    stepSeconds(5);
    // The content is 1200 tall in a view of 300, which leaves 900 to scroll.
    EXPECT_LE(content.anchoredPosition.y, 900) << "and stops within the ends";
    const float resting = content.anchoredPosition.y;
    stepSeconds(0.5f);
    EXPECT_EQ(content.anchoredPosition.y, resting);

    root.find("View")->get<ScrollView>()->scrollToTop();
    // A slow pull downward from the top, where there is no more content to bring into view.
    drag({0, 0}, {0, -200}, 30);
    stepSeconds(2);
    EXPECT_NEAR(content.anchoredPosition.y, 0, 0.5f) << "pulled past the top, it springs back";

    // The pointer is put over the view before the wheel turns.
    input().sendMove({0, 0});
    input().sendWheel({0, -3});
    stepSeconds(1);
    EXPECT_GT(content.anchoredPosition.y, 0) << "the wheel scrolls";
}

TEST_F(ControlsTest, TextInputTakesCharactersNotBytes) {
    Object& root = loadScene(R"xml(
      <image name='Name' size='600 100'>
        <TextInput label='Label' maxLength='4'/>
        <text name='Label' anchor='fill'/>
      </image>)xml");
    const Ref<TextInput> field = root.find("Name")->get<TextInput>();
    tap({0, 0});
    ASSERT_EQ(input().textFocus.get(), &field->object());
    // Five characters in nine bytes: the limit of 4 keeps 骑士ab, which is itself eight bytes long.
    input().sendText("骑士abc");
    step();
    EXPECT_EQ(field->text(), "骑士ab");
    input().sendKeyDown(Key::Backspace);
    step();
    // Letting go in between makes three separate presses, which take off b, a and the whole of 士.
    input().sendKeyUp(Key::Backspace);
    input().sendKeyDown(Key::Backspace);
    step();
    input().sendKeyUp(Key::Backspace);
    input().sendKeyDown(Key::Backspace);
    step();
    EXPECT_EQ(field->text(), "骑");
    tap({0, 400});
    EXPECT_FALSE(input().textFocus) << "a press elsewhere takes the focus away";
}

}  // namespace
}  // namespace tw
