// Each built-in window opened on its own, filled with sample data, stepped until its opening
// tweens have ended, drawn through the SDL backend and written to OUT_FOLDER/<window>.bmp.
#include <array>
#include <functional>
#include <iostream>
#include <string>

#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/sdl/sdl_backend.h"
#include "ui/layout/draw_canvas.h"
#include "ui/windows/service_windows.h"

namespace {

using namespace cf;
using namespace cf::windows;

// Stands in for the game behind the windows with fixed answers: calls that would change something
// do nothing, and questions get the same reply on each run. Time is the one moving part, and it
// advances only when main writes frame.
class ShowPort final : public ServicePort {
 public:
  // Time comes from the frame counter, not a clock, so a slow machine gets the same tween
  // positions. Multiplying before dividing keeps the rounding error under a millisecond: frame 149
  // gives 2483, where 149 * (1000 / 60) would give 2384.
  std::int64_t millis() const override { return frame * 1000 / 60; }
  int frame_rate() const override { return 60; }
  void debug(std::string_view) override {}
  void error(std::string_view t) override { std::cerr << t << '\n'; }
  void error_always(std::string_view t) override { std::cerr << t << '\n'; }
  // Must not return, hence the throw. main has no handler, so a fatal error ends the whole run,
  // not just the current picture.
  [[noreturn]] void fatal(std::string_view t) override { throw FatalGameError(std::string(t)); }
  void verify() override {}
  int chat_verify_script() const override { return -1; }
  int chat_draw_script() const override { return -1; }
  bool script_exists(int) const override { return false; }
  Value run_script(int, const std::vector<Value>&) override { return {}; }
  void login_set_username(std::string) override {}
  void login_set_password(std::string) override {}
  void login_execute_for_window() override {}
  // Matches the name that the login shot types, so that field holds a known account.
  int has_account(const std::string& name) override { return name == "Quenby" ? 1 : 0; }
  std::string login_error_text(int) const override { return "Wrong password!"; }
  void register_account(std::string_view, std::string_view, std::string_view,
                        std::string_view) override {}
  std::string register_error_text(int) const override {
    return "Password needs to be at least 6 characters";
  }
  bool logged_in() const override { return false; }
  bool connected() const override { return true; }
  std::string self_name() const override { return "Quenby"; }
  std::int64_t self_player_id() const override { return 7; }
  void send_chat(std::string_view, std::uint32_t) override {}
  void send_chat_mode(bool) override {}
  std::int64_t frame = 0;
};

// Sample rows for the list windows. Each count must equal the length of the arrays indexed below
// it, because operator[] on std::array does no range check.
class SampleLists final : public ListSource {
 public:
  // List 1 is the only one that exists, and the highscore shot has to open that number.
  bool highscore_list_exists(int list) const override { return list == 1; }
  std::string highscore_list_title(int) const override { return "Best cubes"; }
  int highscore_count(int) const override { return 4; }
  // The last two names hold angle brackets, a comma and a leading @, so the list is also drawn
  // with text that isn't a plain word. The array is a temporary, but the returned string is built
  // before it goes away.
  std::string highscore_name(int, int i) const override {
    return std::array{"Quenby", "Marlow", "<b>Odd, name</b>",
                      "@txt_login"}[static_cast<std::size_t>(i)];
  }
  double highscore_score(int, int i) const override {
    return std::array{1200.0, 950.0, 610.5, 40.0}[static_cast<std::size_t>(i)];
  }
  int achievement_count() const override { return 3; }
  // Yields the key that the description and reached lookups take: index 1 gives "b", which is "Ten
  // kills in a match" and the only one not reached.
  std::string achievement_find(int i) const override {
    return std::array{"a", "b", "c"}[static_cast<std::size_t>(i)];
  }
  std::string achievement_description(const std::string& s) const override {
    return s == "a" ? "First drop" : s == "b" ? "Ten kills in a match" : "Outrun the storm";
  }
  bool achievement_isreached(const std::string& s) const override { return s != "b"; }
  int statistic_count() const override { return 3; }
  std::string statistic_find(int i) const override {
    return std::array{"k", "d", "w"}[static_cast<std::size_t>(i)];
  }
  std::string statistic_description(const std::string& s) const override {
    return s == "k" ? "Kills" : s == "d" ? "Deaths" : "Wins";
  }
  // A key other than "k" or "d" falls through to 2.5, the one fractional value among the
  // statistics.
  double statistic_get(const std::string& s) const override {
    return s == "k" ? 42 : s == "d" ? 17 : 2.5;
  }
  int friend_count() const override { return 3; }
  // Ids are the index plus one, and friend_name subtracts it again: index 1 becomes id 2,
  // "Tamsin", the one friend offline. Only ids 1 to 3 are valid there.
  std::int64_t friend_get(int i) const override { return i + 1; }
  std::string friend_name(std::int64_t id) const override {
    return std::array{"Marlow", "Tamsin", "Odo"}[static_cast<std::size_t>(id - 1)];
  }
  bool friend_isonline(std::int64_t id) const override { return id != 2; }
};

// Progress is pinned at 0.6 and start and apply do nothing, so the update window sees the same
// state on each frame.
class ShowUpdates final : public UpdateOperations {
 public:
  int check() override { return 1; }
  void start() override {}
  double progress() override { return 0.6; }
  void apply() override {}
};

// Passes drawing calls on to a Draw it only refers to, so that Draw must outlive it.
class DrawScreen final : public Screen {
 public:
  DrawScreen(Draw& draw, Vec2 room) : draw_(draw), room_(room) {}
  Vec2 room_size() const override { return room_; }
  Rect view(int) const override { return {0, 0, room_.x, room_.y}; }
  int drawing_view() const override { return 0; }
  // The mouse sits at -1, -1, just outside a room that starts at 0, 0, so it points at nothing in
  // the picture. The typed pointer and typed_text() lead to the same string, which lives only as
  // long as this screen.
  layout::FrameInput frame_input() override {
    layout::FrameInput in;
    in.mouse = {-1, -1};
    in.typed = &typed_;
    return in;
  }
  std::string& typed_text() override { return typed_; }
  bool key_pressed(int) const override { return false; }
  void set_font(FontId f) override { draw_.set_font(f); }
  void set_colour(Colour c) override { draw_.set_colour(c); }
  void set_alpha(double a) override { draw_.set_alpha(a); }
  void rectangle(double x1, double y1, double x2, double y2, bool o) override {
    draw_.rectangle(x1, y1, x2, y2, o);
  }
  // Alignment is state kept in draw_, so it is set again before each text. The -1 and w match
  // those in text_height, which keeps wrapping and measuring in step; ys is not part of that
  // measured height.
  void text(double x, double y, std::string_view s, double w, double ys) override {
    draw_.set_halign(HAlign::Left);
    draw_.set_valign(VAlign::Top);
    draw_.text_ext_transformed(x, y, s, -1, w, 1, ys, 0);
  }
  double text_height(std::string_view s, double w) override {
    return draw_.string_height_ext(s, -1, w);
  }
  void text_centred(double x, double y, std::string_view s) override { draw_.text(x, y, s); }
  double text_width(std::string_view s) override { return draw_.string_width(s); }

