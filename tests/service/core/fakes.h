/*
 * Keeps the engine, the socket and the windows in memory, so a test can drive a client one step at
 * a time and then read back what it did. The client's calls land in public lists on the three
 * fakes, while answers such as rooms, script results and write limits come from fields a test sets
 * beforehand. Nothing moves by itself: the test advances the clock, delivers link events through
 * orv_network and calls orv_step. The fixture's start_connected builds on start, and log_in is
 * used on a client that is already connected.
 */
#pragma once
// A scripted engine, socket and window set for the client, and a fixture that starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "service/client.h"
#include "service/wire/frame.h"
#include "service/wire/writer.h"

namespace cf::service::test {

class FakeHost final : public Host {
 public:
  // Both clocks read one counter, so they cannot drift apart. The division drops what is below a
  // millisecond: 2999 microseconds read as 2.
  std::int64_t millis() const override { return micros_ / 1000; }
  std::int64_t micros() const override { return micros_; }
  int frame_rate() const override { return 30; }
  bool debug_mode() const override { return false; }
  void debug(std::string_view line) override { debug_lines.emplace_back(line); }
  void error_dialog(std::string_view text) override { errors.emplace_back(text); }
  // The text is stored before the throw, so a test can catch the error and still check the
  // message.
  void fatal_dialog(std::string_view text) override {
    fatals.emplace_back(text);
    throw FatalGameError(std::string(text));
  }
  bool script_exists(ScriptId id) const override { return scripts.contains(id.value); }
  // The call is stored before the script runs. An id that was not added makes at() throw
  // std::out_of_range, so add_script has to come first.
  Value run_script(ScriptId id, const std::vector<Value>& args) override {
    calls.push_back({id.value, args});
    return scripts.at(id.value)(args);
  }
  bool kind_persistent(KindId kind) const override { return persistent.contains(kind.value); }
  void make_persistent(KindId kind) override { persistent.insert(kind.value); }
  bool instance_exists(KindId kind) const override { return instances.contains(kind.value); }
  // Instances are a set of kinds, not a count: the position is dropped, a second create of the
  // same kind changes nothing, and one destroy_all removes the kind.
  void create_instance(KindId kind, double, double) override { instances.insert(kind.value); }
  void destroy_all(KindId kind) override { instances.erase(kind.value); }
  RoomId current_room() const override { return RoomId(room); }
  bool room_exists(RoomId r) const override { return rooms.contains(r.value); }
  // Room changes are recorded as text and leave `room` as it was; a test that wants the client to
  // see another room sets that field itself.
  void goto_room(RoomId r) override { room_commands.push_back("goto " + std::to_string(r.value)); }
  void goto_next_room() override { room_commands.emplace_back("next"); }
  void goto_previous_room() override { room_commands.emplace_back("previous"); }
  void restart_room() override { room_commands.emplace_back("restart"); }
  bool sound_exists(SoundId s) const override { return s.value >= 0 && s.value < 10; }
  void play_sound(SoundId s, bool loop) override {
    sound_commands.push_back((loop ? "loop " : "play ") + std::to_string(s.value));
  }
  void stop_sound(SoundId s) override {
    sound_commands.push_back("stop " + std::to_string(s.value));
  }
  void stop_all_sounds() override { sound_commands.emplace_back("stop all"); }
  std::filesystem::path resource_folder() const override { return resources; }
  bool replace_sprite(SpriteId s, const std::filesystem::path& file) override {
    return replace("sprite", s.value, file);
  }
  bool replace_sound(SoundId s, const std::filesystem::path& file) override {
    return replace("sound", s.value, file);
  }
  // Replacements of the sprites and sounds 0 to 9, each with the file's contents.
  bool replace(const char* what, int index, const std::filesystem::path& file) {
    if (index < 0 || index >= 10) return false;
    // A file that cannot be opened reads as an empty text, and the replacement is still recorded
    // and reported as done.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    replaced.push_back(std::string(what) + " " + std::to_string(index) + " " + text);
    return true;
  }

  void advance_ms(std::int64_t ms) { micros_ += ms * 1000; }
  // Registers a script that records its calls and returns `result`.
  void add_script(int id, Value result = Value()) {
    // Adding the same id again replaces the script but keeps the calls recorded so far.
    scripts[id] = [result](const std::vector<Value>&) { return result; };
  }
  std::vector<std::vector<Value>> calls_of(int id) const {
    std::vector<std::vector<Value>> out;
    for (const auto& c : calls) {
      if (c.first == id) out.push_back(c.second);
    }
    return out;
  }
  // Compares whole lines, so a part of a logged line does not match.
  bool logged(std::string_view line) const {
    for (const auto& l : debug_lines) {
      if (l == line) return true;
    }
    return false;
  }

