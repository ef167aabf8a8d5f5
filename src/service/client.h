#pragma once
// The service client: one object per game that owns the connection, the dispatch, the actions,
// the callbacks, the login and (registered through `hooks`, `messages`, `actions` and
// `logout_hooks`) the state features; and one fixed order for its work of a frame.
#include <cstdint>

#include "platform/base/ids.h"
#include "platform/base/value.h"
#include "service/core/actions.h"
#include "service/core/callbacks.h"
#include "service/core/chat_lines.h"
#include "service/core/connection.h"
#include "service/core/core_messages.h"
#include "service/core/errors.h"
#include "service/core/host.h"
#include "service/core/identity.h"
#include "service/core/link.h"
#include "service/core/login.h"
#include "service/core/logout_hooks.h"
#include "service/core/message_table.h"
#include "service/core/notices.h"
#include "service/core/options.h"
#include "service/core/receiver.h"
#include "service/core/script_queue.h"
#include "service/core/settings.h"
#include "service/core/windows.h"
#include "service/frame_hooks.h"
#include "service/state/achievements.h"
#include "service/state/data_blocks.h"
#include "service/state/friends.h"
#include "service/state/global_variables.h"
#include "service/state/highscores.h"
#include "service/state/instance_sync.h"
#include "service/state/key_value_stores.h"
#include "service/state/other_players.h"
#include "service/state/own_player.h"
#include "service/state/peer_to_peer.h"
#include "service/state/scene.h"
#include "service/state/service_info.h"
#include "service/state/sessions.h"
#include "service/state/teams.h"

namespace cf::service {

// While a login waits for an unreachable service, the connection is tried again this often.
inline constexpr std::int64_t kLoginRetryMs = 3000;

struct ClientPorts {
  Host& host;
  Link& link;
  Windows& windows;
  Engine* engine = nullptr;  // none: the state features work on an empty room
};

class Client final {
 public:
  Client(ClientPorts ports, ServiceSettings settings);
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Start-up, from the controller's creation event, in this order.
  void orv_init(KindId controller);
  void orv_settings(const Value& simple, const Value& version, KindId own_player,
                    KindId other_player);
  void orv_setversion(double version);
  static double orv_version();
  int orv_status() const { return identity.status; }
  double orv_time() const;

  // The controller's events.
  void orv_step();
  void orv_network(LinkEvent event, wire::BytesView data) { connection.on_event(event, data); }
  void orv_draw() { windows_.draw(); }

  bool simple_mode() const { return simple_mode_; }
  double version_number() const { return version_num_; }
  KindId player_object() const { return player_object_; }
  KindId other_player_object() const { return other_player_object_; }
  RoomId current_room() const { return room_; }
  std::uint64_t step_count() const { return step_timer_; }

 private:
  Host& host_;
  Windows& windows_;
  ServiceSettings settings_;

 public:
  Errors errors;
  Callbacks callbacks;
  ClientOptions options;
  Notices notices;
  ActionQueue actions;
  ScriptQueue scripts;
  MessageTable messages;
  Receiver receiver;
  Connection connection;
  Identity identity;
  LogoutHooks logout_hooks;
  Login login;
  ChatLines chat;
  FrameHooks hooks;

 private:
  KindId controller_;
  bool simple_mode_ = true;
  double version_num_ = 0;
  KindId player_object_;
  KindId other_player_object_;
  RoomId room_;
  Scene scene_;

 public:
  OwnPlayer self;
  OtherPlayers others;
  InstanceSync instances;
  Sessions sessions;
  Teams teams;
  Versus versus;
  GlobalVariables globals;
  KeyValueStores stores;
  Highscores highscores;
  Achievements achievements;
  Statistics statistics;
  Friends friends;
  Administration admin;
  PeerToPeer p2p;
  ChatMessages chat_messages;
  DataBlocks data_blocks;
  Resources resources;
  Updates updates;
  Location location;
  SendingPolicy sending;

 private:
  void register_state();
  void receive_step();
  void work_script_queue();
  RoomId room_for_frame();

  CoreMessages core_messages_;
  std::uint64_t step_timer_ = 0;
};

}  // namespace cf::service
