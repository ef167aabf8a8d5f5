#pragma once
// The service itself: every message of the protocol, answered on the one network thread.
// Slow work (password hashing) goes to a worker and comes back through the loop.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "server/account_store.h"
#include "server/background_worker.h"
#include "server/client_state.h"
#include "server/connection.h"
#include "server/data_blocks.h"
#include "server/database.h"
#include "server/game_store.h"
#include "server/global_variables.h"
#include "server/highscores.h"
#include "server/interval_log.h"
#include "server/login_guard.h"
#include "server/matchmaker.h"
#include "server/player_records.h"
#include "server/settings.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::server {

class SharedElement;

class Hub final : public ConnectionOwner {
 public:
  Hub(asio::io_context& io, const ServerSettings& settings, Database& db);
  ~Hub() override;

  void accept(asio::ip::tcp::socket socket);
  // Checks the form and stores the account, hashing on the worker; `done` runs on the loop.
  void register_account(Registration r, std::string address,
                        std::function<void(RegisterStatus)> done);
  void close_all();
  std::size_t connection_count() const { return clients_.size(); }

  bool on_connect_request(Connection& c, wire::BytesView payload) override;
  bool on_frame(Connection& c, std::uint8_t id, wire::BytesView payload) override;
  void on_output(Connection& c) override;
  void on_room(Connection& c) override;
  void on_closed(Connection& c) override;

 private:
  void forget(std::uint64_t number);
  // Closes a connection the bounds leave no room for.
  void refuse(Connection& c, std::string_view why);
  struct Client {
    std::shared_ptr<Connection> connection;
    ClientState state;
    // Its key in `unlogged_` while it has no login.
    std::optional<std::uint64_t> waiting_since;
  };
  // A connection without a login from now on, or logged in: the bounds it is held to follow.
  void note_unlogged(Client& c);
  void note_logged_in(Client& c);
  // Closes the connection that has waited longest without a login, for a newcomer.
  void make_room();
  struct Incoming {
    std::uint8_t id;
    wire::BytesView payload;
  };
  using Handler = bool (Hub::*)(Client&, wire::Reader&, const Incoming&);
  struct Route {
    std::uint8_t first;
    std::uint8_t last;
    bool needs_login;
    Handler handler;
  };
  static const std::vector<Route>& routes();

  // Sending.
  void send(Client& c, std::uint8_t id, const wire::Bytes& payload);
  void send_empty(Client& c, std::uint8_t id);
  void send_to_player(PlayerId id, std::uint8_t msg, const wire::Bytes& payload);
  Client* client_of(PlayerId id);
  // The clients that see the player, kept between changes of who sees whom: a relay walks it
  // once per receiver.
  const std::vector<Client*>& viewer_clients(PlayerId id);
  // Runs `fn` for each client that sees the player, asking the processor for the next ones'
  // slot tables and output ahead: otherwise each receiver costs a few waits on memory.
  // `ahead` may ask for more of a client two steps before its turn.
  template <class Fn, class Ahead>
  void each_viewer(PlayerId id, Fn&& fn, Ahead&& ahead);
  template <class Fn>
  void each_viewer(PlayerId id, Fn&& fn) {
    each_viewer(id, fn, [](const Client&) {});
  }
  void flush_soon();
  void begin_flush_pass();
  void flush_next_batch();
  void tick();
  // Sweeps what guests of an earlier run left; on a refused write, the tick tries again.
  void sweep_left_guests();

  // Login and identity (hub_login.cpp).
  bool on_has_account(Client& c, wire::Reader& r, const Incoming& in);
  bool on_register(Client& c, wire::Reader& r, const Incoming& in);
  bool on_login(Client& c, wire::Reader& r, const Incoming& in);
  bool on_logout(Client& c, wire::Reader& r, const Incoming& in);
  void refuse_login(Client& c, LoginError code);
  void finish_login(Client& c, Login login);
  void check_password(std::uint64_t number, const Account& account, std::string digest,
                      const std::string& address);
  void start_queued_checks(const std::string& address);
  void send_login_state(Client& c);
  void log_out(Client& c, bool connection_closed);
  bool name_logged_in(const std::string& name) const;

