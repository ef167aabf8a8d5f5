// The registration window: showing, the submission with its guard, and the result, which logs
// in through the login window when that window opened it.
#include "ui/windows/service_windows.h"

namespace cf::windows {

using layout::ElementId;
namespace slot = layout::slot;

namespace {

// Pairs a failed registration's status with the box that gets selected for correction.
struct FailureBox {
  int code;
  const char* box;
};
// Several codes may share a box, as 3 and 5 do with the mail. A status that is not listed leaves
// the selection as it is.
constexpr FailureBox kFailureBoxes[] = {
    {2, "register.password-again"}, {3, "register.mail"},     {4, "register.username"},
    {5, "register.mail"},           {6, "register.username"}, {7, "register.password"},
};

}  // namespace

void ServiceWindows::orv_show_register() {
  ensure_loaded(WindowKind::reg);
  engine_->show(root(WindowKind::reg));
  select(find(WindowKind::reg, "register.username"));
  mark_open(WindowKind::reg);
}

void ServiceWindows::submit_register() {
  // Ignores further presses until register_result or a lost connection releases the guard.
  if (registering_) return;
  registering_ = true;
  const ElementId name = find(WindowKind::reg, "register.username");
  const ElementId password = find(WindowKind::reg, "register.password");
  const ElementId again = find(WindowKind::reg, "register.password-again");
  const ElementId mail = find(WindowKind::reg, "register.mail");
  if (!name.valid() || !password.valid() || !again.valid() || !mail.valid()) return;
  const layout::ElementStore& store = engine_->store();
  // Both are kept beyond the request, since register_result copies them into the login window.
  register_name_ = store.text(name, slot::text);
  register_password_ = store.text(password, slot::text);
  service_.register_account(register_name_, register_password_, store.text(again, slot::text),
                            store.text(mail, slot::text));
}

// Ends the request. Status 1 closes the window and then either shows a completion message or logs
// in with the new account; any other status shows its error text.
void ServiceWindows::register_result(int status) {
  registering_ = false;
  if (status == 1) {
    close(WindowKind::reg);
    if (!register_from_login_) {
      const Value done = engine_->parse_value("@txt_registration_complete", &engine_->constants());
      show_message(to_display(done));
      return;
    }
    perform(WindowKind::login, slot::on_unextrawindow);
    const ElementId name_box = find(WindowKind::login, "login.username");
    const ElementId password_box = find(WindowKind::login, "login.password");
    // submit_login reads the boxes, not these members, so they have to be filled before it is
    // called.
    if (name_box.valid()) engine_->store().set(name_box, slot::text, Value(register_name_));
    if (password_box.valid())
      engine_->store().set(password_box, slot::text, Value(register_password_));
    // Set so that has_account_check follows up if the service cannot yet say whether the new
    // account exists.
    pending_name_ = register_name_;
    // The boxes hold copies by now, so the name and password need not stay in these members.
    register_name_.clear();
    register_password_.clear();
    submit_login();
    screen_.typed_text().clear();
    return;
  }
  const ElementId error = find(WindowKind::reg, "register.error");
  // fatal does not return, so the lines below can rely on a valid element.
  if (!error.valid()) service_.fatal("register.error element not found");
  set_text(error, service_.register_error_text(status));
  for (const FailureBox& f : kFailureBoxes) {
    if (f.code == status) select(find(WindowKind::reg, f.box));
  }
  perform(WindowKind::reg, slot::on_error);
}

}  // namespace cf::windows
