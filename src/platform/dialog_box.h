#pragma once
// One modal dialog on screen: its text, entry field and buttons, driven by raw input and drawn
// over the picture it interrupted.
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/draw.h"
#include "platform/input.h"

namespace cf {

class DialogBox final {
 public:
  explicit DialogBox(const DialogRequest& request);

  // The answer once a button is chosen (Enter, Escape, a click), else nullopt.
  std::optional<DialogResult> handle(const InputEvent& e);
  void draw(Draw& draw);

  // Where button i stands, as last drawn.
  Rect button_rect(std::size_t i) const;

 private:
  struct Button {
    std::string label;
    bool ok;
  };
  bool has_field() const;
  int focus_count() const { return static_cast<int>(buttons_.size()) + (has_field() ? 1 : 0); }
  // The button behind a focus index, or -1 for the field.
  int button_at_focus() const { return has_field() ? focus_ - 1 : focus_; }
  DialogResult answer(bool ok) const;
  void type(const std::string& text);
  void layout(Draw& draw);

  DialogRequest request_;
  std::vector<Button> buttons_;
  std::string entry_;
  int focus_ = 0;
  Vec2 mouse_;
  int pressed_ = -1;  // the button a mouse press began on
  Rect panel_;
  double text_height_ = 0;
};

}  // namespace cf