  // Relay within a session (hub_relay.cpp).
  bool on_player_variable(Client& c, wire::Reader& r, const Incoming& in);
  bool on_position(Client& c, wire::Reader& r, const Incoming& in);
  bool on_sync(Client& c, wire::Reader& r, const Incoming& in);
  bool on_instance_message(Client& c, wire::Reader& r, const Incoming& in);
  bool on_handover(Client& c, wire::Reader& r, const Incoming& in);
  bool on_chat(Client& c, wire::Reader& r, const Incoming& in);
  bool on_chat_mode(Client& c, wire::Reader& r, const Incoming& in);
  bool on_p2p(Client& c, wire::Reader& r, const Incoming& in);
  void relay_variable(Client& to, PlayerId subject, const std::string& name,
                      const PublishedVariable& v);
  void relay_variable(Client& to, PlayerId subject, const SharedElement& e);
  void relay_to_viewers(Client& c, std::uint8_t id, wire::BytesView payload, bool with_sender);
  void relay_raw(Client& to, std::uint8_t id, PlayerId subject, wire::BytesView payload);
  void show(Client& viewer, Client& subject, bool notice);
  // Shows the subject now, or after those the viewer still waits for once its output has room.
  void show_when_room(Client& viewer, PlayerId subject, bool notice);
  // Shows what waits while the viewer's output has room.
  void show_waiting(Client& viewer);
  static bool shown_to(const Client& viewer, PlayerId subject) {
    return viewer.state.unshown.empty() || !viewer.state.unshown.contains(subject);
  }
  void apply_effects();
  template <class E>
  void apply_effect_to_viewer(const E& e);

  // Slots (hub_relay.cpp).
  bool on_name_slot(Client& c, wire::Reader& r, const Incoming& in);
  bool on_player_slot(Client& c, wire::Reader& r, const Incoming& in);

  // Stores, globals, teams (hub_stores.cpp).
  // Counts a message that writes to the data folder (with the bytes of a data block it writes)
  // against the client's bounds a second; false, logged, past either.
  bool within_write_rate(Client& c, std::size_t block_bytes = 0);
  // A refused write: logged once an interval where the client is only answered and may repeat
  // it at will, and always where it closes the client.
  enum class Refusal { answered, closes };
  void log_refused(const Login& who, std::string_view what, const std::string& name,
                   std::size_t text_bytes, Refusal refusal = Refusal::answered);
  bool on_global(Client& c, wire::Reader& r, const Incoming& in);
  bool on_team_score(Client& c, wire::Reader& r, const Incoming& in);
  // The session's team scores; `all` sends the unset ones too, as zeros.
  void send_team_scores(Client& c, SessionId session, bool all);
  bool on_game_store_write(Client& c, wire::Reader& r, const Incoming& in);
  bool on_game_store_delete(Client& c, wire::Reader& r, const Incoming& in);
  bool on_player_store_write(Client& c, wire::Reader& r, const Incoming& in);
  bool on_player_store_delete(Client& c, wire::Reader& r, const Incoming& in);
  void send_store_value(Client& c, std::uint8_t msg, const std::string& key,
                        const std::optional<StoredValue>& v);

  // Lists, statistics, friends, blocks (hub_lists.cpp).
  bool on_achievement(Client& c, wire::Reader& r, const Incoming& in);
  bool on_statistic(Client& c, wire::Reader& r, const Incoming& in);
  bool on_highscore(Client& c, wire::Reader& r, const Incoming& in);
  bool on_highscore_guest(Client& c, wire::Reader& r, const Incoming& in);
  bool on_friend_request(Client& c, wire::Reader& r, const Incoming& in);
  bool on_block_open(Client& c, wire::Reader& r, const Incoming& in);
  bool on_block_close(Client& c, wire::Reader& r, const Incoming& in);
  // The list's frames (title, clear and entries); empty for a list the service does not define.
  wire::Bytes highscore_frames(std::uint32_t list);
  void send_highscores(Client& c, std::uint32_t list);
  // Sends the changed list to every logged-in player, or leaves it to the tick when it went out
  // less than a resend interval ago.
  void highscores_changed(std::uint32_t list);
  void broadcast_highscores(std::uint32_t list);
  void send_friend_presence(PlayerId id, bool online);

