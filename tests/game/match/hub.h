#pragma once
// Several headless clients of one match in one process, joined by a relay that does what the
// service does for them: players' variables, one-time and extended synchronisation, peer-to-peer
// messages, statistics, logout and the views of the other players.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/match_link.h"
#include "game/common/rooms.h"
#include "game/match/context.h"
#include "game/match/cube/cube.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"

namespace cf::test {

class Hub;

// A fresh folder in the temp directory, removed with its owner.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix);
  ScratchDir(ScratchDir&& other) noexcept : dir_(std::move(other.dir_)) { other.dir_.clear(); }
  ScratchDir& operator=(ScratchDir&&) = delete;
  ~ScratchDir();
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

struct ChatLine {
  std::string text;
  Colour colour;
};

class Client final : public MatchService, public MatchChat {
 public:
  Client(Hub& hub, int index, const std::filesystem::path& assets_root, RoomId room, bool phone);
  ~Client() override;

  // MatchService
  void self_set(std::string_view name, const Value& value) override;
  std::string self_name() const override { return name_; }
  PlayerId self_id() const override { return id_; }
  bool self_is_master() const override { return index_ == 0; }
  Value other_get(PlayerId player, std::string_view name) const override;
  int other_count() const override;
  void instance_sync(Instance& inst, SyncKind kind) override;
  double statistic_get(std::string_view name) const override;
  void statistic_set(std::string_view name, double value) override {
    stats_[std::string(name)] = value;
  }
  void p2p_send(PlayerId to, int message) override;
  void set_p2p_script(ScriptId script) override { p2p_script_ = script; }
  void logout() override { logged_in_ = false; }
  bool connected() const override { return true; }

  // MatchChat
  void chat(std::string_view text, Colour colour) override;
  void chat_toggle(bool shown) override { chat_shown = shown; }
  void chat_set_font(FontId) override {}
  void chat_colors(Colour, Colour, double) override {}
  void chat_bind_pos(double x1, double y1, double, double) override {
    chat_bound = {x1, y1, engine_->draw().view_index()};
  }
  void show_message(std::string_view) override {}
  void show_set_position(double, double, double, double) override {}

  // --- the test's handles ---
  struct Bound {
    double x1 = 0, y1 = 0;
    int view = -2;  // the view being drawn when it was bound, -1 the GUI layer
  };
  Bound chat_bound;  // the chat box's last binding
  Engine& engine() { return *engine_; }
  HeadlessBackend& backend() { return backend_; }
  match::Cube* cube() { return dynamic_cast<match::Cube*>(engine_->first(kinds::cube)); }
  bool logged_in() const { return logged_in_; }
  Value vars_of(std::string_view name) const {
    auto it = vars_.find(name);
    return it == vars_.end() ? Value(0) : it->second;
  }
  bool running() const { return running_; }
  Profile profile;
  std::vector<ChatLine> chat_lines;  // every line of every player, as the chat shows them
  bool chat_shown = false;

  // Input for the next frame: keys, the pointer (in room coordinates) and touches.
  void key_down(Key k);
  void key_up(Key k);
  void mouse_at_room(double x, double y);
  void mouse_button(bool down);
  void touch(int device, bool down, double gx, double gy);
  void touch_move(int device, double gx, double gy);

 private:
  friend class Hub;
  void frame();
  InputEvent& queue(InputEvent::Type t);

  Hub& hub_;
  int index_;
  PlayerId id_;
  std::string name_;
  Assets assets_;
  GameCatalog catalog_;
  HeadlessBackend backend_;
  match::MatchContext ctx_;
  std::unique_ptr<Engine> engine_;
  std::map<std::string, Value, std::less<>> vars_;
  std::map<std::string, double, std::less<>> stats_;
  ScriptId p2p_script_;
  bool logged_in_ = true;
  bool running_ = true;
  std::map<std::int64_t, InstanceHandle> views_;  // by player id
  std::vector<InputEvent> pending_;
  Vec2 mouse_;  // the pointer's last position, in the picture
};

class Hub {
 public:
  // Writes a room map of the given objects (kind, x, y) over a ground strip, or uses room0.
  static ScratchDir arena(const std::string& objects_json);
  static std::filesystem::path shipped_assets();

  Hub(int players, const std::filesystem::path& assets_root, RoomId room = rooms::room0,
      bool phone = false);
  // A hub on an arena of its own, which goes with it.
  Hub(int players, ScratchDir root, RoomId room = rooms::room0, bool phone = false);
  Client& operator[](int i) { return *clients_[static_cast<std::size_t>(i)]; }
  int size() const { return static_cast<int>(clients_.size()); }
  void frames(int n);
  // Runs frames until the condition holds; false when `limit` frames pass first.
  template <class F>
  bool until(F&& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  Client* by_id(PlayerId id);
  // A left click of one client at a point of the room, held for two frames.
  void click_room(int who, double x, double y);

 private:
  friend class Client;
  struct Sync {
    int from;
    KindId kind;
    double x, y, speed, direction;
    bool extended;
    InstanceHandle origin;
  };
  struct P2p {
    int from;
    PlayerId to;
    int message;
  };
  void deliver();
  void update_views();
  std::optional<ScratchDir> arena_;  // outlives the clients that read it
  std::vector<std::unique_ptr<Client>> clients_;
  std::vector<Sync> syncs_;
  std::vector<P2p> p2p_;
  // Built pieces: the copies on every client, which end together.
  std::vector<std::vector<std::pair<int, InstanceHandle>>> extended_;
};

}  // namespace cf::test
