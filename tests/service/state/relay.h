/*
 * Works without a thread of its own: nothing moves until a test calls poll(), which accepts
 * waiting sockets and then reads, cuts and handles the frames of each peer. Peers are numbered 0
 * and 1 in the order they are accepted, so the other one is 1 - i. Slots are private to each
 * connection, so a message that contains some is decoded with the sender's `from` and written
 * again with the receiver's `to`. A peer gets relayed messages once it has logged in.
 */
#pragma once
// A small relaying service for two clients over loopback sockets: it accepts both, answers the
// connection request and the login, tells each of the other, and passes on variables,
// positions, synchronisations, their destruction, peer-to-peer messages and logouts as the
// service would, with the sender's player slot in front.
#include <array>
#include <asio.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "service/core/connection.h"
#include "service/core/slot_caches.h"
#include "service/state/sync_body.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/variable.h"

namespace cf::service::test {

class Relay final {
 public:
  // Port 0 lets the system pick a free port, which port() then reports to the clients.
  Relay() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    acceptor_.non_blocking(true);
  }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
  // Peer 0 is player 1001 and peer 1 is player 1002.
  PlayerId id_of(std::size_t peer) const { return PlayerId(1001 + static_cast<int>(peer)); }
  // How many frames of an id each peer sent.
  int count(std::size_t peer, std::uint8_t id) const {
    return peers_[peer] ? peers_[peer]->seen[id] : 0;
  }

  // Accepts, reads and relays whatever is ready.
  void poll() {
    for (auto& p : peers_) {
      if (p) continue;
      asio::error_code ec;
      asio::ip::tcp::socket s(io_);
      // The acceptor does not block, so with nobody waiting this sets ec and the loop ends until
      // the next poll().
      acceptor_.accept(s, ec);
      if (ec) break;
      // Keeps read_some from waiting on a peer that has nothing to say, which would stall the
      // other one too.
      s.non_blocking(true);
      p = std::make_unique<Peer>(std::move(s));
    }
    for (std::size_t i = 0; i < peers_.size(); ++i) {
      if (peers_[i]) read(i);
    }
  }

 private:
  struct Peer {
    explicit Peer(asio::ip::tcp::socket s) : socket(std::move(s)) {}
    asio::ip::tcp::socket socket;
    // Bytes received but not yet cut, possibly ending in half a frame.
    wire::Bytes in;
    bool requested = false, logged_in = false;
    SlotCaches from;  // what this peer defined
    SlotCaches to;    // what this peer was told
    std::array<int, 256> seen{};
  };

  // Null until the second client is accepted, so callers check it.
  Peer* other(std::size_t i) { return peers_[1 - i].get(); }

  void read(std::size_t i) {
    Peer& p = *peers_[i];
    std::array<char, 4096> buf{};
    asio::error_code ec;
    // Takes at most 4096 bytes; more waits for the next poll(). On an error nothing is added, and
    // the bytes already held are still looked at.
    const std::size_t n = p.socket.read_some(asio::buffer(buf), ec);
    if (!ec) p.in.append(buf.data(), n);
    // The connection request comes before any frame and has its own form, a two-byte length with
    // the low byte first: 05 01 means 261 bytes. Its content is skipped unread, and frames that
    // came right behind it are handled in the same call.
    if (!p.requested) {
      if (p.in.size() < 2) return;
      const std::size_t len = static_cast<unsigned char>(p.in[0]) |
                              static_cast<std::size_t>(static_cast<unsigned char>(p.in[1])) << 8;
      if (p.in.size() < 2 + len) return;
      p.in.erase(0, 2 + len);
      p.requested = true;
      send(p, wire::msg::kConnectAccepted, [](Outgoing&) {});
    }
    wire::FrameCutter cutter(p.in);
    while (auto cut = cutter.next()) {
      if (!cut->empty) handle(i, cut->frame.id, wire::Bytes(cut->frame.payload));
    }
    // Erased after the loop, since consumed() counts from the front of p.in. An unfinished frame
    // stays for the next read.
    p.in.erase(0, cutter.consumed());
  }

