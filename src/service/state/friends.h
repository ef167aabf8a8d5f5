/*
 * Declares the friend list with its request call, and the administration requests. Friends fills
 * itself from messages and reports through actions, so both register functions must run before
 * anything arrives in it; Administration only sends.
 */
#pragma once
// Friends as the service sends them, their online state, and friend requests; and the
// administration requests (kick, ban, unban), which the service decides.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/value.h"
#include "service/core/actions.h"
#include "service/core/callbacks.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/message_table.h"
#include "service/core/notices.h"

namespace cf::service {

struct Friend {
  std::string name;
  std::uint32_t user_id = 0;
  // The friend message carries no state, so a friend counts as offline until an online message
  // comes.
  bool online = false;
};

// The registered handlers hold this object's address, so it must stay in place as long as they can
// be called.
class Friends final {
 public:
  Friends(Connection& connection, Errors& errors, ActionQueue& actions, Callbacks& callbacks,
          Notices& notices)
      : connection_(connection),
        errors_(errors),
        actions_(actions),
        callbacks_(callbacks),
        notices_(notices) {}
  void register_handlers(MessageTable& messages);
  void register_actions(ActionQueue& actions);

  int orv_friend_count() const { return static_cast<int>(friends_.size()); }
  double orv_friend_get(int i) const;
  bool orv_friend_isonline(double user_id) const;
  std::string orv_friend_name(double user_id) const;
  void orv_friend_send_request(const Value& name, const Value& result_script);
  void forget();

 private:
  // Null for an unknown id; the pointer lasts until forget().
  const Friend* find(double user_id) const;

  Connection& connection_;
  Errors& errors_;
  ActionQueue& actions_;
  Callbacks& callbacks_;
  Notices& notices_;
  std::unordered_map<std::uint32_t, Friend> friends_;
  // The ids of friends_ in order of arrival, which the map does not keep.
  std::vector<std::uint32_t> order_;
  // Script for the next request reply, -1 until one is given.
  int request_callback_ = -1;
};

class Administration final {
 public:
  explicit Administration(Connection& connection) : connection_(connection) {}
  void orv_admin_kick(PlayerId player, const std::string& reason);
  void orv_admin_ban(PlayerId player, const std::string& reason, int days);
  void orv_admin_unban(const std::string& user_name);

 private:
  Connection& connection_;
};

}  // namespace cf::service