 private:
  Draw& draw_;
  Vec2 room_;
  std::string typed_;
};

// One picture: file is the name without folder or extension, and open runs once, before the first
// frame.
struct Shot {
  const char* file;
  std::function<void(ServiceWindows&)> open;
};

// Writes straight into the element's text slot, with no key input involved. The callers show the
// window first and then look up its elements by name under that window's root.
void type_into(ServiceWindows& w, WindowKind k, const char* name, const char* text) {
  const layout::ElementId e = w.engine().find(w.root(k), name);
  w.engine().store().set(e, layout::slot::text, Value(text));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: windows_shot OUT_FOLDER\n";
    return 2;
  }
  const std::string out = argv[1];
  // The order of these objects matters: draw is built on the backend's renderer and the assets,
  // and canvas on draw, so destruction in reverse takes down the users first.
  SdlBackend backend("Cubefall windows", false);
  Assets assets(CF_ASSET_ROOT);
  Draw draw(backend.render(), assets);
  layout::DrawCanvas canvas(draw, assets);
  const Vec2 room{kPictureWidth, kPictureHeight};
  const Shot shots[] = {
      {"window-login",
       [](ServiceWindows& w) {
         w.orv_show_login({});
         type_into(w, WindowKind::login, "login.username", "Quenby");
         type_into(w, WindowKind::login, "login.password", "hunter2");
         w.login_result(3);
       }},
      {"window-register",
       [](ServiceWindows& w) {
         // Both password fields get the same three characters, which fits the port's message about
         // at least 6. The port ignores the code it is asked about, so the 7 does not select that
         // text.
         w.orv_show_register();
         type_into(w, WindowKind::reg, "register.username", "Marlow");
         type_into(w, WindowKind::reg, "register.mail", "marlow@example.org");
         type_into(w, WindowKind::reg, "register.password", "abc");
         type_into(w, WindowKind::reg, "register.password-again", "abc");
         w.register_result(7);
       }},
      {"window-keyboard", [](ServiceWindows& w) { w.orv_show_keyboard(); }},
      {"window-message", [](ServiceWindows& w) { w.show_message("Marlow logged in"); }},
      {"window-highscore", [](ServiceWindows& w) { w.orv_show_highscore(1); }},
      {"window-achievements", [](ServiceWindows& w) { w.orv_show_achievements(); }},
      {"window-statistics", [](ServiceWindows& w) { w.orv_show_statistics(); }},
      {"window-friends", [](ServiceWindows& w) { w.orv_show_friends(); }},
      {"window-update", [](ServiceWindows& w) { w.orv_show_update(); }},
  };
  // Port, screen, lists and windows are new for each shot, so no typed text or open window carries
  // over. Only the backend, assets, draw and canvas are shared.
  for (const Shot& shot : shots) {
    ShowPort port;
    DrawScreen screen(draw, room);
    SampleLists lists;
    ShowUpdates updates;
    // Declared after the objects it is given, so it is destroyed before them.
    ServiceWindows windows(WindowsPorts{port, screen, canvas, lists, updates});
    windows.start_layout_engine();
    shot.open(windows);
    // 150 frames are 2.5 seconds of port time, which has to be longer than the slowest opening
    // tween. Raise it if a tween gets longer, or the picture will catch it halfway.
    for (int frame = 0; frame < 150; ++frame) {
      // Set before step() so that the windows read this frame's time.
      port.frame = frame;
      backend.poll_events();
      windows.step();
      backend.render().set_target(std::nullopt);
      // Clearing before each draw removes the previous frame, and on frame 0 the previous shot,
      // which would otherwise show around the window.
      backend.render().clear(Colour(0x705030), 1);
      windows.draw();
      backend.render().present();
    }
    const std::string file = out + "/" + shot.file + ".bmp";
    // The first failed write stops the run with status 1; pictures already written stay, and later
    // shots are not made. A wrong argument count gives 2 instead.
    if (!backend.save_screenshot(file)) {
      std::cerr << "cannot write " << file << '\n';
      return 1;
    }
  }
  return 0;
}
