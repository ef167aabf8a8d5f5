/*
 * Keeps the highscore lists that service messages build up, answers lookups by list id and
 * position, and sends new scores. A submission does not touch the local lists; they change only
 * when list, entry or clear messages arrive. A guest submission also gets a reply, which goes
 * through the action queue to the script given with the call.
 */
#include "service/state/highscores.h"

#include <algorithm>
#include <cctype>

#include "service/core/whole_number.h"
#include "service/state/value_reading.h"
#include "service/wire/message_ids.h"

namespace cf::service {

namespace msg = wire::msg;

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void Highscores::missing_list() {
  // Shown also while errors are hidden.
  host_.error_dialog("Highscore list does not exist.");
}

// Shared by add (mode 0) and replace (mode 1). An unknown list brings up the dialog and nothing is
// sent.
void Highscores::submit(std::uint32_t list, double score, int mode) {
  if (!orv_highscore_list_exists(list)) return missing_list();
  connection_.send(msg::kHighscoreSubmit, [&](Outgoing& out) {
    // The id keeps its 32 bits in the signed write: 4294967295 goes out as -1, and a reader that
    // takes it as unsigned gets 4294967295 again.
    out.payload.s32(static_cast<std::int32_t>(list));
    out.payload.f64(score);
    out.payload.u8(static_cast<std::uint8_t>(mode));
  });
}

void Highscores::orv_highscore_add_guest(std::uint32_t list, const std::string& name, double score,
                                         const Value& result_script) {
  if (!result_script.is_number()) {
    errors_.error(
        "orv_highscore_add_guest: The fourth argument, the result script, must be a script "
        "number, not a quoted name.");
    return;
  }
  // Stored before the list is checked, so a call for an unknown list still replaces the script of
  // a guest submission that waits for its reply.
  guest_callback_ = checked_whole(result_script.number()).value_or(-1);
  if (!orv_highscore_list_exists(list)) return missing_list();
  connection_.send(msg::kHighscoreGuest, [&](Outgoing& out) {
    out.payload.s32(static_cast<std::int32_t>(list));
    out.payload.string(name);
    out.payload.f64(score);
    out.payload.u8(0);
  });
}

double Highscores::orv_highscore_list_id(int i) const {
  if (i < 0 || i >= orv_highscore_list_count()) return -1;
  return ids_[static_cast<std::size_t>(i)];
}

std::string Highscores::orv_highscore_list_title(std::uint32_t list) const {
  const auto it = lists_.find(list);
  return it != lists_.end() ? it->second.title : std::string();
}

int Highscores::orv_highscore_count(std::uint32_t list) const {
  const auto it = lists_.find(list);
  return it != lists_.end() ? static_cast<int>(it->second.entries.size()) : 0;
}

// The one bounds check behind name and score lookups. The pointer goes stale when an entry is
// added or the list is cleared, so callers read it at once and do not keep it.
const HighscoreEntry* Highscores::entry(std::uint32_t list, int position) const {
  const auto it = lists_.find(list);
  if (it == lists_.end() || position < 0 ||
      static_cast<std::size_t>(position) >= it->second.entries.size()) {
    return nullptr;
  }
  return &it->second.entries[static_cast<std::size_t>(position)];
}

std::string Highscores::orv_highscore_name(std::uint32_t list, int position) const {
  const HighscoreEntry* e = entry(list, position);
  return e != nullptr ? e->name : std::string();
}

Value Highscores::orv_highscore_score(std::uint32_t list, int position) const {
  if (!orv_highscore_list_exists(list)) return Value("");
  const HighscoreEntry* e = entry(list, position);
  return Value(e != nullptr ? e->score : 0.0);
}

// Compares names exactly, case included, and returns the first match or -1. An unknown list gives
// 0, the same number as its first position would, so callers that need the difference ask
// orv_highscore_list_exists first.
int Highscores::orv_highscore_find_pos(std::uint32_t list, const std::string& name) const {
  const auto it = lists_.find(list);
  if (it == lists_.end()) return 0;
  const auto& entries = it->second.entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Unlike orv_highscore_find_pos this ignores case: an own name "Player1" matches an entry
// "PLAYER1". The first match counts; without one the result is 0, which can also be a real score.
double Highscores::orv_highscore_self_score(std::uint32_t list) const {
  const auto it = lists_.find(list);
  if (it == lists_.end()) return 0;
  const std::string own = lower(identity_.name);
  for (const HighscoreEntry& e : it->second.entries) {
    if (lower(e.name) == own) return e.score;
  }
  return 0;
}

void Highscores::register_handlers(MessageTable& m) {
  m.on(msg::kHighscoreList, [this](std::uint8_t, wire::Reader& r) {
    const std::uint32_t id = r.u32();
    std::string title = r.string();
    if (!r.ok()) return;
    if (errors_.debugging()) errors_.debug("Creating highscorelist " + std::to_string(id));
    // A list announced again keeps its title and entries, and ids_ gets no second copy of the id.
    if (lists_.contains(id)) return;
    lists_.emplace(id, HighscoreList{std::move(title), {}});
    ids_.push_back(id);
    if (errors_.shown()) errors_.debug("Success.");
  });
  m.on(msg::kHighscoreEntry, [this](std::uint8_t, wire::Reader& r) {
    const std::uint32_t id = r.u32();
    std::string name = r.string();
    const double score = r.f64();
    if (!r.ok()) return;
    const bool debugging = errors_.debugging();
    if (debugging) {
      // Written before the name is moved into the entry, and also for an entry whose list is
      // unknown and which is then dropped.
      errors_.debug("Highscorelist " + std::to_string(id) + ": " + name + " => " +
                    to_display(Value(score)));
    }
    const auto it = lists_.find(id);
    if (it == lists_.end()) return;
    // Appended without sorting, so an entry's position is its order of arrival.
    it->second.entries.push_back({std::move(name), score});
    if (debugging) errors_.debug("Success.");
  });
  m.on(msg::kHighscoreClear, [this](std::uint8_t, wire::Reader& r) {
    const std::uint32_t id = r.u32();
    if (!r.ok()) return;
    const bool debugging = errors_.debugging();
    if (debugging) errors_.debug("Clearing highscorelist " + std::to_string(id));
    const auto it = lists_.find(id);
    if (it == lists_.end()) return;
    // Only the entries go; the list, its title and its place in ids_ stay, so new entries can
    // follow.
    it->second.entries.clear();
    if (debugging) errors_.debug("Success.");
  });
  m.on(msg::kHighscoreGuestReply, [this](std::uint8_t, wire::Reader& r) {
    const std::uint8_t result = r.u8();
    // The result byte takes the action's from field, which the handler below hands to the script.
    if (r.ok()) actions_.orv_action_push(action::kGuestHighscoreResult, result);
  });
}

void Highscores::register_actions(ActionQueue& actions) {
  actions.on(action::kGuestHighscoreResult, [this](const ActionRecord& r) {
    callbacks_.run_script(guest_callback_, {Value(static_cast<double>(r.from))});
  });
}

}  // namespace cf::service
