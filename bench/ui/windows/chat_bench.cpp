// One frame of the chat box through the platform's text measuring and drawing: a box of short
// lines, and a box whose newest line has the greatest length a chat message can carry.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets.h"
#include "platform/dialogs.h"
#include "platform/draw.h"
#include "platform/headless/null_render_device.h"
#include "ui/windows/chat.h"

namespace {

using namespace cf;
using namespace cf::windows;

// Answers the chat with constants, so no service, clock or script adds to the measured time. Time
// stands still at 0, the player is always logged in and connected, and both script ids are -1
// while script_exists denies every id.
class BenchPort final : public ServicePort {
 public:
  std::int64_t millis() const override { return 0; }
  int frame_rate() const override { return 30; }
  void debug(std::string_view) override {}
  void error(std::string_view) override {}
  void error_always(std::string_view) override {}
  // Must not return, so it throws: a chat that reports a fatal error ends the run instead of
  // yielding a figure.
  [[noreturn]] void fatal(std::string_view t) override { throw FatalGameError(std::string(t)); }
  void verify() override {}
  int chat_verify_script() const override { return -1; }
  int chat_draw_script() const override { return -1; }
  bool script_exists(int) const override { return false; }
  Value run_script(int, const std::vector<Value>&) override { return {}; }
  void login_set_username(std::string) override {}
  void login_set_password(std::string) override {}
  void login_execute_for_window() override {}
  int has_account(const std::string&) override { return 0; }
  std::string login_error_text(int) const override { return ""; }
  void register_account(std::string_view, std::string_view, std::string_view,
                        std::string_view) override {}
  std::string register_error_text(int) const override { return ""; }
  bool logged_in() const override { return true; }
  bool connected() const override { return true; }
  std::string self_name() const override { return "Quenby"; }
  std::int64_t self_player_id() const override { return 1; }
  void send_chat(std::string_view, std::uint32_t) override {}
  void send_chat_mode(bool) override {}
};

// Hands text measuring and drawing on to the Draw it is given, so their cost is part of the frame,
// while its input stays idle. It keeps only a reference: the Draw must outlive it.
class DrawScreen final : public Screen {
 public:
  explicit DrawScreen(Draw& d) : d_(d) {}
  Vec2 room_size() const override { return {1280, 720}; }
  Rect view(int) const override { return {0, 0, 1280, 720}; }
  int drawing_view() const override { return 0; }
  layout::FrameInput frame_input() override { return {}; }
  std::string& typed_text() override { return typed_; }
  bool key_pressed(int) const override { return false; }
  void set_font(FontId f) override { d_.set_font(f); }
  void set_colour(Colour c) override { d_.set_colour(c); }
  void set_alpha(double a) override { d_.set_alpha(a); }
  void rectangle(double x1, double y1, double x2, double y2, bool o) override {
    d_.rectangle(x1, y1, x2, y2, o);
  }
  // The same -1 and w go to text_height, so the height is measured with the settings the text is
  // drawn with. ys has no counterpart there: the measured height leaves it out.
  void text(double x, double y, std::string_view s, double w, double ys) override {
    d_.text_ext_transformed(x, y, s, -1, w, 1, ys, 0);
  }
  double text_height(std::string_view s, double w) override {
    return d_.string_height_ext(s, -1, w);
  }
  void text_centred(double x, double y, std::string_view s) override { d_.text(x, y, s); }
  double text_width(std::string_view s) override { return d_.string_width(s); }

 private:
  Draw& d_;
  std::string typed_;
};

// Everything up to the loop is untimed setup. Each object is built on those before it, so the
// declaration order must stay.
void chat_frame(benchmark::State& state, const std::string& newest) {
  NullRenderDevice device;
  Assets assets(CF_ASSET_ROOT);
  Draw draw(device, assets);
  BenchPort port;
  DrawScreen screen(draw);
  Chat chat(port, screen);
  chat.orv_chat_toggle(Value(1.0));
  chat.orv_chat_bind_pos(Value(0.0), Value(280.0), Value(320.0), Value(400.0));
  for (int i = 0; i < 20; ++i)
    chat.append_received({0, "line " + std::to_string(i) + " of the match", 0, 5, "Marlow"});
  // Appended after the 20 short lines, which makes it the newest.
  chat.append_received({0, newest, 0, 5, "Marlow"});
  // No message arrives between iterations, so work done only once for a new line would be spread
  // over all of them.
  for (auto _ : state)
    chat.orv_chat_draw();
}

// The baseline: the other two cases differ from it only in the newest line.
void BM_ChatFrameShortLines(benchmark::State& state) {
  chat_frame(state, "gg");
}
BENCHMARK(BM_ChatFrameShortLines);

void BM_ChatFrameGreatestLine(benchmark::State& state) {
  // One unbroken word of 65535 characters, with no space to wrap at.
  chat_frame(state, std::string(65535, 'w'));
}
BENCHMARK(BM_ChatFrameGreatestLine);

void BM_ChatFrameGreatestLineOfWords(benchmark::State& state) {
  std::string words;
  // Each pass adds 5 characters, so the loop ends at exactly 65530, which is 13106 words. A bound
  // above 65535 would overshoot to 65540, past the greatest length.
  while (words.size() < 65530)
    words += "word ";
  chat_frame(state, words);
}
BENCHMARK(BM_ChatFrameGreatestLineOfWords);

}  // namespace

BENCHMARK_MAIN();
