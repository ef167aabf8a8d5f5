/*
 * Keeps the connected clients and drives them from an asio loop: accept takes a socket in,
 * on_frame picks the handler by message id, and what handlers send gathers in each connection's
 * output until a flush pass writes it. A tick about once a second sees to matches, changes made in
 * the data folder, pings and deadlines. Clients without a login stand in a queue by age, whose
 * oldest makes way when a newcomer needs room. A closed connection is taken out in a later step of
 * the loop, so references to clients hold while a handler runs.
 */
#include "server/hub.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "server/descriptor_budget.h"
#include "server/limits.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/protocol.h"

namespace cf::server {

namespace msg = wire::msg;

namespace {
// Connections written between two looks at what has arrived, in a flush pass.
constexpr std::size_t kFlushBatch = 16;

// Closes a connection for a reason that a client can bring about as often as it likes.
void close_noted(Connection& c, IntervalLog& log, std::string_view why) {
  // Without a value from the log, the connection closes all the same, only with an empty reason.
  const auto more = log.note();
  c.close(more ? fmt::format("{}{}", why, *more) : "");
}
}  // namespace

// A row gives the first and last id it covers, both included, whether it needs a login, and its
// handler. Rows must not overlap: on_frame fills its table in this order, so a later row would
// take the id from an earlier one.
const std::vector<Hub::Route>& Hub::routes() {
  static const std::vector<Route> table = {
      {msg::kLogin, msg::kLogin, false, &Hub::on_login},
      {msg::kPlayerVariable, msg::kPlayerVariable, true, &Hub::on_player_variable},
      {msg::kGlobalVariable, msg::kGlobalVariable, true, &Hub::on_global},
      {msg::kTeamScore, msg::kTeamScore, true, &Hub::on_team_score},
      {8, 8, true, &Hub::on_sync},
      {28, 28, true, &Hub::on_sync},
      {msg::kSyncOnetimeFirst, msg::kSyncOnetimeLast, true, &Hub::on_sync},
      {msg::kSyncFullFirst, msg::kSyncFullLast, true, &Hub::on_sync},
      {msg::kSyncDestroy, msg::kSyncDestroy, true, &Hub::on_instance_message},
      {msg::kChat, msg::kChat, true, &Hub::on_chat},
      {msg::kChatMode, msg::kChatMode, true, &Hub::on_chat_mode},
      {msg::kPlayerStorageWrite, msg::kPlayerStorageWrite, true, &Hub::on_player_store_write},
      {msg::kGameStorageWrite, msg::kGameStorageWrite, true, &Hub::on_game_store_write},
      {msg::kPlayerStorageDelete, msg::kPlayerStorageDelete, true, &Hub::on_player_store_delete},
      {msg::kGameStorageDelete, msg::kGameStorageDelete, true, &Hub::on_game_store_delete},
      {msg::kResourceName, msg::kResourceName, false, &Hub::on_ignored},
      {msg::kP2p, msg::kP2p, true, &Hub::on_p2p},
      {msg::kHasAccount, msg::kHasAccount, false, &Hub::on_has_account},
      {msg::kResourceSprite, msg::kResourceSprite, false, &Hub::on_ignored},
      {msg::kAdminKick, msg::kAdminKick, true, &Hub::on_kick},
      {msg::kAdminBan, msg::kAdminBan, true, &Hub::on_ban},
      {msg::kAdminUnban, msg::kAdminUnban, true, &Hub::on_unban},
      {msg::kAchievementReach, msg::kAchievementReach, true, &Hub::on_achievement},
      {msg::kHighscoreSubmit, msg::kHighscoreSubmit, true, &Hub::on_highscore},
      {msg::kHighscoreGuest, msg::kHighscoreGuest, true, &Hub::on_highscore_guest},
      {msg::kRegister, msg::kRegister, false, &Hub::on_register},
      {msg::kStatistic, msg::kStatistic, true, &Hub::on_statistic},
      {msg::kFriendRequest, msg::kFriendRequest, true, &Hub::on_friend_request},
      {msg::kInstanceVariable, msg::kInstance4d, true, &Hub::on_instance_message},
      {msg::kHandover, msg::kHandover, true, &Hub::on_handover},
      {msg::kGameVersion, msg::kGameVersion, false, &Hub::on_ignored},
      {msg::kBdbOpen, msg::kBdbLock, true, &Hub::on_block_open},
      {msg::kBdbClose, msg::kBdbClose, true, &Hub::on_block_close},
      {msg::kVsEnd, msg::kVsEnd, true, &Hub::on_ignored},
      {msg::kSessionCreate, msg::kSessionCreate, true, &Hub::on_session_create},
      {msg::kSessionJoin, msg::kSessionJoin, true, &Hub::on_session_join},
      {msg::kPingReply, msg::kPingReply, false, &Hub::on_ping_reply},
      {msg::kNameSlotFirst, msg::kNameSlotLast, false, &Hub::on_name_slot},
      {msg::kPlayerSlot, msg::kPlayerSlot, false, &Hub::on_player_slot},
      {msg::kSendingPolicy, msg::kSendingPolicy, false, &Hub::on_ignored},
      {msg::kDataUpdate, msg::kDataUpdate, true, &Hub::on_data_update},
      {msg::kPositionFirst, msg::kPositionLast, true, &Hub::on_position},
      {msg::kLogout, msg::kLogout, false, &Hub::on_logout},
  };
  return table;
}

Hub::Hub(asio::io_context& io, const ServerSettings& settings, Database& db)
    : io_(io),
      settings_(settings),
      accounts_(db),
      game_store_(db),
      records_(db),
      highscores_(db),
      blocks_(db),
      matchmaker_(MatchRules{static_cast<double>(settings.lobby_room), settings.min_players,
                             settings.max_players, settings.countdown_seconds}),
      max_connections_(connection_cap()),
      globals_(db),
      flush_timer_(io),
      tick_timer_(io),
      login_guard_(settings.wrong_password_wait),
      worker_(std::make_unique<BackgroundWorker>()) {
  // Asked before the sweep, which can clear one store and then fail at the other. The larger bound
  // covers what either of them held.
  const std::int64_t left_below =
      std::max(records_.left_guests_below(), blocks_.left_guests_below());
  sweep_left_guests();
  // Until the sweep goes through, this run's guests are numbered above what earlier ones left,
  // so that none of them is handed it.
  if (guests_left_) next_guest_ = left_below;
  tick();
}

// guests_left_ tells the tick to try again and also keeps the log short: a failure is printed the
// first time only, and a success only after a failure.
void Hub::sweep_left_guests() {
  try {
    records_.sweep_left_guests();
    blocks_.sweep_left_guests();
    if (guests_left_) fmt::print("swept what guests of an earlier run left\n");
    guests_left_ = false;
  } catch (const std::exception& e) {
    if (!guests_left_) {
      fmt::print(
          "what guests of an earlier run left stays until the data folder takes writes: {}\n",
          e.what());
    }
    guests_left_ = true;
  }
}

Hub::~Hub() {
  // Ends the worker while the hub's other members still exist; they are destroyed only after this
  // body.
  worker_.reset();
}

void Hub::accept(asio::ip::tcp::socket socket) {
  const std::uint64_t number = next_connection_++;
  auto connection = std::make_shared<Connection>(std::move(socket), number, *this);
  auto held = connections_from_.find(connection->address());
  // Checked before room is made, so an address that has used up its share cannot push out others.
  // With 1000 connections allowed and a divisor of 4, say, the 251st from one address is refused.
  if (held != connections_from_.end() &&
      held->second >= max_connections_ / limits::kAddressShareDivisor) {
    refuse(*connection, "its address holds too many connections");
    return;
  }
  // There is no login deadline (a game connects long before its player presses Login), so room
  // for a newcomer is made among those that have waited longest.
  if (clients_.size() >= max_connections_ ||
      unlogged_.size() >= max_connections_ / limits::kUnloggedShareDivisor) {
    // With nobody waiting for a login, there is no one to put out: logged-in players keep their
    // places.
    if (unlogged_.empty()) {
      refuse(*connection, "the server has too many connections");
      return;
    }
    make_room();
  }
  // Counted only past the refusals, because forget lowers the count only for connections that have
  // an entry in clients_.
  ++connections_from_[connection->address()];
  Client& client = clients_[number];
  client.connection = connection;
  note_unlogged(client);
  // Started last: on_connect_request and on_frame look the client up by number and answer false
  // when it has no entry.
  connection->start();
}

void Hub::refuse(Connection& c, std::string_view why) {
  close_noted(c, refusals_log_, why);
}

void Hub::note_unlogged(Client& c) {
  // Numbers only go up, so the first entry of unlogged_ has waited longest. The client must not be
  // in the queue already, or its earlier entry would stay behind with no number left to erase it
  // by.
  c.waiting_since = next_wait_++;
  unlogged_.emplace(*c.waiting_since, c.connection->number());
  c.connection->set_logged_in(false);
}

void Hub::note_logged_in(Client& c) {
  if (c.waiting_since) unlogged_.erase(*c.waiting_since);
  c.waiting_since.reset();
  c.connection->set_logged_in(true);
}

void Hub::make_room() {
  const auto oldest = unlogged_.begin();
  const auto it = clients_.find(oldest->second);
  // Leaves the queue now and not in forget, so that the next newcomer finds a different connection
  // at the front.
  unlogged_.erase(oldest);
  if (it == clients_.end()) return;
  it->second.waiting_since.reset();
  close_noted(*it->second.connection, evictions_log_,
              "waited longest without a login, and a newcomer needed its room");
}

bool Hub::on_connect_request(Connection& c, wire::BytesView payload) {
  // The game id and the client's build numbers are taken as they come.
  if (!wire::decode_connect_request(payload)) return false;
  auto it = clients_.find(c.number());
  if (it == clients_.end()) return false;
  Client& client = it->second;
  send_empty(client, msg::kConnectAccepted);
  wire::Bytes time;
  wire::Writer(time).s32(static_cast<std::int32_t>(std::time(nullptr)));
  send(client, msg::kServerTime, time);
  send_empty(client, msg::kNoUpdate);
  return true;
}

bool Hub::on_frame(Connection& c, std::uint8_t id, wire::BytesView payload) {
  // Built at the first frame, with a place for each value a byte can have, so that no id falls
  // outside; ids without a route stay null and are answered false.
  static const auto table = [] {
    std::array<const Route*, 256> t{};
    for (const Route& route : routes()) {
      for (int i = route.first; i <= route.last; ++i)
        t[static_cast<std::size_t>(i)] = &route;
    }
    return t;
  }();
  auto it = clients_.find(c.number());
  if (it == clients_.end()) return false;
  const Route* route = table[id];
  if (!route) return false;
  Client& client = it->second;
  // Before a login only the connection, accounts and login itself work.
  if (route->needs_login && !client.state.login) return true;
  wire::Reader r(payload);
  try {
    const bool ok = (this->*(route->handler))(client, r, Incoming{id, payload});
    apply_effects();
    return ok;
  } catch (const std::exception& e) {
    // A fault of the data folder (a full disk, say) costs this client, not the service.
    fmt::print("message {} failed: {}\n", id, e.what());
    // Needed here too, since the handler may have left effects for other players before it threw.
    apply_effects();
    return false;
  }
}

void Hub::send(Client& c, std::uint8_t id, const wire::Bytes& payload) {
  // Only adds to the output buffer; the writing is left to a flush pass, which joins many frames
  // into one write.
  wire::append_frame(c.connection->output(), id, payload);
  c.connection->note_output();
}

void Hub::send_empty(Client& c, std::uint8_t id) {
  send(c, id, {});
}

Hub::Client* Hub::client_of(PlayerId id) {
  auto it = by_player_.find(id);
  return it == by_player_.end() ? nullptr : it->second;
}

const std::vector<Hub::Client*>& Hub::viewer_clients(PlayerId id) {
  // Finds the viewers once and then serves the kept list, an empty one included. The list holds
  // plain pointers into clients_, so it must not outlive a client's removal or a change in who
  // sees whom.
  auto [it, fresh] = viewer_clients_.try_emplace(id);
  if (fresh) {
    for (PlayerId viewer : matchmaker_.viewers(id)) {
      Client* c = client_of(viewer);
      if (c && shown_to(*c, id)) it->second.push_back(c);
    }
  }
  return it->second;
}

void Hub::send_to_player(PlayerId id, std::uint8_t message, const wire::Bytes& payload) {
  if (Client* c = client_of(id)) send(*c, message, payload);
}

void Hub::on_output(Connection& c) {
  if (!c.mark_for_flush()) return;
  // The shared pointer keeps the connection alive until its turn in the pass, even if its client
  // is forgotten before that. The mark above keeps it from being listed twice.
  dirty_.push_back(c.shared_from_this());
  flush_soon();
}

void Hub::on_room(Connection& c) {
  auto it = clients_.find(c.number());
  if (it != clients_.end()) show_waiting(it->second);
}

void Hub::flush_soon() {
  // Stays set until the last batch of a pass is written, so output that comes during the pass
  // starts no second timer.
  if (flush_scheduled_) return;
  flush_scheduled_ = true;
  // At most one pass per interval, so a busy loop gathers many messages into each write.
  const auto due = last_flush_ + settings_.flush_interval;
  // With an interval of 10 ms and the last pass begun at 100 ms, output at 103 waits until 110,
  // while output at 250 is due at once.
  flush_timer_.expires_at(std::max(due, std::chrono::steady_clock::now()));
  flush_timer_.async_wait([this](const asio::error_code& ec) {
    if (ec) return;
    begin_flush_pass();
  });
}

void Hub::begin_flush_pass() {
  // Taken at the start, so the interval runs from the start of one pass to the start of the next.
  last_flush_ = std::chrono::steady_clock::now();
  // The two lists trade places, so neither is allocated again.
  flushing_.swap(dirty_);
  flushed_ = 0;
  flush_next_batch();
}

void Hub::flush_next_batch() {
  // A pass writes a few connections at a time and lets what has arrived be read in between:
  // a message read during a pass still reaches the receivers whose turn is to come, instead
  // of waiting for the whole pass and then the next one.
  const std::size_t end = std::min(flushing_.size(), flushed_ + kFlushBatch);
  for (; flushed_ < end; ++flushed_)
    flushing_[flushed_]->flush();
  if (flushed_ < flushing_.size()) {
    flush_timer_.expires_after(std::chrono::steady_clock::duration::zero());
    flush_timer_.async_wait([this](const asio::error_code& ec) {
      if (!ec) flush_next_batch();
    });
    return;
  }
  flushing_.clear();
  flush_scheduled_ = false;
  // Output that came for connections already written in this pass stands in dirty_ and gets a pass
  // of its own, again no sooner than the interval allows.
  if (!dirty_.empty()) flush_soon();
}

void Hub::tick() {
  tick_timer_.expires_after(std::chrono::seconds(1));
  // A cancelled timer reports an error, which ends the chain of ticks; otherwise each tick sets up
  // the next as its last step, so the second counts from the end of the work.
  tick_timer_.async_wait([this](const asio::error_code& ec) {
    if (ec) return;
    const auto now = std::chrono::steady_clock::now();
    if (guests_left_) sweep_left_guests();
    matchmaker_.tick();
    apply_effects();
    // Comes after the matchmaker's tick and its effects, so scores of sessions that have just
    // emptied go at once. The main session keeps its scores even when nobody is in it.
    std::erase_if(team_scores_, [this](const auto& entry) {
      return entry.first != kMainSession && matchmaker_.session_members(entry.first).empty();
    });
    try {
      for (const std::string& key : game_store_.reload_if_changed()) {
        for (auto& [id, client] : by_player_) {
          // For a key that was deleted, get() gives nullopt, so the clients hear of the removal as
          // well.
          send_store_value(*client, msg::kGameStorageWrite, key, game_store_.get(key));
        }
      }
      // Walks a copy, so that broadcast_highscores can take a list off the original without
      // upsetting the loop.
      for (const std::uint32_t list : std::set(highscores_due_))
        broadcast_highscores(list);
    } catch (const std::exception& e) {
      // The pings and deadlines below must go on all the same.
      fmt::print("reading the data folder failed: {}\n", e.what());
    }
    const bool ping = now - last_ping_ >= limits::kPingInterval;
    if (ping) last_ping_ = now;
    // Connections to be closed are gathered first and closed after the loop, so that closing one
    // cannot disturb the walk over clients_.
    std::vector<std::shared_ptr<Connection>> silent;
    std::vector<std::shared_ptr<Connection>> late;
    for (auto& [number, client] : clients_) {
      if (!client.connection->requested() &&
          now - client.connection->opened() > settings_.request_deadline) {
        late.push_back(client.connection);
        continue;
      }
      const bool in_match = client.state.login && matchmaker_.in_match(client.state.login->id);
      // How long a client may stay silent depends on whether it is in a match at this moment, not
      // on whether it has logged in.
      const auto limit = in_match ? limits::kSilentInMatch : limits::kSilentElsewhere;
      if (now - client.connection->last_heard() > limit) {
        silent.push_back(client.connection);
        continue;
      }
      if (!ping) continue;
      // 3 ms a unit; the slow form adds 768 ms.
      const int ms = client.state.ping_ms;
      wire::Bytes v;
      const bool slow = ms >= 768;
      // 300 ms goes out as 100 in the plain form, and 1000 ms as 77 in the slow one, (1000 - 768)
      // / 3 rounded down. From 1533 ms on the byte stays at 255.
      wire::Writer(v).u8(static_cast<std::uint8_t>(std::min(255, (slow ? ms - 768 : ms) / 3)));
      client.state.ping_sent = now;
      send(client, slow ? msg::kPingSlow : msg::kPing, v);
    }
    for (auto& connection : silent)
      connection->close("went silent");
    for (auto& connection : late)
      close_noted(*connection, late_log_, "sent no connection request in time");
    tick();
  });
}

void Hub::on_closed(Connection& c) {
  // Closing may happen while a relay walks the clients: finish it from the loop.
  asio::post(io_, [this, number = c.number()] { forget(number); });
}

void Hub::forget(std::uint64_t number) {
  auto it = clients_.find(number);
  if (it == clients_.end()) return;
  log_out(it->second, true);
  // Looked at after log_out, so that it goes by where the client stands once the logout is done.
  if (it->second.waiting_since) unlogged_.erase(*it->second.waiting_since);
  blocks_.release_all(number);
  const auto held = connections_from_.find(it->second.connection->address());
  // An address leaves the map with its last connection, so the map grows no larger than the number
  // of clients.
  if (held != connections_from_.end() && --held->second == 0) connections_from_.erase(held);
  // Must come last of the steps that use `it`, as the client and its reference to the connection
  // end here.
  clients_.erase(it);
  apply_effects();
}

void Hub::close_all() {
  std::vector<std::shared_ptr<Connection>> all;
  for (auto& [number, client] : clients_)
    all.push_back(client.connection);
  for (auto& connection : all)
    connection->close("");
  // The waiting handlers are called with an error and return without setting a timer again, which
  // lets the loop run out of work.
  flush_timer_.cancel();
  tick_timer_.cancel();
}

}  // namespace cf::server
