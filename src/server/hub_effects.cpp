// What the matchmaker decided, told to the players: presence with the present state, the
// master, the versus time and the session.
#include <type_traits>

#include "server/limits.h"

#include "server/element_codec.h"
#include "server/hub.h"
#include "service/wire/message_ids.h"
#include "service/wire/packed_motion.h"

namespace cf::server {

namespace msg = wire::msg;

namespace {
constexpr std::uint8_t kPresenceLogin = 0;
constexpr std::uint8_t kPresenceLogout = 1;
constexpr std::uint8_t kPresencePresent = 2;
constexpr std::uint8_t kPresenceLeave = 3;
}  // namespace

void Hub::show(Client& viewer, Client& subject, bool notice) {
  const Login& who = *subject.state.login;
  wire::Bytes out;
  wire::Writer w(out);
  w.u8(notice ? kPresenceLogin : kPresencePresent);
  viewer.state.tx_players.write(w, viewer.connection->output(), who.id);
  w.string(who.name);
  send(viewer, msg::kPlayerPresence, out);
  for (const auto& [name, v] : subject.state.variables)
    relay_variable(viewer, who.id, name, v);
  if (who.moderator) {
    out.clear();
    wire::Writer a(out);
    viewer.state.tx_players.write(a, viewer.connection->output(), who.id);
    a.u8(1);
    send(viewer, msg::kAdminRights, out);
  }
  if (subject.state.position) {
    const Position& p = *subject.state.position;
    out.clear();
    wire::Writer m(out);
    viewer.state.tx_players.write(m, viewer.connection->output(), who.id);
    m.s32(static_cast<std::int32_t>(p.x));
    m.s32(static_cast<std::int32_t>(p.y));
    wire::write_speed_dir24(m, p.speed, p.direction);
    send(viewer, msg::kPlayer4d, out);
  }
}

void Hub::show_when_room(Client& viewer, PlayerId subject, bool notice) {
  ClientState& s = viewer.state;
  if (s.unshown.empty() && viewer.connection->waiting() < limits::kShowingAhead) {
    if (Client* who = client_of(subject)) show(viewer, *who, notice);
    return;
  }
  if (!s.unshown.insert(subject).second) return;
  s.unshown_order.emplace_back(subject, notice);
  viewer.connection->want_room(true);
}

void Hub::show_waiting(Client& viewer) {
  ClientState& s = viewer.state;
  while (!s.unshown_order.empty() && viewer.connection->open() &&
         viewer.connection->waiting() < limits::kShowingAhead) {
    const auto [subject, notice] = s.unshown_order.front();
    s.unshown_order.pop_front();
    s.unshown.erase(subject);
    // What the subject sends from now on reaches the viewer too.
    viewer_clients_.erase(subject);
    Client* who = client_of(subject);
    if (who && s.login && matchmaker_.viewers(subject).contains(s.login->id)) {
      show(viewer, *who, notice);
    }
  }
  if (s.unshown_order.empty()) viewer.connection->want_room(false);
}

template <class E>
void Hub::apply_effect_to_viewer(const E& e) {
  Client* to = client_of(e.viewer);
  if (!to) return;
  wire::Bytes out;
  wire::Writer w(out);
  if constexpr (std::is_same_v<E, ShowPlayer>) {
    if (client_of(e.subject)) show_when_room(*to, e.subject, e.logged_in_now);
  } else if constexpr (std::is_same_v<E, HidePlayer>) {
    if (!shown_to(*to, e.subject)) {
      // Never shown, so there is nothing to take back.
      to->state.unshown.erase(e.subject);
      std::erase_if(to->state.unshown_order,
                    [&](const auto& waiting) { return waiting.first == e.subject; });
      return;
    }
    w.u8(e.logged_out ? kPresenceLogout : kPresenceLeave);
    to->state.tx_players.write(w, to->connection->output(), e.subject);
    send(*to, msg::kPlayerPresence, out);
  } else if constexpr (std::is_same_v<E, TellMaster>) {
    to->state.tx_players.write(w, to->connection->output(), e.master);
    send(*to, msg::kMasterPlayer, out);
  } else if constexpr (std::is_same_v<E, TellVsTime>) {
    w.s32(e.seconds);
    send(*to, msg::kVsTime, out);
  } else if constexpr (std::is_same_v<E, TellVsBegin>) {
    send(*to, msg::kVsBegin, out);
  } else if constexpr (std::is_same_v<E, TellSyncRange>) {
    w.u16(e.start);
    w.u16(e.max);
    send(*to, msg::kSyncRange, out);
  } else if constexpr (std::is_same_v<E, TellSession>) {
    w.u16(e.session);
    send(*to, msg::kSessionChanged, out);
    // The client still holds the scores of the session it left.
    send_team_scores(*to, e.session, true);
  }
}

void Hub::apply_effects() {
  for (;;) {
    auto effects = matchmaker_.take_effects();
    if (effects.empty()) return;
    viewer_clients_.clear();
    for (const MatchEffect& effect : effects) {
      std::visit(
          [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, SetXstorm>) {
              Client* subject = client_of(e.subject);
              if (!subject) return;
              const PublishedVariable v = make_variable("xstorm", Value(e.value), 0.01);
              subject->state.variables["xstorm"] = v;
              for (PlayerId viewer : matchmaker_.viewers(e.subject)) {
                Client* to = client_of(viewer);
                if (to && shown_to(*to, e.subject)) relay_variable(*to, e.subject, "xstorm", v);
              }
            } else {
              apply_effect_to_viewer(e);
            }
          },
          effect);
    }
  }
}

}  // namespace cf::server
