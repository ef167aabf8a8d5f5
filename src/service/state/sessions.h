/*
 * Holds the listed sessions twice, in a map for lookup by id and in a vector for the order
 * received, and both are filled and cleared together.
 */
#pragma once
// Sessions: rooms of the service that a client can list, create and join.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "service/core/actions.h"
#include "service/core/connection.h"
#include "service/core/message_table.h"

namespace cf::service {

struct Session {
  std::uint32_t id = 0;
  int type = 0;
  int players = 0;
  std::string tag;
};

class Sessions final {
 public:
  Sessions(Connection& connection, ActionQueue& actions)
      : connection_(connection), actions_(actions) {}
  void register_handlers(MessageTable& messages);

  int orv_session_count() const { return static_cast<int>(list_.size()); }
  double orv_session_id(int i) const;
  bool orv_session_exists(double id) const;
  // These three getters take an id or a list position. With no match, the count and type are -1
  // and the tag is empty.
  int orv_session_player_count(double id_or_position) const;
  int orv_session_type(double id_or_position) const;
  std::string orv_session_tag(double id_or_position) const;
  double orv_session_current_id() const { return current_; }
  void orv_session_create_ext(int type, const std::string& tag);
  void orv_session_create(int type) { orv_session_create_ext(type, ""); }
  void orv_session_join(double id);
  void forget();

 private:
  const Session* find(double id_or_position) const;

  Connection& connection_;
  ActionQueue& actions_;
  std::unordered_map<std::uint32_t, Session> sessions_;
  // Every id here must have an entry in sessions_, because the lookup by position uses at().
  std::vector<std::uint32_t> list_;
  // Stays 0 until the service reports a session change.
  double current_ = 0;
};

}  // namespace cf::service
