#pragma once
// The windows over a recording service, a scripted screen and the layout tests' canvas, at 60
// steps a second in a 1024 x 768 room.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "layout/test_canvas.h"
#include "platform/dialogs.h"
#include "ui/windows/service_windows.h"

namespace cf::windows::test {

struct SentChat {
  std::string text;
  std::uint32_t colour;
};

class FakePort final : public ServicePort {
 public:
  std::int64_t millis() const override { return now; }
  int frame_rate() const override { return 60; }
  void debug(std::string_view line) override { log.emplace_back(line); }
  void error(std::string_view text) override {
    if (!hide_errors) errors.emplace_back(text);
  }
  void error_always(std::string_view text) override { errors.emplace_back(text); }
  [[noreturn]] void fatal(std::string_view text) override {
    throw FatalGameError(std::string(text));
  }
  void verify() override {}
  int chat_verify_script() const override { return verify_script; }
  int chat_draw_script() const override { return draw_script; }
  bool script_exists(int script) const override { return script == 42 || script == 43; }
  Value run_script(int script, const std::vector<Value>& args) override {
    script_calls.push_back({script, args});
    return script_result;
  }
  void login_set_username(std::string name) override { username = std::move(name); }
  void login_set_password(std::string p) override { password = std::move(p); }
  void login_execute_for_window() override {
    logins.push_back({username, password});
    username.clear();
    password.clear();
  }
  int has_account(const std::string& name) override {
    if (name.empty()) return 0;
    auto it = accounts.find(name);
    if (it == accounts.end()) {
      asked.push_back(name);
      accounts[name] = -1;
      return -1;
    }
    return it->second;
  }
  std::string login_error_text(int code) const override {
    return code == 13 ? "Could not connect to server" : "login error " + std::to_string(code);
  }
  void register_account(std::string_view n, std::string_view p, std::string_view p2,
                        std::string_view m) override {
    registrations.push_back({std::string(n), std::string(p), std::string(p2), std::string(m)});
  }
  std::string register_error_text(int code) const override {
    return "register error " + std::to_string(code);
  }
  bool logged_in() const override { return is_logged_in; }
  bool connected() const override { return is_connected; }
  std::string self_name() const override { return "Quenby"; }
  std::int64_t self_player_id() const override { return 77; }
  void send_chat(std::string_view text, std::uint32_t colour) override {
    chats.push_back({std::string(text), colour});
  }
  void send_chat_mode(bool team_only) override { modes.push_back(team_only); }

  std::int64_t now = 0;
  std::vector<std::string> log, errors;
  bool hide_errors = false;  // the client's switch: `error` shows nothing, `error_always` does
  int verify_script = -1, draw_script = -1;
  Value script_result = 1.0;
  std::vector<std::pair<int, std::vector<Value>>> script_calls;
  std::string username, password;
  std::vector<std::pair<std::string, std::string>> logins;
  std::map<std::string, int> accounts;
  std::vector<std::string> asked;
  std::vector<std::vector<std::string>> registrations;
  bool is_logged_in = false, is_connected = true;
  std::vector<SentChat> chats;
  std::vector<bool> modes;
};

struct ScreenText {
  double x, y;
  std::string text;
  double width, yscale;
  double alpha;
};

class FakeScreen final : public Screen {
 public:
  Vec2 room_size() const override { return room; }
  Rect view(int v) const override { return views[static_cast<std::size_t>(v)]; }
  int drawing_view() const override { return view_drawn; }
  layout::FrameInput frame_input() override {
    layout::FrameInput in = input;
    in.typed = &typed;
    return in;
  }
  std::string& typed_text() override { return typed; }
  bool key_pressed(int key) const override { return pressed.count(key) > 0; }
  void set_font(FontId) override {}
  void set_colour(Colour) override {}
  void set_alpha(double a) override { alpha = a; }
  void rectangle(double x1, double y1, double x2, double y2, bool outline) override {
    rects.push_back({x1, y1, x2, y2, outline});
  }
  void text(double x, double y, std::string_view s, double width, double yscale) override {
    texts.push_back({x, y, std::string(s), width, yscale, alpha});
  }
  // 20 pixels a line; "#" breaks a line, "\#" does not; no wrapping.
  double text_height(std::string_view s, double) override {
    measured.emplace_back(s);
    int lines = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '#')
        ++i;
      else if (s[i] == '#')
        ++lines;
    }
    return 20.0 * lines;
  }
  void text_centred(double x, double y, std::string_view s) override {
    texts.push_back({x, y, std::string(s), -1, 1, alpha});
  }
  double text_width(std::string_view s) override { return 10.0 * static_cast<double>(s.size()); }

  struct DrawnRect {
    double x1, y1, x2, y2;
    bool outline;
  };
  Vec2 room{1024, 768};
  std::array<Rect, 8> views{};
  int view_drawn = 0;
  layout::FrameInput input;
  std::string typed;
  std::set<int> pressed;
  double alpha = 1;
  std::vector<DrawnRect> rects;
  std::vector<ScreenText> texts;
  std::vector<std::string> measured;
};

