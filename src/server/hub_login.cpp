// Accounts, login, logout and what a client is told when it logs in.
#include <fmt/core.h>

#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "server/element_codec.h"
#include "server/hub.h"
#include "server/limits.h"
#include "server/password_hash.h"
#include "service/wire/message_ids.h"

namespace cf::server {

namespace msg = wire::msg;

namespace {
// Wall-clock seconds, because a ban's end in banned_until is a point in calendar time. The login
// guard's waits are measured on the steady clock instead, so the two must not be mixed.
std::int64_t unix_now() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

// One step of a registration outside any message's handler: a fault of the data folder (a full
// disk, say) refuses this registration alone, and the service runs on.
template <class Step>
RegisterStatus registration_step(const std::string& name, Step&& step) {
  // A std::exception from the step becomes not_stored, so a caller handles a refusal and a failure
  // as the same kind of result.
  try {
    return step();
  } catch (const std::exception& e) {
    fmt::print("registration of {} failed: {}\n", name, e.what());
    return RegisterStatus::not_stored;
  }
}
}  // namespace

// The reply repeats the name asked about, then gives the account's id. It is 0 both for a name
// without an account and for an invalid one, which is not looked up at all.
bool Hub::on_has_account(Client& c, wire::Reader& r, const Incoming&) {
  const std::string name = r.string();
  if (!r.ok()) return false;
  const auto account = is_valid_name(name) ? accounts_.find(name) : std::nullopt;
  wire::Bytes out;
  wire::Writer w(out);
  w.string(name);
  w.s32(account ? static_cast<std::int32_t>(account->id.value) : 0);
  send(c, msg::kHasAccountReply, out);
  return true;
}

// Runs in three stages: the checks here, the hashing on the worker, then a second check and the
// insert back on io_. When an early check refuses, done is called before this returns, otherwise
// later from io_, so a caller must be ready for both. The jobs hold a bare this, so the hub must
// outlive them.
void Hub::register_account(Registration r, std::string address,
                           std::function<void(RegisterStatus)> done) {
  RegisterStatus status = check_registration_form(r);
  if (status == RegisterStatus::ok) {
    status = registration_step(r.name, [&] {
      return accounts_.check_unique(r, address, settings_.registrations_per_address);
    });
  }
  // A guest playing under the name holds it until he leaves.
  if (status == RegisterStatus::ok && name_logged_in(r.name)) status = RegisterStatus::name_taken;
  if (status != RegisterStatus::ok) {
    done(status);
    return;
  }
  // What gets hashed and stored is the digest and not the password, because a login sends a digest
  // and check_password verifies that against the stored hash.
  const std::string digest = first_login_digest(r.password, settings_.login_salt_a);
  worker_->run(
      address, [this, r = std::move(r), address, digest, done = std::move(done)]() mutable {
        std::optional<std::string> hash;
        // The status returned here is dropped: a failed hashing shows as a hash that stays empty,
        // which the posted step turns into not_stored.
        registration_step(r.name, [&] {
          hash = hash_digest(digest);
          return RegisterStatus::ok;
        });
        // Accounts and clients are used on io_, so the worker hands its result back instead of
        // touching them itself.
        asio::post(io_, [this, r = std::move(r), address = std::move(address),
                         hash = std::move(hash), done = std::move(done)] {
          RegisterStatus result = RegisterStatus::not_stored;
          if (hash) {
            result = registration_step(r.name, [&] {
              // Hashing takes time, and another registration may have been stored meanwhile. If
              // two ask for the same name together, both can pass the first check; the one posted
              // first is inserted, and this second check stops the other.
              const RegisterStatus again =
                  accounts_.check_unique(r, address, settings_.registrations_per_address);
              return again == RegisterStatus::ok ? accounts_.insert(r, *hash, address) : again;
            });
          }
          done(result);
        });
      });
}

// A false return is for a message that breaks the protocol; a form with bad contents is answered
// with its status instead.
bool Hub::on_register(Client& c, wire::Reader& r, const Incoming&) {
  Registration form;
  form.name = r.string();
  form.password = r.string();
  form.password_again = r.string();
  form.mail = r.string();
  // One registration per client at a time: a second one sent before the first is answered is
  // treated like a malformed message.
  if (!r.ok() || c.state.registering) return false;
  c.state.registering = true;
  register_account(std::move(form), c.connection->address(),
                   [this, number = c.connection->number()](RegisterStatus status) {
                     auto it = clients_.find(number);
                     if (it == clients_.end()) return;
                     it->second.state.registering = false;
                     wire::Bytes out;
                     wire::Writer(out).u8(static_cast<std::uint8_t>(status));
                     send(it->second, msg::kRegisterReply, out);
                     apply_effects();
                   });
  return true;
}

// A refusal is a 0 byte followed by the reason; finish_login sends a single 1 byte under the same
// message id.
void Hub::refuse_login(Client& c, LoginError code) {
  wire::Bytes out;
  wire::Writer w(out);
  w.u8(0);
  w.u8(static_cast<std::uint8_t>(code));
  send(c, msg::kLoginReply, out);
}

// Compares case-folded names over guests and account holders alike, in time linear in the players
// logged in. It reads login without a test, which holds because finish_login sets the login before
// adding the client to by_player_, and log_out removes the client from there before resetting it.
bool Hub::name_logged_in(const std::string& name) const {
  const std::string folded = fold_case(name);
  for (const auto& [id, client] : by_player_) {
    if (fold_case(client->state.login->name) == folded) return true;
  }
  return false;
}

// Mode 0 is a guest, 1 a login with a password digest, 2 one with a token. Refusals are answered
// and return true, so the client can try again; false is left for a malformed message or an
// unknown mode. A mode 1 login gets its answer later, from check_password or start_queued_checks.
bool Hub::on_login(Client& c, wire::Reader& r, const Incoming&) {
  const std::uint8_t mode = r.u8();
  const std::string name = r.string();
  std::string digest;
  // Fields that are not used are still read, so that r.ok() below also catches a message cut short
  // inside them.
  if (mode == 2) r.string();
  if (mode == 1) {
    digest = r.string();
    r.u8();
    r.string();
  }
  if (!r.ok() || mode > 2) return false;
  // login_pending covers a check on the worker as well as one waiting in a queue, so a client has
  // at most one login under way.
  if (c.state.login || c.state.login_pending) {
    refuse_login(c, LoginError::already_logged_in);
    return true;
  }
  if (!is_valid_name(name)) {
    refuse_login(c, LoginError::name_invalid);
    return true;
  }
  if (by_player_.size() >= limits::kMaxLoggedIn) {
    refuse_login(c, LoginError::server_full);
    return true;
  }
  const auto account = accounts_.find(name);
  if (mode == 2) {
    // No tokens are issued, so none is valid.
    refuse_login(c, LoginError::wrong_password);
    return true;
  }
  if (mode == 0) {
    // A name with an account cannot be played by a guest, even while its owner is away.
    if (account) {
      refuse_login(c, LoginError::password_required);
    } else if (name_logged_in(name)) {
      refuse_login(c, LoginError::guest_name_in_use);
    } else {
      // A guest's id comes from the hub's own counter, as there is no account to take it from. The
      // last two values are guest and moderator.
      finish_login(c, Login{PlayerId(next_guest_++), name, true, false});
    }
    return true;
  }
  if (!account) {
    refuse_login(c, LoginError::no_such_account);
    return true;
  }
  // A guess that must wait is told what a wrong one is, unchecked; a login beyond its address's
  // share of the worker waits its turn, so that players behind one router who press Login
  // together all get in, and so does one that comes while its account is checked from elsewhere.
  const std::string address = c.connection->address();
  switch (login_guard_.admit(account->id, address, std::chrono::steady_clock::now())) {
    case LoginGuard::Admission::wait:
      refuse_login(c, LoginError::wrong_password);
      return true;
    case LoginGuard::Admission::busy: {
      auto& queue = queued_checks_[address];
      // The queue of an address is bounded. Past the bound a login gets the answer of a wrong
      // password, and the log line about it is limited by queued_logins_log_.
      if (queue.size() >= limits::kQueuedChecksPerAddress) {
        if (const auto more = queued_logins_log_.note()) {
          fmt::print("logins from {} queue past their bound{}\n", address, *more);
        }
        refuse_login(c, LoginError::wrong_password);
        return true;
      }
      c.state.login_pending = true;
      // A queue that [] has just created is filled here at once, and start_queued_checks erases
      // one it has emptied. check_password relies on this, as it calls front() on the queues
      // without testing them. The account is copied, so the queued check does not depend on the
      // lookup above.
      queue.push_back(QueuedCheck{c.connection->number(), *account, digest});
      return true;
    }
    // This admission is matched by the done() call in check_password, with the same account and
    // address.
    case LoginGuard::Admission::check:
      break;
  }
  c.state.login_pending = true;
  check_password(c.connection->number(), *account, digest, address);
  return true;
}

// Verifies on the worker, then finishes on io_. It takes the connection's number and copies of the
// rest, because the client can leave before the result is posted.
void Hub::check_password(std::uint64_t number, const Account& account, std::string digest,
                         const std::string& address) {
  worker_->run(address, [this, number, account, digest = std::move(digest), address] {
    const bool match = verify_digest(account.hash, digest);
    asio::post(io_, [this, number, account, match, address] {
      // The guard is told the result before anything else, whether or not the client is still
      // there. Otherwise the place this check took would not be given back, and the queued logins
      // would stay where they are.
      const auto waits =
          login_guard_.done(account.id, address, match, std::chrono::steady_clock::now());
      if (waits.account.count() > 0) {
        fmt::print("wrong passwords for {}: its logins wait {} ms\n", account.name,
                   waits.account.count());
      }
      if (waits.address.count() > 0) {
        fmt::print("wrong passwords from {}: its logins wait {} ms\n", address,
                   waits.address.count());
      }
      start_queued_checks(address);
      // The addresses are collected first because start_queued_checks can erase entries of
      // queued_checks_, which would invalidate the iterator of a loop running over it.
      std::vector<std::string> waiting_for_account;
      for (const auto& [from, queue] : queued_checks_) {
        // Only the front matters, since a queue is served in order: a login for this account
        // further back waits for those before it anyway.
        if (queue.front().account.id == account.id) waiting_for_account.push_back(from);
      }
      for (const std::string& from : waiting_for_account)
        start_queued_checks(from);
      auto it = clients_.find(number);
      // The client left during the check. The test comes this late so that the guard and the
      // queues have already been served.
      if (it == clients_.end()) {
        apply_effects();
        return;
      }
      Client& client = it->second;
      client.state.login_pending = false;
      try {
        // Checked again: the account may have logged in or been banned meanwhile.
        const auto now = accounts_.find(account.id);
        if (!match) {
          refuse_login(client, LoginError::wrong_password);
        } else if (!now || now->banned_until > unix_now()) {
          refuse_login(client, LoginError::banned);
        } else if (client_of(account.id)) {
          refuse_login(client, LoginError::already_logged_in);
        } else {
          finish_login(client, Login{now->id, now->name, false, now->moderator});
        }
      } catch (const std::exception& e) {
        // As for a message whose handler fails: this client goes, the service runs on. Its
        // logout at the close undoes a login that was half told.
        fmt::print("login of {} failed: {}\n", account.name, e.what());
        client.connection->close("its login failed");
      }
      apply_effects();
    });
  });
}

// Starts waiting checks of one address in order of arrival, until the guard has no room. With A, B
// and C queued, A gone and room for one, A is dropped, B goes to the worker and C stays in front
// until the next done(). An address without a queue is fine.
void Hub::start_queued_checks(const std::string& address) {
  const auto queued = queued_checks_.find(address);
  if (queued == queued_checks_.end()) return;
  auto& queue = queued->second;
  while (!queue.empty()) {
    const auto it = clients_.find(queue.front().number);
    // Dropped before the guard is asked, so a client that left uses up no place.
    if (it == clients_.end()) {
      queue.pop_front();
      continue;
    }
    const auto admission =
        login_guard_.admit(queue.front().account.id, address, std::chrono::steady_clock::now());
    // Must come before the entry is moved from: a busy answer leaves the login whole at the front
    // of its queue.
    if (admission == LoginGuard::Admission::busy) break;
    QueuedCheck next = std::move(queue.front());
    queue.pop_front();
    if (admission == LoginGuard::Admission::wait) {
      it->second.state.login_pending = false;
      refuse_login(it->second, LoginError::wrong_password);
      continue;
    }
    // Cannot re-enter this loop: the result comes back through asio::post, which does not run its
    // handler inside the call.
    check_password(next.number, next.account, std::move(next.digest), address);
  }
  if (queue.empty()) queued_checks_.erase(queued);
}

// The order matters. The login is set and by_player_ filled before send_login_state, which reads
// both, and the client has its whole state before the reply tells it that it is in.
void Hub::finish_login(Client& c, Login login) {
  c.state.login = login;
  note_logged_in(c);
  by_player_[login.id] = &c;
  // Lists of viewers' clients are kept between messages and depend on who is logged in, so they
  // are dropped here and in log_out. A stale list could miss this client or point to one that has
  // left.
  viewer_clients_.clear();
  // The client's working copy of its store: send_login_state sends it, and later writes update it
  // together with the records.
  c.state.player_store = records_.store(login.id);
  send_login_state(c);
  wire::Bytes reply;
  wire::Writer(reply).u8(1);
  send(c, msg::kLoginReply, reply);
  fmt::print("{} logged in as player {}{}\n", login.name, login.id.value,
             login.guest ? " (guest)" : "");
  matchmaker_.login(login.id);
  send_friend_presence(login.id, true);
}

// Needs c.state.login set and the player store loaded. One buffer serves many messages and a
// Writer appends to it, so it is cleared before each new body.
void Hub::send_login_state(Client& c) {
  const Login& login = *c.state.login;
  wire::Bytes out;
  wire::Writer(out).id64(login.id);
  send(c, msg::kSelfId, out);
  out.clear();
  wire::Writer(out).string(login.name);
  send(c, msg::kSelfName, out);
  out.clear();
  wire::Writer(out).u8(login.moderator ? 1 : 0);
  send(c, msg::kSelfAdmin, out);
  if (login.guest) send_empty(c, msg::kGuest);
  out.clear();
  {
    wire::Writer w(out);
    w.s32(static_cast<std::int32_t>(limits::kGameStoreSizeLimit));
    w.s32(static_cast<std::int32_t>(limits::kPlayerStoreSizeLimit));
    // The count includes this player, whom finish_login has already added.
    w.u32(static_cast<std::uint32_t>(by_player_.size()));
  }
  send(c, msg::kLimits, out);
  for (const auto& [key, value] : game_store_.entries()) {
    send_store_value(c, msg::kGameStorageWrite, key, value);
  }
  for (const auto& [key, value] : c.state.player_store) {
    send_store_value(c, msg::kPlayerStorageWrite, key, value);
  }
  for (const auto& [name, value] : globals_.entries()) {
    out.clear();
    wire::Writer w(out);
    // The name goes through this client's own slot table. If that needs a new definition, it is
    // written straight to the output, ahead of the frame sent from out.
    write_element(w, c.connection->output(), c.state.tx_names[1], name, value);
    send(c, msg::kGlobalVariable, out);
  }
  // A login starts in the main session, with every score at zero on the client's side.
  send_team_scores(c, kMainSession, false);
  const auto stats = records_.statistics(login.id);
  for (const Definition& d : settings_.statistics) {
    out.clear();
    wire::Writer w(out);
    w.u32(d.id);
    w.string(d.text);
    w.string(d.short_name);
    send(c, msg::kStatisticDefine, out);
    out.clear();
    wire::Writer v(out);
    v.u32(d.id);
    // A statistic the player has no record of is sent as 0, so each defined one gets a value.
    v.f64(stats.count(d.id) ? stats.at(d.id) : 0.0);
    send(c, msg::kStatistic, out);
  }
  const auto reached = records_.achievements(login.id);
  for (const Definition& d : settings_.achievements) {
    out.clear();
    wire::Writer w(out);
    w.u32(d.id);
    w.string(d.text);
    w.string(d.short_name);
    send(c, msg::kAchievementDefine, out);
    if (reached.count(d.id)) {
      out.clear();
      wire::Writer(out).u32(d.id);
      send(c, msg::kAchievementReach, out);
    }
  }
  for (const Definition& d : settings_.highscore_lists)
    send_highscores(c, d.id);
  for (PlayerId friend_id : records_.friends(login.id)) {
    const auto account = accounts_.find(friend_id);
    // A friend whose account no longer exists is left out, as there is no name to send.
    if (!account) continue;
    out.clear();
    wire::Writer w(out);
    w.u32(static_cast<std::uint32_t>(friend_id.value));
    w.string(account->name);
    send(c, msg::kFriend, out);
    // The online message has the same body as the friend message, so the buffer is sent a second
    // time uncleared.
    if (client_of(friend_id)) send(c, msg::kFriendOnline, out);
  }
  send_session_list(c);
}

bool Hub::on_logout(Client& c, wire::Reader&, const Incoming&) {
  log_out(c, false);
  return true;
}

// Serves a logout asked for and a closed connection. A client without a login is left alone, so a
// close after a logout does nothing twice.
void Hub::log_out(Client& c, bool connection_closed) {
  if (!c.state.login) return;
  const Login login = *c.state.login;
  fmt::print("{} logged out{}\n", login.name, connection_closed ? " (connection closed)" : "");
  by_player_.erase(login.id);
  viewer_clients_.clear();
  matchmaker_.logout(login.id);
  blocks_.release_all(c.connection->number());
  try {
    send_friend_presence(login.id, false);
    if (login.guest) {
      // A guest has no account to come back to, so his records and blocks go with him.
      records_.forget(login.id);
      blocks_.forget(login.id);
    }
  } catch (const std::exception& e) {
    // A logout runs on a closed connection too, outside any message: it must finish. What a
    // guest leaves behind is swept at the next start.
    fmt::print("logout of {} left its records: {}\n", login.name, e.what());
  }
  // The connection may log in again as someone else, so what belonged to this player is cleared.
  // The slot tables are not touched here.
  ClientState& s = c.state;
  s.login.reset();
  s.variables.clear();
  s.variable_bytes = 0;
  s.slot_names_before_login = 0;
  s.position.reset();
  s.unshown_order.clear();
  s.unshown.clear();
  c.connection->want_room(false);
  s.team = 0;
  s.team_only_chat = false;
  s.player_store.clear();
  // Only a connection that stays open goes back to being one without a login.
  if (!connection_closed) note_unlogged(c);
}

}  // namespace cf::server
