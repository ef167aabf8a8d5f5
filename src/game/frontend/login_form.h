#pragma once
// The game's own login form: a name field, a password field shown only while the typed name
// has an account, a login button and a register button; a remembered account logs in by itself
// with the form hidden. Also the logo screen that comes before it and the object that logs in
// through the client's built-in window instead.
#include "game/frontend/box_field.h"
#include "game/frontend/button.h"
#include "game/frontend/text_box.h"

namespace cf::front {

inline constexpr int kManualLoginScript = 42;
inline constexpr int kAutoLoginScript = 43;
inline constexpr int kNameBox = 1;
inline constexpr int kPasswordBox = 2;

class Logo final : public FrontInstance {
 public:
  void on_create() override;
  void on_step() override;

 private:
  int steps_ = 0;
};

class NicknameField final : public BoxField {
 public:
  NicknameField() : BoxField(kNameBox, 32, "Nick") {}
  void on_create() override;
  void on_step() override;
  void on_mouse(MouseEvent e) override;
  void on_draw() override;
};

class PasswordField final : public BoxField {
 public:
  PasswordField() : BoxField(kPasswordBox, 32, "Pass") {}
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

class LoginButton final : public Button {
 public:
  void on_key_pressed(Key k) override {
    if (k == Key::Enter) act();
  }

 protected:
  void act() override;
};

class LoginWindowOpener final : public FrontInstance {
 public:
  void on_create() override;
  void on_user_event(int n) override;
};

// The two result scripts that the client runs with the login's result code.
void manual_login_result(FrontContext& ctx, Engine& engine, int code);
void auto_login_result(FrontContext& ctx, Engine& engine, int code);
// Draws a box in the form's look.
void draw_box(Engine& e, TextBoxes& boxes, int id, FontId font, const BoxLook& look, Colour text);

}  // namespace cf::front
