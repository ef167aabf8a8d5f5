// The one place where the windows' layout events become window actions.
#include <cctype>

#include "ui/windows/service_windows.h"

namespace cf::windows {

using layout::ElementId;
namespace slot = layout::slot;

namespace {

struct CloseName {
  const char* name;
  WindowKind kind;
};
constexpr CloseName kCloseNames[] = {
    {"login.close", WindowKind::login},          {"highscore.close", WindowKind::highscore},
    {"highscores.close", WindowKind::highscore}, {"achievements.close", WindowKind::achievements},
    {"friends.close", WindowKind::friends},      {"statistics.close", WindowKind::statistics},
    {"message.close", WindowKind::message},
};

// The order in which a finished close is matched against the window roots.
constexpr WindowKind kCloseOrder[] = {
    WindowKind::login,      WindowKind::reg,          WindowKind::highscore,
    WindowKind::statistics, WindowKind::achievements, WindowKind::friends,
    WindowKind::message,    WindowKind::update,       WindowKind::keyboard};

bool is_one_of(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

std::string change_case(const std::string& text, bool upper) {
  std::string out = text;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) c = static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
  }
  return out;
}

}  // namespace

void ServiceWindows::handle_event(ElementId e, const std::string& event) {
  layout::ElementStore& store = engine_->store();
  if (!store.alive(e)) return;
  const std::string name = store.get(e, slot::name).is_text() ? store.text(e, slot::name) : "";
  if (event == "!tween") {
    if (store.num(e, slot::last_perform) == slot::on_close) window_closed(e);
  } else if (event == "mouse-press") {
    mouse_press(e, name);
  } else if (event == "submit") {
    if (is_one_of(name, {"login.username", "login.password"})) submit_login();
    if (is_one_of(name, {"register.username", "register.mail", "register.password",
                         "register.password-again"})) {
      submit_register();
    }
  } else if (event == "keypress") {
    if (name == "login.username") pending_name_ = store.text(e, slot::text);
    if (open(WindowKind::login)) perform(WindowKind::login, slot::on_unerror);
    if (open(WindowKind::reg)) perform(WindowKind::reg, slot::on_unerror);
  }
}

void ServiceWindows::window_closed(ElementId root) {
  for (WindowKind k : kCloseOrder) {
    if (roots_[index_of(k)] != root) continue;
    if (k == WindowKind::login) {
      open_[index_of(k)] = false;
      register_from_login_ = false;
      if (opener_.exists && opener_.exists() && opener_.notify) {
        opener_.notify(service_.logged_in() ? kLoginWindowDone : kLoginWindowCancelled);
      }
    } else if (k == WindowKind::message) {
      toast_next();
    } else {
      open_[index_of(k)] = false;
    }
    return;
  }
}

void ServiceWindows::mouse_press(ElementId e, const std::string& name) {
  for (const CloseName& c : kCloseNames) {
    if (name == c.name) {
      close(c.kind);
      return;
    }
  }
  if (name == "login.login") {
    submit_login();
  } else if (name == "login.register") {
    perform(WindowKind::login, slot::on_extrawindow);
    orv_show_register();
    register_from_login_ = true;
    engine_->set_focused(ElementId{});
  } else if (name == "register.close") {
    close(WindowKind::reg);
    if (register_from_login_) {
      register_from_login_ = false;
      perform(WindowKind::login, slot::on_unextrawindow);
    }
  } else if (name == "register.register") {
    submit_register();
  } else {
    keyboard_press(e, name);
  }
}

void ServiceWindows::keyboard_press(ElementId e, const std::string& name) {
  layout::ElementStore& store = engine_->store();
  if (name == "keyboard.key") {
    screen_.type_text(change_case(store.text(e, slot::text), keyboard_shift_));
    if (keyboard_shift_) {
      keyboard_shift_ = false;
      const ElementId shift = find(WindowKind::keyboard, "keyboard.shiftkey");
      engine_->perform(shift, slot::on_unspecial, false);
    }
  } else if (name == "keyboard.shiftkey") {
    keyboard_shift_ = !keyboard_shift_;
    engine_->perform(e, keyboard_shift_ ? slot::on_special : slot::on_unspecial, false);
  } else if (name == "keyboard.backspacekey") {
    engine_->simulate_backspace();
  } else if (name == "keyboard.closekey") {
    close(WindowKind::keyboard);
    engine_->set_focused(ElementId{});
  } else if (name == "keyboard.numkey") {
    perform(WindowKind::keyboard, slot::on_extrawindow);
    perform(WindowKind::keyboard, slot::on_unspecial);
  } else if (name == "keyboard.normalkey") {
    perform(WindowKind::keyboard, slot::on_unextrawindow);
  } else if (name == "keyboard.extrakey") {
    perform(WindowKind::keyboard, slot::on_special);
  }
}

}  // namespace cf::windows