  void send(Peer& to, std::uint8_t id, const std::function<void(Outgoing&)>& build) {
    wire::Bytes out, payload;
    wire::Writer w(payload);
    Outgoing o{w, out, to.to};
    build(o);
    // Building may put slot definitions into `out`, so the frame itself has to be appended
    // afterwards: the receiver must know a slot before a message uses it.
    wire::append_frame(out, id, payload);
    asio::write(to.socket, asio::buffer(out));
  }
  // The service's form of a message from `from`: its player slot, then the fields.
  void relay(std::size_t from, std::uint8_t id, const std::function<void(Outgoing&)>& fields) {
    Peer* to = other(from);
    // A message for a peer that is absent or logged out is dropped, not kept for later.
    if (to == nullptr || !to->logged_in) return;
    send(*to, id, [&](Outgoing& o) {
      o.slots.players_out.write(o.payload, o.send_buffer, id_of(from));
      fields(o);
    });
  }
  void presence(Peer& to, std::size_t who, std::uint8_t kind) {
    send(to, wire::msg::kPlayerPresence, [&](Outgoing& o) {
      o.payload.u8(kind);
      o.slots.players_out.write(o.payload, o.send_buffer, id_of(who));
      // Kinds 0 and 2 are arrivals and carry a name; a leave has just the slot.
      if (kind == 0 || kind == 2) o.payload.string(who == 0 ? "alpha" : "beta");
    });
  }

  void handle(std::size_t i, std::uint8_t id, const wire::Bytes& payload) {
    namespace msg = wire::msg;
    Peer& p = *peers_[i];
    // Counts frames of any id, including those that no branch below handles or that find no
    // receiver.
    ++p.seen[id];
    wire::Reader r(payload);
    if (id >= msg::kNameSlotFirst && id <= msg::kNameSlotLast) {
      const std::uint8_t slot = r.u8();
      std::string name = r.string();
      const std::uint8_t type = r.u8();
      // The ids of name definitions are consecutive, one for each kind of variable, so the
      // distance from the first is the kind.
      p.from.names_in.define(static_cast<wire::VariableKind>(id - msg::kNameSlotFirst), slot,
                             std::move(name), type);
    } else if (id == msg::kPlayerSlot) {
      const std::uint8_t slot = r.u8();
      p.from.players_in.define(slot, r.id64());
    } else if (id == msg::kLogin) {
      send(p, msg::kSelfId, [&](Outgoing& o) { o.payload.id64(id_of(i)); });
      send(p, msg::kLoginReply, [](Outgoing& o) { o.payload.u8(1); });
      p.logged_in = true;
      // The first login finds nobody. At the second, the newcomer is told of the one already there
      // with kind 2, and that one hears of the arrival with kind 0.
      if (Peer* o = other(i); o != nullptr && o->logged_in) {
        presence(p, 1 - i, 2);
        presence(*o, i, 0);
      }
    } else if (id == msg::kLogout) {
      p.logged_in = false;
      if (Peer* o = other(i); o != nullptr && o->logged_in) presence(*o, i, 1);
    } else if (id == msg::kPlayerVariable || id == msg::kInstanceVariable) {
      const bool instance = id == msg::kInstanceVariable;
      const std::uint16_t sync = instance ? r.u16() : 0;
      const auto kind = instance ? wire::VariableKind::instance : wire::VariableKind::player;
      // Resolved to the full name here, because the same name may have a different slot on the
      // receiver's connection.
      const wire::Variable v = wire::read_variable(r, p.from.names_in, kind);
      const auto write = [&](Outgoing& o) {
        if (instance) o.payload.u16(sync);
        wire::write_variable(o.payload, o.send_buffer, o.slots.out(kind), v.name, v.value, 0.01);
      };
      // An instance variable is addressed by its sync number and goes out without the sender's
      // slot, hence send() and not relay().
      if (instance) {
        if (Peer* o = other(i); o != nullptr && o->logged_in) send(*o, id, write);
      } else {
        relay(i, id, write);
      }
    } else if (id >= msg::kPositionFirst && id <= msg::kPositionLast) {
      // Position fields hold no slots, so the bytes can be passed on as they are behind the
      // sender's slot.
      relay(i, id, [&](Outgoing& o) { o.payload.chars(payload); });
    } else if (const auto kind = sync_kind_of(id)) {
      // A sync body may name variables by slot, so it is read and written anew, not copied.
      const SyncBody body = read_sync_body(r, *kind, p.from.names_in);
      relay(i, id, [&](Outgoing& o) { write_sync_body(o, body); });
    } else if (id == msg::kSyncDestroy || id == msg::kInstance4d) {
      if (Peer* o = other(i); o != nullptr && o->logged_in) {
        send(*o, id, [&](Outgoing& out) { out.payload.chars(payload); });
      }
    } else if (id == msg::kP2p) {
      // The target's slot gives way to the sender's: the first byte is cut off, and relay() writes
      // its own in front.
      r.u8();  // the target: the other peer
      relay(i, id, [&](Outgoing& o) { o.payload.chars(payload.substr(1)); });
    }
  }

  // Declared before the acceptor and the peers, whose sockets use it, so that it is built first
  // and destroyed last.
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::array<std::unique_ptr<Peer>, 2> peers_;
};

}  // namespace cf::service::test