  // Sessions, administration and the small ones (hub_admin.cpp).
  bool on_session_create(Client& c, wire::Reader& r, const Incoming& in);
  bool on_session_join(Client& c, wire::Reader& r, const Incoming& in);
  bool on_kick(Client& c, wire::Reader& r, const Incoming& in);
  bool on_ban(Client& c, wire::Reader& r, const Incoming& in);
  bool on_unban(Client& c, wire::Reader& r, const Incoming& in);
  bool on_ping_reply(Client& c, wire::Reader& r, const Incoming& in);
  bool on_data_update(Client& c, wire::Reader& r, const Incoming& in);
  bool on_ignored(Client& c, wire::Reader& r, const Incoming& in);
  void send_session_list(Client& c);
  void kick(PlayerId id, std::uint8_t status, const std::string& reason);

  asio::io_context& io_;
  const ServerSettings& settings_;
  AccountStore accounts_;
  GameStore game_store_;
  PlayerRecords records_;
  Highscores highscores_;
  DataBlocks blocks_;
  Matchmaker matchmaker_;
  // Lowered from the bound to what the descriptor limit holds.
  const std::size_t max_connections_;
  std::unordered_map<std::uint64_t, Client> clients_;
  std::unordered_map<std::string, std::size_t> connections_from_;  // by address
  // A flood of connections is logged once a second, not once a connection.
  IntervalLog refusals_log_{std::chrono::seconds(1)};
  IntervalLog evictions_log_{std::chrono::seconds(1)};
  IntervalLog late_log_{std::chrono::seconds(1)};
  IntervalLog refused_writes_log_{std::chrono::seconds(1)};
  IntervalLog queued_logins_log_{std::chrono::seconds(1)};
  // The connections without a login, by when they began to wait: the first has waited longest.
  std::map<std::uint64_t, std::uint64_t> unlogged_;
  std::uint64_t next_wait_ = 0;
  std::unordered_map<PlayerId, Client*> by_player_;
  std::unordered_map<PlayerId, std::vector<Client*>> viewer_clients_;
  GlobalVariables globals_;
  std::unordered_map<SessionId, std::array<float, 10>> team_scores_;
  std::map<std::uint32_t, std::chrono::steady_clock::time_point> highscores_sent_;
  std::set<std::uint32_t> highscores_due_;
  std::vector<std::shared_ptr<Connection>> dirty_;
  // The pass under way: its connections and how many of them are written.
  std::vector<std::shared_ptr<Connection>> flushing_;
  std::size_t flushed_ = 0;
  // A pass is due on the timer or under way: output that comes meanwhile waits for the next.
  bool flush_scheduled_ = false;
  std::chrono::steady_clock::time_point last_flush_{};
  asio::steady_timer flush_timer_;
  asio::steady_timer tick_timer_;
  std::chrono::steady_clock::time_point last_ping_{};
  std::uint64_t next_connection_ = 1;
  std::int64_t next_guest_ = kFirstGuestId;
  bool guests_left_ = false;  // their sweep waits for the data folder to take a write
  LoginGuard login_guard_;
  // Password checks waiting for their address's share of the worker, in the order sent.
  struct QueuedCheck {
    std::uint64_t number = 0;
    Account account;
    std::string digest;
  };
  std::unordered_map<std::string, std::deque<QueuedCheck>> queued_checks_;
  std::unique_ptr<BackgroundWorker> worker_;
};

template <class Fn, class Ahead>
void Hub::each_viewer(PlayerId id, Fn&& fn, Ahead&& ahead) {
  const std::vector<Client*>& list = viewer_clients(id);
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 4 < n) {
      // The client's first lines: its connection and its send-side slot tables.
      __builtin_prefetch(list[i + 4]);
      __builtin_prefetch(&list[i + 4]->state.tx_names[0]);
    }
    if (i + 2 < n) {
      const Client& next = *list[i + 2];
      next.state.tx_players.prefetch(id);
      next.connection->prefetch_state();
      ahead(next);
    }
    if (i + 1 < n) list[i + 1]->connection->prefetch_output();
    fn(*list[i]);
  }
}

}  // namespace cf::server
