// Shows the demo scene in a real window, then a dialog over it; with --shot it writes the
// window's picture to a BMP file once the dialog is closed.
#include <cstdlib>
#include <iostream>
#include <string>

#include "../demo_scene.h"
#include "platform/dialogs.h"
#include "platform/input.h"
#include "platform/sdl/sdl_backend.h"

// Returns 2 for a bad command line, 1 when the picture cannot be written, and 0 otherwise, also
// when the window is closed early. An option that lacks its value ends in the usage message.
int main(int argc, char** argv) {
  std::string shot;
  int before = 45, after = 45;
  bool dialog = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--shot" && i + 1 < argc) {
      shot = argv[++i];
    } else if (a == "--frames" && i + 1 < argc) {
      // Text that is not a number gives 0, and then no frames are shown in this stretch.
      before = std::atoi(argv[++i]);
    } else if (a == "--after" && i + 1 < argc) {
      after = std::atoi(argv[++i]);
    } else if (a == "--no-dialog") {
      dialog = false;
    } else {
      std::cerr << "usage: sdl_demo [--shot FILE.bmp] [--frames N] [--after N] [--no-dialog]\n";
      return 2;
    }
  }
  cf::SdlBackend backend("Cubefall engine demo", true);
  cf::Assets assets(CF_DEMO_ROOT);
  cf::SpriteDef cube = cf::demo::demo_cube_sprite(cf::SpriteId(1));
  assets.add(cube);
  cf::Draw draw(backend.render(), assets);
  cf::Input input;
  cf::Dialogs dialogs(backend, draw, input);
  cf::demo::DemoScene scene(draw, cube.id);

  // Shows up to `frames` frames and returns false as soon as a quit event arrives. `frame` is the
  // caller's counter, so the animation continues across calls instead of starting over.
  auto run = [&](int frames, int& frame) {
    for (int i = 0; i < frames; ++i, ++frame) {
      for (const cf::InputEvent& e : backend.poll_events()) {
        if (e.type == cf::InputEvent::Type::Quit) return false;
      }
      scene.draw(frame);
      backend.render().present();
      backend.wait_next_frame();
    }
    return true;
  };
  int frame = 0;
  if (!run(before, frame)) return 0;
  if (dialog)
    dialogs.message("This dialog is drawn inside the game's window.#Press Enter to close it.");
  // One more frame replaces the dialog in the window, so the saved picture shows the scene alone.
  if (dialogs.quit_requested() || !run(1, frame)) return 0;
  if (!shot.empty() && !backend.save_screenshot(shot)) {
    std::cerr << "cannot write " << shot << '\n';
    return 1;
  }
  run(after, frame);
  return 0;
}
