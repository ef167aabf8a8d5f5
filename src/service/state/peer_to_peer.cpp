/*
 * Sends and receives peer-to-peer messages and chat lines. Outgoing peer-to-peer values are
 * gathered in slots_ by set_argument(), and send() writes the first count_ of them and resets the
 * count. Received messages of both kinds are read completely, dropped if the reader failed, and
 * otherwise pushed to the action queue rather than handled on the spot.
 */
#include "service/state/peer_to_peer.h"

#include "service/wire/message_ids.h"
#include "service/wire/typed_value.h"

namespace cf::service {

namespace msg = wire::msg;

namespace {

constexpr double kP2pPrecision = 0.00001;

// Counts UTF-8 characters, not bytes, by skipping continuation bytes, whose top two bits are 10.
// The two bytes C3 A9 of an accented e count as 1, because A9 & C0 is 80.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

void PeerToPeer::orv_p2p_send(int p2p_id, PlayerId target, const std::vector<Value>& values) {
  errors_.verify();
  // Checked before any slot is filled, since set_argument() silently ignores slots past the end
  // and the message would go out cut short.
  if (values.size() > kP2pSlots) {
    errors_.error("orv_p2p_send: A peer-to-peer message carries at most 16 values.");
    return;
  }
  for (std::size_t k = 0; k < values.size(); ++k)
    set_argument(k, values[k]);
  send(p2p_id, target);
}

void PeerToPeer::set_argument(std::size_t slot, const Value& value) {
  if (slot >= kP2pSlots) return;
  slots_[slot] = value;
  // The count is the highest slot set plus one, not the number of calls: setting only slot 2 gives
  // 3.
  count_ = std::max(count_, slot + 1);
}

void PeerToPeer::send(int p2p_id, PlayerId target) {
  connection_.send(msg::kP2p, [&](Outgoing& out) {
    out.slots.players_out.write(out.payload, out.send_buffer, target);
    out.payload.u8(static_cast<std::uint8_t>(p2p_id));
    out.payload.u8(static_cast<std::uint8_t>(count_));
    for (std::size_t i = 0; i < count_; ++i)
      wire::write_value(out.payload, slots_[i], kP2pPrecision);
  });
  count_ = 0;
}

void PeerToPeer::forget() {
  slots_.fill(Value(0.0));
  count_ = 0;
}

void PeerToPeer::register_handlers(MessageTable& m) {
  m.on(msg::kP2p, [this](std::uint8_t, wire::Reader& r) {
    const PlayerId sender = connection_.slots().players_in.get(r.u8());
    const std::uint8_t id = r.u8();
    const std::uint8_t n = r.u8();
    // The id and the count take the first two arguments, so the message's own values start at
    // index 2; the debug output below relies on that.
    ActionRecord a{action::kP2p, sender.value, {{{}, Value(id)}, {{}, Value(n)}}};
    std::vector<std::uint8_t> types;
    // The reader's state is tested on every pass, so a cut-off message ends the loop early instead
    // of running to the count it announced.
    for (int k = 0; k < n && r.ok(); ++k) {
      types.push_back(r.u8());
      a.args.push_back({{}, wire::read_value(r, types.back())});
    }
    if (!r.ok()) return;
    if (errors_.debugging()) {
      errors_.debug("P2p from " + std::to_string(sender.value) + ", " + std::to_string(n) +
                    "arguments");
      for (std::size_t k = 0; k < types.size(); ++k) {
        errors_.debug("Type " + std::to_string(types[k]) + " => " +
                      to_display(a.args[2 + k].value));
      }
    }
    actions_.push(std::move(a));
  });
}

void ChatMessages::send_message(const std::string& text, std::uint32_t colour) {
  connection_.send(msg::kChat, [&](Outgoing& out) {
    out.payload.u32(colour);
    out.payload.string(text);
  });
}

void ChatMessages::set_mode(bool team_only) {
  connection_.send(msg::kChatMode, [&](Outgoing& out) { out.payload.u8(team_only ? 1 : 0); });
}

void ChatMessages::register_handlers(MessageTable& m) {
  m.on(msg::kChat, [this](std::uint8_t, wire::Reader& r) {
    const PlayerId sender = connection_.slots().players_in.get(r.u8());
    const std::int32_t colour = r.s32();
    std::string text = r.string();
    if (!r.ok()) return;
    // Taken before the text is moved into the record.
    const double length = static_cast<double>(characters(text));
    actions_.push(
        ActionRecord{action::kChat,
                     sender.value,
                     {{{}, Value(colour)}, {{}, Value(std::move(text))}, {{}, Value(length)}}});
  });
}

}  // namespace cf::service
