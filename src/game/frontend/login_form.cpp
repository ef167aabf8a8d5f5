/*
 * Takes the player from the logo to a logged-in session, by a remembered account, by the typed
 * form or by the client's own window. The name and password fields copy their boxes into the
 * shared progress record as they step, and the login button hands these texts to the client and
 * starts the login. The client's answer comes back later through one of the two result functions,
 * which either move to the next room or show the reason and restart.
 */
#include "game/frontend/login_form.h"

#include <string>

#include "game/common/front_kinds.h"
#include "game/common/kinds.h"
#include "game/common/palette.h"
#include "game/frontend/art.h"
#include "game/frontend/saves.h"

namespace cf::front {
namespace {

const BoxLook kFormLook{32, 256, 0, colours::aqua, colours::green};

// Dark text on the light cyan of a box that has the focus, white on the green of one without.
Colour form_text(TextBoxes& boxes, int id) {
  return boxes[id].selected ? palette::ink : colours::white;
}

// Null when there is no such field. Its presence also tells the login button whether there is a
// password to send.
Instance* password_field(Engine& e) {
  return e.first(front_kinds::id_of("password_field"));
}

// The buttons stay in the room and may still be told of input, so their actions test visible
// themselves.
void hide_form(Engine& e) {
  for (const char* name : {"loginbt", "registerbt"})
    for (Instance* i : e.all(front_kinds::id_of(name)))
      i->visible = false;
}

}  // namespace

void draw_box(Engine& e, TextBoxes& boxes, int id, FontId font, const BoxLook& look, Colour text) {
  Draw& d = e.draw();
  d.set_font(font);
  boxes.draw_background(id, d, look);
  // Set after the background, so that the colours used there cannot carry over to the text. Font
  // and colour are left as they are afterwards; only the alignment is put back.
  d.set_colour(text);
  boxes.draw(id, d);
  d.set_halign(HAlign::Left);
  d.set_valign(VAlign::Top);
}

void Logo::on_create() {
  Audio& a = engine().audio();
  // The check keeps a second copy of the music from starting when the logo is shown again after a
  // restart.
  if (!a.is_playing(art::sound("s_music"))) a.play(art::sound("s_music"), 1, true);
  if (client().login.orv_info_isloggedin()) client().login.orv_logout();
  ctx().saves.load_config(profile());
}

void Logo::on_step() {
  if (++steps_ >= kStepsPerSecond) engine().goto_next_room();
}

void NicknameField::on_create() {
  // The box is made even if the form is about to be hidden, because on_step reads it whether or
  // not the field is visible.
  TextBoxes& b = ctx().boxes;
  b.create(kNameBox, x, y, InputType::Any, "Nick");
  b[kNameBox].max_chars = 20;
  Progress& p = progress();
  if (auto account = std::filesystem::exists(ctx().saves.account_ini()) ? ctx().saves.read_account()
                                                                        : std::nullopt) {
    visible = false;
    hide_form(engine());
    p.nickname = account->name;
    p.password = account->password;
    client().login.orv_login_set_password(p.password);
    client().login.orv_login_set_username(p.nickname);
    // Name and password must be set before this call; the answer arrives in auto_login_result.
    client().login.orv_login_execute(Value(kAutoLoginScript));
  } else {
    // An account whose password cannot be recovered counts as none.
    if (std::filesystem::exists(ctx().saves.account_ini())) ctx().saves.forget_account();
    p.nickname.clear();
    p.password.clear();
  }
}

void NicknameField::on_step() {
  BoxField::on_step();
  progress().nickname = ctx().boxes.get(kNameBox, false);
  const int answer = client().login.orv_login_player_has_account(progress().nickname);
  Instance* field = password_field(engine());
  // An answer of 0 or below counts as no account and takes the password field away.
  if (answer > 0) {
    // Made only when none exists, as this runs every step and would otherwise stack up fields.
    if (field == nullptr) engine().create(front_kinds::id_of("password_field"), x, y + 128);
  } else if (field != nullptr) {
    // Cleared so that a password typed for one name is not kept for the next.
    progress().password.clear();
    field->destroy();
  }
}

void NicknameField::on_mouse(MouseEvent e) {
  if (visible) BoxField::on_mouse(e);
}

void NicknameField::on_draw() {
  if (!visible) return;
  draw_box(engine(), ctx().boxes, kNameBox, art::pusab, kFormLook,
           form_text(ctx().boxes, kNameBox));
}

void PasswordField::on_create() {
  TextBoxes& b = ctx().boxes;
  b.create(kPasswordBox, x, y, InputType::Any, "Pass");
  b[kPasswordBox].max_chars = 20;
  b[kPasswordBox].pass = true;
}

void PasswordField::on_step() {
  BoxField::on_step();
  progress().password = ctx().boxes.get(kPasswordBox, false);
}

void PasswordField::on_draw() {
  draw_box(engine(), ctx().boxes, kPasswordBox, art::pusab, kFormLook,
           form_text(ctx().boxes, kPasswordBox));
}

void LoginButton::act() {
  // Enter reaches act() directly from on_key_pressed, so without this test a hidden button could
  // start a second login during the automatic one.
  if (!visible) return;
  image_xscale = image_yscale = 1;
  TextBoxes& b = ctx().boxes;
  Progress& p = progress();
  if (password_field(engine()) != nullptr) {
    p.password = b.get(kPasswordBox, false);
    // The box keeps "#" escaped for drawing; the service gets the password as typed.
    client().login.orv_login_set_password(unescape(p.password));
  }
  p.nickname = b.get(kNameBox, false);
  client().login.orv_login_set_username(unescape(p.nickname));
  client().login.orv_login_execute(Value(kManualLoginScript));
}

void manual_login_result(FrontContext& ctx, Engine& engine, int code) {
  if (code == 0) {
    engine.log().debug("logged in as " + unescape(ctx.progress.nickname));
    // Progress holds the escaped text of the boxes, but the file gets it as typed. That is why the
    // automatic login passes what it reads back to the client without unescaping.
    ctx.saves.write_account(unescape(ctx.progress.nickname), unescape(ctx.progress.password));
    engine.goto_next_room();
    return;
  }
  engine.log().debug("login refused: code " + std::to_string(code));
  engine.dialogs().message(code == 6 ? "You're already logged in!"
                                     : ctx.client.login.orv_login_error_tostring(code));
  engine.request_restart();
}

void auto_login_result(FrontContext& ctx, Engine& engine, int code) {
  if (code == 0) {
    engine.log().debug("logged in automatically as " + ctx.client.self.orv_self_name());
    engine.goto_next_room();
    return;
  }
  engine.log().debug("automatic login refused: code " + std::to_string(code));
  engine.dialogs().message(code == 6 ? "You're already playing in other device"
                                     : ctx.client.login.orv_login_error_tostring(code));
  // Forgotten on any refusal, code 6 included: the restart leads back to the login form, which
  // would otherwise find the same account and try it again.
  ctx.saves.forget_account();
  engine.request_restart();
}

void LoginWindowOpener::on_create() {
  // The window may answer after this object has gone, so the callbacks keep its handle and look it
  // up each time instead of holding a pointer to it. The engine is held by plain pointer and must
  // outlive the window.
  const InstanceHandle me = handle();
  Engine* e = &engine();
  ctx().windows.orv_show_login(windows::LoginOpener{[e, me] { return e->find(me) != nullptr; },
                                                    [e, me](int n) {
                                                      if (Instance* i = e->find(me))
                                                        e->user_event(*i, n);
                                                    }});
}

void LoginWindowOpener::on_user_event(int n) {
  if (n == windows::kLoginWindowDone) engine().goto_next_room();
  // Restarting the room creates this object anew, which opens the window again, so cancelling does
  // not leave an empty screen.
  if (n == windows::kLoginWindowCancelled) engine().restart_room();
}

}  // namespace cf::front
