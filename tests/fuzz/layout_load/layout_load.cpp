// One document per input: load it, step it for a few frames with the mouse over it, replace the
// children of its root with the same markup, and draw it. Fatal document errors are expected;
// anything else (a crash, a hang, a sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "test_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cf::layout;
  if (size > 1 << 16) return 0;
  const std::string doc(reinterpret_cast<const char*>(data), size);
  test::EngineFixture f;
  try {
    ElementId root = f.engine.load(doc);
    f.input.mouse = {20, 20};
    f.typed = "a b#";
    for (int i = 0; i < 4; ++i) {
      f.input.left_button = {i == 1, i == 1, i == 2};
      f.input.enter.pressed = i == 2;
      f.frame(root);
      f.engine.draw(root, 1, true);
      f.drain();
    }
    const std::size_t open = doc.find("<layout>"), close = doc.find("</layout>");
    if (open != std::string::npos && close != std::string::npos && close > open)
      f.engine.replace_children(root, root, doc.substr(open + 8, close - open - 8));
    f.frame(root);
    f.engine.draw(root, 1, false);
    f.engine.destroy(root, false);
  } catch (const cf::FatalGameError&) {
  }
  return 0;
}
