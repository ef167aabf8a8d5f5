/*
 * Follows a login from the typed name to the result. The name is sent off as a question whose
 * answer, set in port.accounts, picks guest mode (0) or account mode (1), and a submission then
 * goes to port.logins. The logging_in guard blocks further submissions until an answer, a result
 * or a lost connection frees it. The opener passed to orv_show_login is told the outcome after the
 * window has closed.
 */
#include "windows_fixture.h"

namespace cf::windows::test {
namespace {

namespace slot = layout::slot;

class LoginWindow : public WindowsTest {
 protected:
  void open_login() {
    // The first callback says whether the opener still exists and the second receives the event.
    // Both read members of the fixture, so a test can change opener_alive while the window is
    // open.
    windows.orv_show_login(
        {[this] { return opener_alive; }, [this](int event) { notified.push_back(event); }});
    step(40);
  }
  // Types into the focused box through the typed-text buffer, as the keyboard does.
  void type(const std::string& text) {
    screen.typed += text;
    step();
  }
  // The mode is read from the last state performed on the guest element.
  bool guest_mode() { return last_perform(WindowKind::login, "login.guest") == slot::on_special; }

  bool opener_alive = true;
  std::vector<int> notified;
};

TEST_F(LoginWindow, TheTypedNameChoosesGuestOrAccountModeOnceItsAnswerIsIn) {
  open_login();
  EXPECT_EQ(windows.engine().focused(), find(WindowKind::login, "login.username"));
  type("Qu");
  step();
  // The question goes out for the name as typed so far, and pending_name() holds that name until
  // its answer arrives.
  EXPECT_EQ(port.asked, std::vector<std::string>{"Qu"});
  EXPECT_EQ(windows.pending_name(), "Qu");
  port.accounts["Qu"] = 0;
  step(2);
  EXPECT_TRUE(guest_mode());
  EXPECT_EQ(windows.pending_name(), "");
  // The name is now "Quenby", so the earlier answer for "Qu" no longer counts and the mode is
  // decided afresh.
  type("enby");
  port.accounts["Quenby"] = 1;
  step(40);
  EXPECT_FALSE(guest_mode());
  EXPECT_EQ(last_perform(WindowKind::login, "login.password"), slot::on_unspecial);
}

TEST_F(LoginWindow, ASubmissionWaitsForTheAnswerAndGoesOutOnce) {
  open_login();
  type("Marlow");
  // The mode is not known yet, so this click sends nothing but does take the guard.
  click(WindowKind::login, "login.login");
  EXPECT_TRUE(port.logins.empty()) << "the name's answer is still out";
  EXPECT_TRUE(windows.logging_in());
  port.accounts["Marlow"] = 0;
  step(40);
  EXPECT_FALSE(windows.logging_in()) << "the mode decision frees the guard";
  set_text(WindowKind::login, "login.password", "ignored");
  // The first click sends the login and takes the guard, which stops the second.
  click(WindowKind::login, "login.login");
  click(WindowKind::login, "login.login");
  ASSERT_EQ(port.logins.size(), 1u);
  EXPECT_EQ(port.logins[0], (std::pair<std::string, std::string>{"Marlow", ""}))
      << "a guest login goes out with the name alone";

  // An error result frees the guard, so the next submission can go out. The name has an account by
  // then, and this time the password is sent with it.
  windows.login_result(3);
  port.accounts["Marlow"] = 1;
  screen.input.enter = {true, true, false};
  step();
  ASSERT_EQ(port.logins.size(), 2u) << "Enter in the focused box submits";
  EXPECT_EQ(port.logins[1], (std::pair<std::string, std::string>{"Marlow", "ignored"}));
}

TEST_F(LoginWindow, ErrorsShowTheirTextSelectTheirBoxAndShake) {
  open_login();
  set_text(WindowKind::login, "login.username", "Quenby");
  set_text(WindowKind::login, "login.password", "pw");
  struct Case {
    int code;
    const char* box;
  };
  for (const Case c : {Case{3, "login.password"}, Case{1, "login.password"},
                       Case{5, "login.username"}, Case{24, "login.username"}}) {
    // The focus is cleared so that the check below proves that the result itself selected the box,
    // and not the case before it.
    windows.engine().set_focused(layout::ElementId{});
    windows.login_result(c.code);
    EXPECT_EQ(text_of(WindowKind::login, "login.error"), "login error " + std::to_string(c.code));
    EXPECT_EQ(windows.engine().focused(), find(WindowKind::login, c.box)) << c.code;
    EXPECT_EQ(last_perform(WindowKind::login, "login.error"), slot::on_error);
    step(70);
  }
  const layout::ElementId box = find(WindowKind::login, "window");
  const double rest = store().num(box, slot::x1);
  windows.login_result(3);
  double furthest = 0;
  // The shake swings about the resting place, so the greatest distance over its whole run is
  // taken; a single step could catch the window while it crosses the middle.
  for (int i = 0; i < 60; ++i) {
    step();
    furthest = std::max(furthest, std::abs(store().num(box, slot::x1) - rest));
  }
  EXPECT_GT(furthest, 1) << "the window shakes";
  step(10);
  EXPECT_NEAR(store().num(box, slot::x1), rest, 0.5) << "and ends where it started";

  type("x");
  EXPECT_EQ(last_perform(WindowKind::login, "login.error"), slot::on_unerror)
      << "a text change clears the error";
}

TEST_F(LoginWindow, TheOpenerLearnsTheOutcomeWhenTheCloseAnimationEnds) {
  open_login();
  port.is_logged_in = true;
  windows.login_result(0);
  // The window is still open and sliding out here, so the opener must not have heard anything yet.
  EXPECT_TRUE(notified.empty());
  EXPECT_TRUE(windows.open(WindowKind::login));
  step(40);
  EXPECT_EQ(notified, std::vector<int>{kLoginWindowDone});
  EXPECT_FALSE(windows.open(WindowKind::login));

  port.is_logged_in = false;
  open_login();
  click(WindowKind::login, "login.close");
  step(40);
  EXPECT_EQ(notified, (std::vector<int>{kLoginWindowDone, kLoginWindowCancelled}));

  open_login();
  // An opener that is gone gets no event, so the count stays at 2, but the window closes all the
  // same.
  opener_alive = false;
  click(WindowKind::login, "login.close");
  step(40);
  EXPECT_EQ(notified.size(), 2u);
  EXPECT_FALSE(windows.open(WindowKind::login));
}

TEST_F(LoginWindow, GuestsForbiddenNeedAnAccount) {
  // A value of the wrong type is reported; the number 0 then forbids guests.
  windows.orv_show_set_allowguest(Value("no"));
  EXPECT_EQ(port.errors.back(), "orv_show_set_allowguest expects the first parameter to be a real");
  windows.orv_show_set_allowguest(Value(0.0));
  open_login();
  port.accounts["Odo"] = 0;
  type("Odo");
  step(40);
  // The answer 0 would normally choose guest mode. With guests forbidden the window stays in
  // account mode, and the click shows its own message and selects the password box without sending
  // a login.
  EXPECT_FALSE(guest_mode());
  click(WindowKind::login, "login.login");
  EXPECT_TRUE(port.logins.empty());
  EXPECT_EQ(text_of(WindowKind::login, "login.error"), "You must login with an account.");
  EXPECT_EQ(windows.engine().focused(), find(WindowKind::login, "login.password"));
  EXPECT_TRUE(windows.logging_in());
}

TEST_F(LoginWindow, ALostConnectionFreesTheGuardWithTheCannotConnectText) {
  open_login();
  port.accounts["Quenby"] = 1;
  set_text(WindowKind::login, "login.username", "Quenby");
  click(WindowKind::login, "login.login");
  ASSERT_TRUE(windows.logging_in());
  // The first login is already out and will get no result, so the lost connection has to free the
  // guard. Without that, the click after reconnecting would send nothing.
  port.is_connected = false;
  step();
  EXPECT_FALSE(windows.logging_in());
  EXPECT_EQ(text_of(WindowKind::login, "login.error"), "Could not connect to server");
  port.is_connected = true;
  step();
  click(WindowKind::login, "login.login");
  EXPECT_EQ(port.logins.size(), 2u);
}

// This document has both text boxes but no error label. The missing label costs only the message:
// the password box is still selected, whether or not the report is hidden.
TEST_F(LoginWindow, AMissingErrorLabelIsReportedAndTheRestStillHappens) {
  windows.orv_show_replace(
      index_of(WindowKind::login),
      "<constants></constants><styles>a: { width: max; }</styles><layout><canvas open[a] "
      "close[a]><textbox name[login.username] /><textbox name[login.password] /></canvas>"
      "</layout>");
  open_login();
  // The box follows the client's switch for hiding errors.
  for (bool hidden : {false, true}) {
    port.errors.clear();
    port.hide_errors = hidden;
    windows.login_result(3);
    EXPECT_EQ(port.errors, hidden ? std::vector<std::string>{}
                                  : std::vector<std::string>{"Could not find login.error element"});
    EXPECT_EQ(windows.engine().focused(), find(WindowKind::login, "login.password"));
  }
}

}  // namespace
}  // namespace cf::windows::test
