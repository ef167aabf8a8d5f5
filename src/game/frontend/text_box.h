#pragma once
// The front end's own text boxes, named by a box id: the login name (1) and password (2), the
// vault code (5), the panel's prices (10 to 13) and ban name (14). A box takes one key per step
// from the platform's record of the last key, keeps a "#" escaped as backslash and "#" (the
// text drawing's line break), masks passwords and draws a placeholder and a rounded background.
#include <array>
#include <string>

#include "platform/engine.h"

namespace cf::front {

enum class InputType : std::uint8_t { Any, Letters, Digits };
enum class Align : std::uint8_t { Left, Right, Centre };

struct TextBox {
  double x = 0, y = 0;
  InputType type = InputType::Any;
  std::string placeholder;
  Align align = Align::Centre;
  std::string stored;  // escaped
  std::string shown;   // as the last draw computed it
  int max_chars = -1;
  bool pass = false;
  bool selected = false;
  bool enter_allowed = false;
  bool space_allowed = true;
  double width = 0, height = 0;  // as last measured; 0 until drawn with a background
};

struct BoxLook {
  double margin = 32;
  double min_width = 256;
  double radius = 0;
  Colour focus = colours::aqua;
  Colour unfocused = colours::green;
};

class TextBoxes final {
 public:
  static constexpr int kCount = 15;
  TextBox& operator[](int id) { return boxes_.at(static_cast<std::size_t>(id)); }

  void create(int id, double x, double y, InputType type, std::string placeholder);
  void step(int id, Input& input);
  // On a left press anywhere, gives or takes the focus.
  void click(int id, const Input& input, Vec2 mouse, double margin);
  void draw_background(int id, Draw& draw, const BoxLook& look);
  void draw(int id, Draw& draw);
  void reset(int id);
  std::string get(int id, bool reset_after);
  void set(int id, std::string text) { (*this)[id].stored = std::move(text); }

 private:
  std::array<TextBox, kCount> boxes_{};
};

// The text as typed: "\#" back to "#".
std::string unescape(const std::string& stored);
// How many characters a box counts (bytes of UTF-8 lead bytes).
std::size_t stored_length(const std::string& s);

}  // namespace cf::front