class FakeLists final : public ListSource {
 public:
  struct Entry {
    std::string id, text;
    double value = 0;
    bool flag = false;
  };
  std::map<int, std::pair<std::string, std::vector<Entry>>> highscores;
  std::vector<Entry> achievements, statistics, friends;

  const Entry* by_id(const std::vector<Entry>& list, const std::string& id) const {
    for (const Entry& e : list)
      if (e.id == id) return &e;
    return nullptr;
  }
  bool highscore_list_exists(int l) const override { return highscores.count(l) > 0; }
  std::string highscore_list_title(int l) const override { return highscores.at(l).first; }
  int highscore_count(int l) const override {
    return static_cast<int>(highscores.at(l).second.size());
  }
  std::string highscore_name(int l, int i) const override {
    return highscores.at(l).second.at(static_cast<std::size_t>(i)).text;
  }
  double highscore_score(int l, int i) const override {
    return highscores.at(l).second.at(static_cast<std::size_t>(i)).value;
  }
  int achievement_count() const override { return static_cast<int>(achievements.size()); }
  std::string achievement_find(int i) const override {
    return achievements.at(static_cast<std::size_t>(i)).id;
  }
  std::string achievement_description(const std::string& s) const override {
    return by_id(achievements, s)->text;
  }
  bool achievement_isreached(const std::string& s) const override {
    return by_id(achievements, s)->flag;
  }
  int statistic_count() const override { return static_cast<int>(statistics.size()); }
  std::string statistic_find(int i) const override {
    return statistics.at(static_cast<std::size_t>(i)).id;
  }
  std::string statistic_description(const std::string& s) const override {
    return by_id(statistics, s)->text;
  }
  double statistic_get(const std::string& s) const override { return by_id(statistics, s)->value; }
  int friend_count() const override { return static_cast<int>(friends.size()); }
  std::int64_t friend_get(int i) const override {
    return std::stoll(friends.at(static_cast<std::size_t>(i)).id);
  }
  std::string friend_name(std::int64_t id) const override {
    return by_id(friends, std::to_string(id))->text;
  }
  bool friend_isonline(std::int64_t id) const override {
    return by_id(friends, std::to_string(id))->flag;
  }
};

class FakeUpdates final : public UpdateOperations {
 public:
  int check() override { return available; }
  void start() override { ++starts; }
  double progress() override { return done; }
  void apply() override { ++applies; }
  int available = 1, starts = 0, applies = 0;
  double done = 0;
};

class WindowsTest : public ::testing::Test {
 protected:
  WindowsTest() { windows.start_layout_engine(); }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      windows.step();
      port.now += 1000 / 60;
      screen.input.left_button = {};
      screen.input.any_button_pressed = false;
      screen.input.any_button_held = false;
      screen.input.enter = {};
      screen.input.tab = {};
    }
  }
  layout::ElementId find(WindowKind k, const char* name) {
    return windows.engine().find(windows.root(k), name);
  }
  const layout::ElementStore& store() { return windows.engine().store(); }
  std::string text_of(WindowKind k, const char* name) {
    return store().text(find(k, name), layout::slot::text);
  }
  void set_text(WindowKind k, const char* name, const std::string& text) {
    windows.engine().store().set(find(k, name), layout::slot::text, Value(text));
  }
  // A left press over the element's centre in the next step.
  void click(WindowKind k, const char* name) {
    const layout::ElementId e = find(k, name);
    ASSERT_TRUE(e.valid()) << name;
    const double x = (store().num(e, layout::slot::x1) + store().num(e, layout::slot::x2)) / 2;
    const double y = (store().num(e, layout::slot::y1) + store().num(e, layout::slot::y2)) / 2;
    screen.input.mouse = {x, y};
    step();  // the hover first, as a real pointer gives it
    screen.input.left_button = {true, true, false};
    screen.input.any_button_pressed = screen.input.any_button_held = true;
    step();
    screen.input.mouse = {-100, -100};
  }
  double last_perform(WindowKind k, const char* name) {
    return store().num(find(k, name), layout::slot::last_perform);
  }

  FakePort port;
  FakeScreen screen;
  layout::test::TestCanvas canvas;
  FakeLists lists;
  FakeUpdates updates;
  ServiceWindows windows{WindowsPorts{port, screen, canvas, lists, updates}};
};

}  // namespace cf::windows::test
