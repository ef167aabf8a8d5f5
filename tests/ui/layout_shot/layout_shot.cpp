// One window with every element type, laid out, stepped until its opening tweens have ended,
// drawn through the SDL backend and written to a BMP file.
#include <iostream>
#include <string>

#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/sdl/sdl_backend.h"
#include "ui/layout/draw_canvas.h"
#include "ui/layout/window_engine.h"

namespace {

// The accent constant belongs to this document, while the @c_, @f_ and @txt_ names come from the
// engine's global constants. The window starts with its close style applied, y-offset 1, so that
// the open state has a distance to move it. element-type turns a canvas into the spinner and a
// label into the text element. The selection from 1 to 9 covers the eight letters of "Selected".
// Five rows of 30 with a margin of 2 need 160 pixels in a scrollbox 100 high, so its content
// overflows.
constexpr const char* kDocument = R"(<constants>@accent:$2E7D32;</constants>
<styles>
overlay: { background: $303030; }
window: { width: preferred; preferred-width: 760; min-width: 300; height: min; center: true;
  drop-shadow: 2; drop-shadow-intensity: 0.04; drop-shadow-spread: 10; border-size: 1;
  border-color: @c_border; background-1: @c_background1; background-2: @c_background1;
  background-3: @c_background2; background-4: @c_background2;
  close: { y-offset: 1; } open: { y-offset: 0; tween-speed: 0.3; } }
titlebar: { width: max; height: 52; background-1: @c_button1; background-2: @c_button1;
  background-3: @c_button2; background-4: @c_button2;
  title: { color: @c_text; font: @f_title; width: max; height: max; }
  arrow: { width: 32; height: max; color: @c_text; arrow-size: 15; arrow-length: 30; } }
contents: { width: max; height: min; padding: 20; }
field: { width: max; height: 34; margin-bottom: 8; background: @c_textbox_color;
  border-size: 1; border-color: @c_border; font: @f_text; color: @c_text; tip-color: @c_grey_text; }
button: { width: max; height: 40; margin-bottom: 8; background-1: @c_button1;
  background-2: @c_button1; background-3: @c_button2; background-4: @c_button2;
  border-size: 1; border-color: @c_border; color: @c_text; font: @f_text; }
note: { width: max; height: min; font: @f_small; color: @accent; margin-bottom: 8; }
row: { width: max; height: 30; background: $F4F4F4; margin-bottom: 2; }
cell: { width: max; height: max; font: @f_text; color: @c_text; }
spin: { element-type: 5; width: 48; height: 48; color: @c_button2; }
</styles>
<layout>
<canvas name[overlay] style[overlay]>
  <canvas name[window] style[window,window.close] open[window.open]>
    <multielement style[titlebar]>
      <label style[titlebar.title]>Every element</label>
      <arrow style[titlebar.arrow] />
    </multielement>
    <container style[contents]>
      <label style[note] property[text-wrapping=1,height=36]>A label with wrapped text in the small font; the boxes below are a plain\, a password and a focused text box.</label>
      <textbox style[field] property[tip-text=@txt_username] />
      <textbox style[field] property[password=1,text='secret'] />
      <textbox name[focused] style[field] property[text='Selected text',select1=1,select2=9,allow-spaces=1] />
      <multielement property[height=60,width=max]>
        <canvas style[spin] property[margin-right=12] />
        <label style[note] property[element-type=4,height=max]>A text element and a spinner</label>
      </multielement>
      <button style[button]>A button</button>
      <scrollbox property[width=max,height=100,border-size=1,border-color=@c_border]>
        <multielement style[row]><label style[cell]>First row</label><label style[cell]>100</label></multielement>
        <multielement style[row]><label style[cell]>Second row</label><label style[cell]>90</label></multielement>
        <multielement style[row]><label style[cell]>Third row</label><label style[cell]>80</label></multielement>
        <multielement style[row]><label style[cell]>Fourth row</label><label style[cell]>70</label></multielement>
        <multielement style[row]><label style[cell]>Fifth row</label><label style[cell]>60</label></multielement>
      </scrollbox>
    </container>
  </canvas>
</canvas>
</layout>)";

}  // namespace

int main(int argc, char** argv) {
  // The exit status tells the cases apart: 2 for wrong arguments, 1 for a picture that could not
  // be written and 0 for success.
  if (argc != 2) {
    std::cerr << "usage: layout_shot OUT.bmp\n";
    return 2;
  }
  cf::SdlBackend backend("Cubefall windows", false);
  cf::Assets assets(CF_ASSET_ROOT);
  cf::Draw draw(backend.render(), assets);
  cf::layout::DrawCanvas canvas(draw, assets);
  const cf::Vec2 room{cf::kPictureWidth, cf::kPictureHeight};
  // The host's functions refer to room and backend, which therefore must outlive the engine.
  // Declaring them first ensures this, as locals are destroyed in reverse order.
  cf::layout::WindowEngine engine(
      cf::layout::EngineHost{canvas, [&] { return room; }, [&] { return backend.clock().millis(); },
                             [] { return static_cast<double>(cf::kStepsPerSecond); }});
  const cf::layout::ElementId root = engine.load(kDocument);
  // Starts the opening tweens. Without it the window would stay in its close style.
  engine.show(root);
  // Focus makes this the box being edited, so the picture shows the focused look beside the two
  // unfocused boxes.
  engine.set_focused(engine.find(root, "focused"));
  std::string typed;
  cf::layout::FrameInput input;
  // Outside the room, so no element is drawn as if the mouse were over it.
  input.mouse = {-1, -1};
  // The engine reads through this pointer in each frame, so the string has to live as long as the
  // loop. It stays empty, as nothing is typed.
  input.typed = &typed;
  // A tween-speed of 0.3 takes 0.3 times the steps per second, 18 frames at a rate of 60, so 40
  // frames leave room to spare. A longer tween in the document would need a higher count.
  for (int frame = 0; frame < 40; ++frame) {
    // Keeps the window's event queue moving. The events do not reach the frame input, so the
    // picture does not depend on the user.
    backend.poll_events();
    engine.begin_frame(input);
    engine.tick(root, cf::Rect{0, 0, room.x, room.y});
    // No surface as the target means the picture itself. It is chosen before the clear, which acts
    // on whatever target is set.
    backend.render().set_target(std::nullopt);
    backend.render().clear(cf::colours::black, 1);
    engine.draw(root, 1, true);
    backend.render().present();
  }
  // Taken after the loop, so it shows the last frame, with the tweens at rest.
  if (!backend.save_screenshot(argv[1])) {
    std::cerr << "cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
