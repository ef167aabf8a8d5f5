#include "windows_fixture.h"

namespace cf::windows::test {
namespace {

namespace slot = layout::slot;

class RegisterWindow : public WindowsTest {
 protected:
  void fill(const char* name, const char* password) {
    set_text(WindowKind::reg, "register.username", name);
    set_text(WindowKind::reg, "register.mail", "m@example.org");
    set_text(WindowKind::reg, "register.password", password);
    set_text(WindowKind::reg, "register.password-again", password);
  }
};

TEST_F(RegisterWindow, FromTheLoginWindowASuccessWaitsForTheNamesAnswerThenLogsInWithThePassword) {
  windows.orv_show_login({});
  step(40);
  click(WindowKind::login, "login.register");
  EXPECT_EQ(last_perform(WindowKind::login, "window"), slot::on_extrawindow);
  EXPECT_TRUE(windows.open(WindowKind::reg));
  EXPECT_FALSE(windows.engine().focused().valid());
  step(40);
  fill("Neve", "secret1");
  click(WindowKind::reg, "register.register");
  click(WindowKind::reg, "register.register");
  ASSERT_EQ(port.registrations.size(), 1u);
  EXPECT_EQ(port.registrations[0],
            (std::vector<std::string>{"Neve", "secret1", "secret1", "m@example.org"}));

  screen.typed = "stray";
  windows.register_result(1);
  EXPECT_EQ(last_perform(WindowKind::login, "window"), slot::on_unextrawindow);
  EXPECT_EQ(text_of(WindowKind::login, "login.username"), "Neve");
  EXPECT_TRUE(port.logins.empty()) << "the new name's answer is still out";
  EXPECT_EQ(port.asked, std::vector<std::string>{"Neve"});
  EXPECT_EQ(screen.typed, "");
  EXPECT_TRUE(windows.register_from_login());
  port.accounts["Neve"] = 1;
  step(40);
  EXPECT_FALSE(windows.open(WindowKind::reg));
  EXPECT_EQ(last_perform(WindowKind::login, "login.password"), slot::on_unspecial);
  EXPECT_TRUE(port.logins.empty()) << "the answer frees the guard and sends nothing";
  click(WindowKind::login, "login.login");
  ASSERT_EQ(port.logins.size(), 1u);
  EXPECT_EQ(port.logins[0], (std::pair<std::string, std::string>{"Neve", "secret1"}));
}

TEST_F(RegisterWindow, OpenedAloneASuccessShowsTheToast) {
  windows.orv_show_set_constant("txt_registration_complete", Value("Done!"));
  windows.orv_show_register();
  step(40);
  EXPECT_EQ(windows.engine().focused(), find(WindowKind::reg, "register.username"));
  fill("Neve", "secret1");
  screen.input.enter = {true, true, false};
  step();
  EXPECT_EQ(windows.engine().focused(), find(WindowKind::reg, "register.mail"))
      << "Enter goes down the boxes";
  EXPECT_TRUE(port.registrations.empty());
  windows.engine().set_focused(find(WindowKind::reg, "register.password-again"));
  step();
  screen.input.enter = {true, true, false};
  step();
  ASSERT_EQ(port.registrations.size(), 1u) << "and submits from the last";
  windows.register_result(1);
  EXPECT_TRUE(port.logins.empty());
  EXPECT_EQ(text_of(WindowKind::message, "message.title"), "Done!");
}

TEST_F(RegisterWindow, FailuresShowTheirTextAndSelectTheirBox) {
  windows.orv_show_register();
  step(40);
  struct Case {
    int code;
    const char* box;
  };
  for (const Case c : {Case{2, "register.password-again"}, Case{3, "register.mail"},
                       Case{5, "register.mail"}, Case{6, "register.username"},
                       Case{7, "register.password"}, Case{8, nullptr}, Case{99, nullptr}}) {
    const layout::ElementId before = find(WindowKind::reg, "register.mail");
    windows.engine().set_focused(before);
    click(WindowKind::reg, "register.register");
    windows.register_result(c.code);
    EXPECT_FALSE(windows.registering());
    EXPECT_EQ(text_of(WindowKind::reg, "register.error"),
              "register error " + std::to_string(c.code));
    EXPECT_EQ(windows.engine().focused(), c.box ? find(WindowKind::reg, c.box) : before) << c.code;
    step(70);
  }
}

TEST_F(RegisterWindow, ItsCloseArrowBringsTheLoginWindowBack) {
  windows.orv_show_login({});
  step(40);
  click(WindowKind::login, "login.register");
  step(40);
  click(WindowKind::reg, "register.close");
  EXPECT_FALSE(windows.register_from_login());
  EXPECT_EQ(last_perform(WindowKind::login, "window"), slot::on_unextrawindow);
  step(40);
  EXPECT_FALSE(windows.open(WindowKind::reg));
  EXPECT_TRUE(windows.open(WindowKind::login));
}

TEST_F(RegisterWindow, AFailureWithoutAnErrorLabelIsFatal) {
  windows.orv_show_replace(index_of(WindowKind::reg),
                           "<constants></constants><styles>a: { width: max; }</styles><layout>"
                           "<canvas open[a] close[a]></canvas></layout>");
  windows.orv_show_register();
  EXPECT_THROW(windows.register_result(4), FatalGameError);
}

}  // namespace
}  // namespace cf::windows::test
