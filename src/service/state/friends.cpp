/*
 * Keeps the friend list that arrives in service messages and answers lookups on it. A friend
 * message adds an entry; an online or offline message changes its state and pushes an action,
 * whose handler shows the notice. The reply to a friend request takes the same road and ends in
 * the script given with the request. The administration calls at the end only send a message and
 * keep nothing.
 */
#include "service/state/friends.h"

#include "service/core/whole_number.h"
#include "service/wire/message_ids.h"

namespace cf::service {

namespace msg = wire::msg;

// The negated range test also turns away NaN, which fails both comparisons; casting a double
// outside the unsigned 32-bit range would be undefined. Fractions are cut, so 7.9 finds friend 7.
const Friend* Friends::find(double user_id) const {
  if (!(user_id >= 0 && user_id <= 4294967295.0)) return nullptr;
  const auto it = friends_.find(static_cast<std::uint32_t>(user_id));
  return it != friends_.end() ? &it->second : nullptr;
}

// Counts in order of arrival and gives -1 outside the list. A double holds both -1 and the full
// range of ids.
double Friends::orv_friend_get(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= order_.size()) return -1;
  return order_[static_cast<std::size_t>(i)];
}

bool Friends::orv_friend_isonline(double user_id) const {
  const Friend* f = find(user_id);
  return f != nullptr && f->online;
}

std::string Friends::orv_friend_name(double user_id) const {
  const Friend* f = find(user_id);
  return f != nullptr ? f->name : std::string();
}

void Friends::orv_friend_send_request(const Value& name, const Value& result_script) {
  if (!name.is_text() || !result_script.is_number()) {
    errors_.error(
        "server_friend_send_request: Expected a string as the first arument and a real as the "
        "second argument. Keep in mind a callback script should be provided as a resource, not "
        "as a script. There shouldn't be quotes around the script name.");
    return;
  }
  // There is one slot for the script: a second request before the first reply replaces it, and
  // both replies then run the newer script.
  request_callback_ = checked_whole(result_script.number()).value_or(-1);
  connection_.send(msg::kFriendRequest, [&](Outgoing& out) { out.payload.string(name.text()); });
}

void Friends::register_handlers(MessageTable& m) {
  // Friend, online and offline messages all carry the id and then the name. The reader is not
  // tested here, so callers check r.ok() before they use the result.
  auto read = [](wire::Reader& r) {
    Friend f;
    f.user_id = r.u32();
    f.name = r.string();
    return f;
  };
  m.on(msg::kFriend, [this, read](std::uint8_t, wire::Reader& r) {
    Friend f = read(r);
    // A repeated friend is dropped, so order_ holds no id twice and the first name received stays.
    if (!r.ok() || friends_.contains(f.user_id)) return;
    if (errors_.debugging()) errors_.debug("Friend " + f.name);
    order_.push_back(f.user_id);
    friends_.emplace(f.user_id, std::move(f));
  });
  auto online = [this, read](bool on, int action) {
    return [this, read, on, action](std::uint8_t, wire::Reader& r) {
      const Friend f = read(r);
      if (!r.ok()) return;
      const auto it = friends_.find(f.user_id);
      if (it == friends_.end()) return;
      // Set before the push, so the action's handler finds the new state.
      it->second.online = on;
      actions_.orv_action_push(action, f.user_id);
    };
  };
  m.on(msg::kFriendOnline, online(true, action::kFriendOnline));
  m.on(msg::kFriendOffline, online(false, action::kFriendOffline));
  // The result byte travels in the action's from field, where the handler in register_actions
  // picks it up; it is no user id there.
  m.on(msg::kFriendRequestReply, [this](std::uint8_t, wire::Reader& r) {
    const std::uint8_t result = r.u8();
    if (r.ok()) actions_.orv_action_push1(action::kFriendRequestResult, result, Value(result));
  });
}

void Friends::register_actions(ActionQueue& actions) {
  actions.on(action::kFriendOnline, [this](const ActionRecord& r) {
    notices_.show(Notice::friend_online,
                  orv_friend_name(static_cast<double>(r.from)) + " is online");
  });
  actions.on(action::kFriendOffline, [this](const ActionRecord& r) {
    notices_.show(Notice::friend_offline,
                  orv_friend_name(static_cast<double>(r.from)) + " is offline");
  });
  actions.on(action::kFriendRequestResult, [this](const ActionRecord& r) {
    callbacks_.run_script(request_callback_, {Value(static_cast<double>(r.from))});
  });
}

// Both go together: orv_friend_count reads friends_ while orv_friend_get reads order_.
void Friends::forget() {
  friends_.clear();
  order_.clear();
}

void Administration::orv_admin_kick(PlayerId player, const std::string& reason) {
  connection_.send(msg::kAdminKick, [&](Outgoing& out) {
    out.slots.players_out.write(out.payload, out.send_buffer, player);
    out.payload.string(reason);
  });
}

// The order of the writes is the message layout: player and reason as in a kick, then the days as
// a signed 32-bit number.
void Administration::orv_admin_ban(PlayerId player, const std::string& reason, int days) {
  connection_.send(msg::kAdminBan, [&](Outgoing& out) {
    out.slots.players_out.write(out.payload, out.send_buffer, player);
    out.payload.string(reason);
    out.payload.s32(days);
  });
}

void Administration::orv_admin_unban(const std::string& user_name) {
  connection_.send(msg::kAdminUnban, [&](Outgoing& out) { out.payload.string(user_name); });
}

}  // namespace cf::service
