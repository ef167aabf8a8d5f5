/*
 * Declares the local copy of the highscore lists and the calls that submit scores. Lists are found
 * by id through a map, while a second container keeps their order for lookups by index. Messages
 * fill both once register_handlers() has run, and register_actions() is needed for guest results
 * to reach their script.
 */
#pragma once
// Highscore lists as the service sends them, in the order received, and the submissions.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/value.h"
#include "service/core/actions.h"
#include "service/core/callbacks.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/identity.h"
#include "service/core/message_table.h"

namespace cf::service {

struct HighscoreEntry {
  std::string name;
  double score = 0;
};

// Entries stand in order of arrival; a position in the lookups is an index into them.
struct HighscoreList {
  std::string title;
  std::vector<HighscoreEntry> entries;
};

// The registered handlers hold this object's address, so it must outlive their use and not move.
class Highscores final {
 public:
  Highscores(Connection& connection, Errors& errors, Host& host, ActionQueue& actions,
             Callbacks& callbacks, const Identity& identity)
      : connection_(connection),
        errors_(errors),
        host_(host),
        actions_(actions),
        callbacks_(callbacks),
        identity_(identity) {}
  void register_handlers(MessageTable& messages);
  void register_actions(ActionQueue& actions);

  // Differs from orv_highscore_replace only in the mode byte sent; the service does the rest.
  void orv_highscore_add(std::uint32_t list, double score) { submit(list, score, 0); }
  void orv_highscore_replace(std::uint32_t list, double score) { submit(list, score, 1); }
  void orv_highscore_add_guest(std::uint32_t list, const std::string& name, double score,
                               const Value& result_script);
  int orv_highscore_list_count() const { return static_cast<int>(ids_.size()); }
  bool orv_highscore_list_exists(std::uint32_t list) const { return lists_.contains(list); }
  // The id at position i; -1 outside the list.
  double orv_highscore_list_id(int i) const;
  std::string orv_highscore_list_title(std::uint32_t list) const;
  int orv_highscore_count(std::uint32_t list) const;
  std::string orv_highscore_name(std::uint32_t list, int position) const;
  // The score; "" for a list that does not exist, 0 outside the entries.
  Value orv_highscore_score(std::uint32_t list, int position) const;
  int orv_highscore_find_pos(std::uint32_t list, const std::string& name) const;
  double orv_highscore_self_score(std::uint32_t list) const;

 private:
  void submit(std::uint32_t list, double score, int mode);
  void missing_list();
  // Null for an unknown list or a position outside its entries.
  const HighscoreEntry* entry(std::uint32_t list, int position) const;

  Connection& connection_;
  Errors& errors_;
  Host& host_;
  ActionQueue& actions_;
  Callbacks& callbacks_;
  // Held by reference, so orv_highscore_self_score uses the name as it is at the time of the call.
  const Identity& identity_;
  std::unordered_map<std::uint32_t, HighscoreList> lists_;
  // The keys of lists_ in order of arrival; a list is added to both at once and none is removed.
  std::vector<std::uint32_t> ids_;
  // Script for the next guest reply, -1 until one is given.
  int guest_callback_ = -1;
};

}  // namespace cf::service
