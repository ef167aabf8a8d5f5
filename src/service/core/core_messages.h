#pragma once
// The messages with which the service steers the client as a whole (identity, errors, pings,
// time, room and sound commands, the kick, slot definitions), and the actions that touch the
// game without any feature's records.
#include <cstdint>

#include "service/core/actions.h"
#include "service/core/callbacks.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/host.h"
#include "service/core/identity.h"
#include "service/core/login.h"
#include "service/core/message_table.h"
#include "service/core/notices.h"

namespace cf::service {

// The largest downloaded resource file that replaces a sprite or a sound: far above any sprite
// strip or sound the game ships, so that a file sent to fill the memory is never read.
inline constexpr std::uintmax_t kMaxResourceFileBytes = 16u << 20;

struct CoreMessageDeps {
  Host& host;
  Errors& errors;
  Connection& connection;
  ActionQueue& actions;
  Callbacks& callbacks;
  Notices& notices;
  Identity& identity;
  Login& login;
};

class CoreMessages final {
 public:
  explicit CoreMessages(CoreMessageDeps deps) : d_(deps) {}
  void register_handlers(MessageTable& messages);
  void register_actions(ActionQueue& actions);

 private:
  void on_ping(wire::Reader& r, int extra_ms);
  void on_sound_command(wire::Reader& r);
  void on_kicked(wire::Reader& r);
  void on_server_error(wire::Reader& r);
  void register_slot_definitions(MessageTable& messages);
  void queue_with_value(wire::Reader& r, int type);
  void register_room_actions(ActionQueue& actions);
  void register_callback_actions(ActionQueue& actions);
  void register_resource_action(ActionQueue& actions);

  CoreMessageDeps d_;
};

}  // namespace cf::service
