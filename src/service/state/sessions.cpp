/*
 * Keeps the session list the service last sent and answers questions about it by id or by
 * position. A list message replaces the whole list, and a session change updates current_ and
 * queues an action. Creating and joining only send a request; they change nothing here.
 */
#include "service/state/sessions.h"

#include "service/core/whole_number.h"
#include "service/wire/message_ids.h"

namespace cf::service {

namespace msg = wire::msg;

double Sessions::orv_session_id(int i) const {
  if (i < 0 || i >= orv_session_count()) return -1;
  return list_[static_cast<std::size_t>(i)];
}

bool Sessions::orv_session_exists(double id) const {
  for (const std::uint32_t s : list_) {
    if (s == id) return true;
  }
  return false;
}

// An id wins over a position. With ids 1 and 9 listed, 1 finds the session with id 1, not the one
// at position 1, while 0 matches no id and falls back to position 0.
const Session* Sessions::find(double v) const {
  // The range is tested before the cast, because converting a double outside it to an unsigned
  // integer is undefined.
  if (v >= 0 && v <= 4294967295.0 && v == static_cast<std::uint32_t>(v)) {
    const auto it = sessions_.find(static_cast<std::uint32_t>(v));
    if (it != sessions_.end()) return &it->second;
  }
  if (v >= 0 && v < orv_session_count()) {
    return &sessions_.at(list_[static_cast<std::size_t>(v)]);
  }
  return nullptr;
}

int Sessions::orv_session_player_count(double v) const {
  const Session* s = find(v);
  return s != nullptr ? s->players : -1;
}

int Sessions::orv_session_type(double v) const {
  const Session* s = find(v);
  return s != nullptr ? s->type : -1;
}

std::string Sessions::orv_session_tag(double v) const {
  const Session* s = find(v);
  return s != nullptr ? s->tag : std::string();
}

void Sessions::orv_session_create_ext(int type, const std::string& tag) {
  connection_.send(msg::kSessionCreate, [&](Outgoing& out) {
    out.payload.u8(static_cast<std::uint8_t>(type));
    out.payload.string(tag);
  });
}

void Sessions::orv_session_join(double id) {
  connection_.send(msg::kSessionJoin,
                   [&](Outgoing& out) { out.payload.u16(clamped_whole<std::uint16_t>(id)); });
}

void Sessions::register_handlers(MessageTable& m) {
  m.on(msg::kSessionChanged, [this](std::uint8_t, wire::Reader& r) {
    const std::uint16_t id = r.u16();
    if (!r.ok()) return;
    current_ = id;
    actions_.orv_action_push(action::kSessionChange, id);
  });
  m.on(msg::kSessionList, [this](std::uint8_t, wire::Reader& r) {
    const std::uint8_t n = r.u8();
    std::vector<Session> entries;
    for (int i = 0; i < n && r.ok(); ++i) {
      Session s;
      s.id = r.u32();
      s.type = r.u8();
      s.players = r.u8();
      s.tag = r.string();
      entries.push_back(std::move(s));
    }
    if (!r.ok()) return;
    // Reached only after a complete read, so a cut-off message keeps the old list. A count of 0
    // empties it.
    forget();
    for (Session& s : entries) {
      list_.push_back(s.id);
      sessions_.try_emplace(s.id, std::move(s));
    }
  });
}

// current_ is left alone, since this also runs for each new list and the player's session must
// survive that.
void Sessions::forget() {
  sessions_.clear();
  list_.clear();
}

}  // namespace cf::service
