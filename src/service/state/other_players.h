#pragma once
// One record per other logged-in player, made and removed by the service's presence message and
// filled by the player-variable and position messages; in simple mode one instance of the
// game's other-player kind per record, which the client creates, moves, dresses and destroys.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/ids.h"
#include "platform/base/value.h"
#include "service/core/actions.h"
#include "service/core/callbacks.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/host.h"
#include "service/core/message_table.h"
#include "service/core/notices.h"
#include "service/core/options.h"
#include "service/state/scene.h"
#include "service/state/smoothing.h"

namespace cf::service {

struct OtherPlayer {
  PlayerId id;
  std::string name;  // as the presence message gave it
  int admin_rights = 0;
  bool image_index_arrived = false;
  Smoothing motion;
  // Each player variable received; "name" starts as the presence name. The shown position and
  // motion ("x", "y", "speed", "direction") are the smoothing's.
  std::unordered_map<std::string, Value> vars;
};

struct OtherPlayersDeps {
  Host& host;
  Connection& connection;
  Errors& errors;
  ActionQueue& actions;
  Callbacks& callbacks;
  Notices& notices;
  const ClientOptions& options;
  Scene& scene;
  const KindId& other_object;
};

class OtherPlayers final {
 public:
  explicit OtherPlayers(OtherPlayersDeps deps) : d_(deps) {}
  void register_handlers(MessageTable& messages);
  void register_actions(ActionQueue& actions);

  int orv_other_count() const { return static_cast<int>(order_.size()); }
  PlayerId orv_other_find(int i) const;
  PlayerId orv_other_find_by_name(const std::string& name) const;
  bool orv_other_exists(PlayerId id, const std::string& name) const;
  double orv_other_get_real(PlayerId id, const std::string& name) const;
  std::string orv_other_get_string(PlayerId id, const std::string& name) const;
  bool orv_other_isreal(PlayerId id, const std::string& name) const;
  Value orv_other_get(PlayerId id, const std::string& name) const;
  bool orv_other_has_changed(PlayerId) const { return false; }
  int orv_other_admin_rights(PlayerId id) const;
  bool index_changed(PlayerId id);

  const OtherPlayer* record(PlayerId id) const;
  const std::vector<PlayerId>& order() const { return order_; }

  // Every step, logged in or not.
  void smooth();
  // Simple mode, last in the frame.
  void update_instances(RoomId room);
  // A chat line over the sender's instance.
  void show_chat(PlayerId id, const std::string& text, std::uint32_t colour);
  void forget();

 private:
  OtherPlayer* find(PlayerId id);
  std::optional<Value> variable(PlayerId id, const std::string& name) const;
  void on_presence(wire::Reader& r);
  void on_variable(wire::Reader& r);
  void on_position(std::uint8_t id, wire::Reader& r);
  void on_4d(wire::Reader& r);
  void on_admin_rights(wire::Reader& r);
  void arrive(const ActionRecord& r, bool notice);
  void leave(const ActionRecord& r, bool notice);
  SmoothingClock clock() const;

  OtherPlayersDeps d_;
  std::unordered_map<PlayerId, OtherPlayer> players_;
  std::vector<PlayerId> order_;
};

}  // namespace cf::service