  std::int64_t micros_ = 0;
  int room = 0;
  std::vector<std::string> debug_lines, errors, fatals, room_commands, sound_commands;
  std::map<int, std::function<Value(const std::vector<Value>&)>> scripts;
  std::vector<std::pair<int, std::vector<Value>>> calls;
  // Kind 7 is persistent and has an instance from the start because kController is 7; without
  // that, orv_init in start() would end in a fatal error.
  std::set<int> persistent{7}, instances{7}, rooms{0, 1, 2};
  std::filesystem::path resources;
  std::vector<std::string> replaced;
};

class MemoryLink final : public Link {
 public:
  // Adds a fresh entry to `sent` and rewinds the read position, so bytes of the previous socket
  // that were not taken are no longer returned by take(). The outcome is not reported here: the
  // test delivers connected or failed itself.
  void open(std::string_view host, std::uint16_t port, int) override {
    opens.emplace_back(std::string(host), port);
    sent.emplace_back();
    read_ = 0;
  }
  // An empty result means the write failed, and nothing is recorded then. Otherwise `offered` gets
  // the full view and `sent` the accepted part: with take_at_most at 10 and 25 bytes given, 25 are
  // offered, 10 are sent and 10 is returned. A socket must have been opened, since sent.back()
  // needs an entry.
  std::optional<std::size_t> write(wire::BytesView bytes) override {
    if (fail_writes) return std::nullopt;
    const std::size_t n = take_at_most ? std::min(*take_at_most, bytes.size()) : bytes.size();
    offered.emplace_back(bytes);
    sent.back().append(bytes.substr(0, n));
    return n;
  }
  void close() override { ++closes; }

  // All bytes written to the current socket since the last call.
  wire::Bytes take() {
    wire::Bytes out = sent.empty() ? wire::Bytes() : sent.back().substr(read_);
    read_ = sent.empty() ? 0 : sent.back().size();
    return out;
  }

  std::vector<std::pair<std::string, std::uint16_t>> opens;
  std::vector<wire::Bytes> sent;     // one entry per socket
  std::vector<wire::Bytes> offered;  // one entry per write: the bytes it was given
  bool fail_writes = false;
  // Unset means no limit, which differs from 0: a socket that accepts nothing without failing.
  std::optional<std::size_t> take_at_most;
  int closes = 0;

 private:
  std::size_t read_ = 0;
};

class FakeWindows final : public Windows {
 public:
  void start_layout_engine() override { calls.emplace_back("start"); }
  void set_area(double x1, double y1, double x2, double y2) override {
    calls.push_back("area " + std::to_string(int(x1)) + " " + std::to_string(int(y1)) + " " +
                    std::to_string(int(x2)) + " " + std::to_string(int(y2)));
  }
  void step() override { ++steps; }
  void draw() override { ++draws; }
  void show_message(std::string_view text) override { messages.emplace_back(text); }
  void login_result(int code) override { login_results.push_back(code); }
  void register_result(int status) override { register_results.push_back(status); }
  void append_chat(ChatLine line) override { chat.push_back(std::move(line)); }

  std::vector<std::string> calls, messages;
  std::vector<int> login_results, register_results;
  std::vector<ChatLine> chat;
  int steps = 0, draws = 0;
};

// One frame as the service sends it.
inline wire::Bytes frame(std::uint8_t id, const std::function<void(wire::Writer&)>& fields = {}) {
  // The writer appends straight into `payload`, so the fields must be written before the frame is
  // built. Without a callback the frame carries its id alone.
  wire::Bytes payload;
  wire::Writer w(payload);
  if (fields) fields(w);
  wire::Bytes out;
  wire::append_frame(out, id, payload);
  return out;
}

inline constexpr int kController = 7;

// The client is declared last and is therefore destroyed first, while the fakes it was given still
// exist.
struct ClientFixture : ::testing::Test {
  FakeHost host;
  MemoryLink link;
  FakeWindows windows;
  ServiceSettings settings;
  std::unique_ptr<Client> client;

  // Changes to `settings` are made before this call. A second call replaces the client but keeps
  // the fakes, so their lists still hold what the earlier client did.
  void make_client() {
    client = std::make_unique<Client>(ClientPorts{host, link, windows}, settings);
  }
  void SetUp() override { make_client(); }

  void start() {
    client->orv_init(KindId(kController));
    client->orv_settings(1, 1, KindId(1), KindId(2));
  }
  // Started, the TCP connection up and the service's first data in: connected.
  void start_connected() {
    // The connected event alone is not enough: connected() stays false until data arrives. The
    // step then flushes the start-up messages, and take() drops them so that a test sees just its
    // own bytes.
    start();
    client->orv_network(LinkEvent::connected, {});
    client->orv_network(LinkEvent::data, frame(1));
    client->orv_step();
    link.take();
  }
  void receive(wire::BytesView bytes) { client->orv_network(LinkEvent::data, bytes); }
  void log_in() {
    client->login.orv_login_set_username("cube");
    client->login.orv_login_execute(-1);
    // A first byte of 1 reports success. The reply takes effect in the following step, and the
    // login request itself is dropped by take().
    receive(frame(2, [](wire::Writer& w) { w.u8(1); }));
    client->orv_step();
    link.take();
  }
};

}  // namespace cf::service::test
