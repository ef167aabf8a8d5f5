// The engine over the platform's own Draw and Input, with the headless device.
#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/headless/null_render_device.h"
#include "platform/input.h"
#include "test_paths.h"
#include "ui/layout/draw_canvas.h"
#include "ui/layout/platform_input.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {
namespace {

// The order of the members matters: draw is built from the device and assets, canvas from draw,
// and the engine from canvas, and members are built in the order they are declared.
struct PlatformEngine : ::testing::Test {
  NullRenderDevice device;
  Assets assets{test::binary_dir() / "share/cubefall"};
  Draw draw{device, assets};
  DrawCanvas canvas{draw, assets};
  WindowEngine engine{EngineHost{canvas,
                                 [] {
                                   return Vec2{1280, 720};
                                 },
                                 [] { return 0LL; }, [] { return 30.0; }}};
  Input input;
};

TEST_F(PlatformEngine, LabelsAreMeasuredAndDrawnCentredWithTheSameFacility) {
  ElementId root = engine.load(
      "<layout><container><label name[l] property[height=40,width=max,font=@f_text]>Hello "
      "there</label><scrollbox name[s] property[height=50]><canvas property[height=80]></canvas>"
      "</scrollbox></container></layout>");
  ElementId label = engine.find(root, "l");
  // draw measures with its current font, so the label's own font has to be set before the widths
  // are compared.
  draw.set_font(engine.window_font(WindowFont::Text));
  EXPECT_EQ(engine.store().num(label, slot::content_w), draw.string_width("Hello there"));
  // Whole frames have to run before the scrollbox's surface can be looked up. The mouse at -1, -1
  // is outside the window.
  for (int i = 0; i < 2; ++i) {
    input.begin_frame();
    engine.begin_frame(read_frame_input(input, Vec2{-1, -1}));
    engine.tick(root, Rect{0, 0, 1280, 720});
  }
  const double surface = engine.store().num(engine.find(root, "s"), slot::surface);
  EXPECT_TRUE(draw.surface_exists(SurfaceId{static_cast<int>(surface)}));
  // Switched on after the frames, so the list holds just the calls of the one draw below.
  draw.set_recording(true);
  engine.draw(root, 1, true);
  bool found = false;
  for (const DrawCall& c : draw.recorded())
    if (c.op == DrawCall::Op::Text && c.text == "Hello there") {
      found = true;
      // The middle of a label that is 1280 wide and 40 high at the top of the room.
      EXPECT_EQ(c.rect.x1, 640);
      EXPECT_EQ(c.rect.y1, 20);
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(draw.halign(), HAlign::Left);  // the alignment is put back
}

TEST_F(PlatformEngine, FrameInputComesFromThePlatformsInput) {
  // The events are applied after the frame begins, since presses and typed text belong to the
  // frame in which they arrive.
  input.begin_frame();
  auto event = [](InputEvent::Type t) {
    InputEvent e;
    e.type = t;
    return e;
  };
  InputEvent enter = event(InputEvent::Type::KeyDown);
  enter.key = Key::Enter;
  InputEvent text = event(InputEvent::Type::Text);
  text.text = "q";
  // The mouse event names no button, and its default counts as the left one.
  for (const InputEvent& e : {enter, event(InputEvent::Type::MouseDown), text})
    input.apply(e);
  FrameInput f = read_frame_input(input, Vec2{5, 6});
  EXPECT_TRUE(f.enter.pressed);
  EXPECT_TRUE(f.enter.held);
  EXPECT_FALSE(f.tab.held);
  EXPECT_TRUE(f.left_button.pressed);
  EXPECT_TRUE(f.any_button_pressed);
  EXPECT_EQ(f.mouse, (Vec2{5, 6}));
  // The frame input points at the platform's own string instead of holding a copy, so a text box
  // that takes the text empties the original. The check must stop the test on failure, as the
  // pointer is followed next.
  ASSERT_EQ(f.typed, &input.typed_text());
  EXPECT_EQ(*f.typed, "q");
}

TEST_F(PlatformEngine, TypingAndBackspaceInOneFrameRemoveOneCharacterFromATextBox) {
  auto event = [](InputEvent::Type t, Key k = Key::None, std::string text = {}) {
    InputEvent e;
    e.type = t;
    e.key = k;
    e.text = std::move(text);
    return e;
  };
  const InputEvent back_down = event(InputEvent::Type::KeyDown, Key::Backspace);
  const InputEvent back_up = event(InputEvent::Type::KeyUp, Key::Backspace);
  // The typed text goes in first and the backspace then removes one character: "cd" after "ab"
  // gives "abcd" and then "abc". In the third case x replaces the selected "ab", giving "xc", and
  // is then removed itself. The key goes down and up within one frame and must still act exactly
  // once.
  struct Case {
    const char* text;
    double select1, select2;
    std::vector<InputEvent> frame;
    const char* after;
  } cases[] = {
      {"ab", 3, 3, {event(InputEvent::Type::Text, {}, "c"), back_down, back_up}, "ab"},
      {"ab", 3, 3, {event(InputEvent::Type::Text, {}, "cd"), back_down, back_up}, "abc"},
      {"abc", 1, 3, {event(InputEvent::Type::Text, {}, "x"), back_down, back_up}, "c"},
      {"ab", 3, 3, {back_down, back_up}, "a"},
  };
  for (const Case& c : cases) {
    ElementId root = engine.load(
        "<layout><container><textbox name[t] property[allow-spaces=1,width=200,height=40] "
        "/></container></layout>");
    const ElementId box = engine.find(root, "t");
    engine.store().set(box, slot::text, std::string(c.text));
    engine.store().set(box, slot::select1, c.select1);
    engine.store().set(box, slot::select2, c.select2);
    engine.focus(box);
    // The events arrive in the first frame only. The two frames after it would show a backspace
    // that acted again.
    for (int f = 0; f < 3; ++f) {
      input.begin_frame();
      if (f == 0)
        for (const InputEvent& e : c.frame)
          input.apply(e);
      engine.begin_frame(read_frame_input(input, Vec2{-1, -1}));
      engine.tick(root, Rect{0, 0, 1280, 720});
    }
    EXPECT_EQ(engine.store().text(box, slot::text), c.after) << c.text << " " << c.select1;
    // Each case loads its own window, so the old one goes before the next is made.
    engine.destroy(root, false);
  }
}

}  // namespace
}  // namespace cf::layout
