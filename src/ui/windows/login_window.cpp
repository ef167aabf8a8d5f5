// The login window: showing, the has-account check that picks guest or account mode, the
// submission with its one-at-a-time guard, and the result.
#include "ui/windows/service_windows.h"

namespace cf::windows {

using layout::ElementId;
namespace slot = layout::slot;

namespace {
// The has_account answer for "not known yet"; callers keep their state and ask again later.
constexpr int kHasAccountPending = -1;
constexpr int kLoginErrorCannotConnect = 13;
}  // namespace

void ServiceWindows::orv_show_login(LoginOpener opener) {
  ensure_loaded(WindowKind::login);
  engine_->show(root(WindowKind::login));
  select(find(WindowKind::login, "login.username"));
  // Replaces the opener of an earlier show, so only the latest one is kept.
  opener_ = std::move(opener);
  mark_open(WindowKind::login);
}

void ServiceWindows::orv_show_set_allowguest(const Value& allow) {
  if (!allow.is_number()) {
    service_.error("orv_show_set_allowguest expects the first parameter to be a real");
    return;
  }
  // Anything above 0.5 allows guests: 1 does, 0.5 and 0 do not.
  allow_guest_ = allow.number() > 0.5;
}

// Runs at every step and switches the login window between guest and account mode once the answer
// for pending_name_ is in. Each early return leaves the name pending, so the next step tries
// again.
void ServiceWindows::has_account_check() {
  if (pending_name_.empty()) return;
  const int answer = service_.has_account(pending_name_);
  if (answer == kHasAccountPending) return;
  const ElementId guest = find(WindowKind::login, "login.guest");
  const ElementId password = find(WindowKind::login, "login.password");
  if (!guest.valid() || !password.valid()) return;
  const layout::ElementStore& store = engine_->store();
  // A mode change waits until neither box is in a tween, so it does not cut into a running
  // animation.
  if (store.flag(guest, slot::tween) || store.flag(password, slot::tween)) return;
  // Answer 1 picks on_unspecial, and so does 0 when guests are not allowed; answer 0 with guests
  // allowed picks on_special.
  perform(WindowKind::login, answer > 0 || !allow_guest_ ? slot::on_unspecial : slot::on_special);
  pending_name_.clear();
  // Releases the guard that submit_login leaves set while has_account has no answer.
  logging_in_ = false;
}

void ServiceWindows::submit_login() {
  // One request at a time: a second press is ignored until the guard is released.
  if (logging_in_) return;
  logging_in_ = true;
  const ElementId name_box = find(WindowKind::login, "login.username");
  const ElementId password_box = find(WindowKind::login, "login.password");
  const ElementId error = find(WindowKind::login, "login.error");
  // Removes the message of the previous attempt before the new one starts.
  if (error.valid()) engine_->store().set(error, slot::text, Value(""));
  if (!name_box.valid() || !password_box.valid()) return;
  const std::string name = engine_->store().text(name_box, slot::text);
  const std::string password = engine_->store().text(password_box, slot::text);
  const int answer = service_.has_account(name);
  if (answer == kHasAccountPending) return;
  service_.login_set_username(name);
  // The password is passed on only for an existing account; a guest login sends the name alone.
  if (answer > 0) service_.login_set_password(password);
  if (answer > 0 || allow_guest_) {
    service_.login_execute_for_window();
  } else {
    login_error("You must login with an account.", true);
  }
}

// Ends the login request. Code 0 closes the window; another code keeps it open with its error
// text, and codes 1 and 3 put the selection on the password instead of the username.
void ServiceWindows::login_result(int code) {
  logging_in_ = false;
  if (code == 0) {
    close(WindowKind::login);
    return;
  }
  login_error(service_.login_error_text(code), code == 1 || code == 3);
}

void ServiceWindows::login_error(const std::string& text, bool select_password) {
  const ElementId error = find(WindowKind::login, "login.error");
  if (error.valid()) {
    set_text(error, text);
  } else {
    // A replaced document may lack the error element; the selection and the on_error state below
    // are still applied.
    service_.error("Could not find login.error element");
  }
  select(find(WindowKind::login, select_password ? "login.password" : "login.username"));
  perform(WindowKind::login, slot::on_error);
}

// Acts only on the step where the connection goes from up to down. was_connected_ starts false, so
// a client that never connected does not count as having lost anything.
void ServiceWindows::fail_requests_of_lost_connection() {
  const bool connected = service_.connected();
  const bool lost = was_connected_ && !connected;
  // Stored before the early return, or the next step would compare with an outdated state.
  was_connected_ = connected;
  if (!lost) return;
  // No result will come for a request that went out on the lost connection.
  const std::string text = service_.login_error_text(kLoginErrorCannotConnect);
  if (logging_in_) {
    logging_in_ = false;
    // The guard is released in any case, but the message needs a loaded login window.
    if (roots_[index_of(WindowKind::login)].valid()) login_error(text, false);
  }
  if (registering_) {
    registering_ = false;
    const ElementId error = find(WindowKind::reg, "register.error");
    if (error.valid()) {
      set_text(error, text);
      perform(WindowKind::reg, slot::on_error);
    }
  }
}

}  // namespace cf::windows
