#include "service/core/core_messages.h"

#include "service/wire/message_ids.h"

namespace cf::service {

namespace msg = wire::msg;

void CoreMessages::on_ping(wire::Reader& r, int extra_ms) {
  const std::uint8_t v = r.u8();
  if (!r.ok()) return;
  d_.identity.ping_ms = 3 * v + extra_ms;
  d_.connection.send(msg::kPingReply);
}

void CoreMessages::on_sound_command(wire::Reader& r) {
  constexpr int kOperations[] = {action::kSoundPlay, action::kSoundLoop, action::kSoundStop};
  const std::int32_t sound = r.s32();
  const std::uint8_t operation = r.u8();
  if (!r.ok() || operation > 2) return;
  d_.actions.orv_action_push(kOperations[operation], sound);
}

void CoreMessages::on_kicked(wire::Reader& r) {
  const std::uint8_t status = r.u8();
  std::string reason = r.string();
  if (!r.ok()) return;
  d_.identity.status = status;
  d_.actions.orv_action_push1(action::kKicked, 0, Value(std::move(reason)));
  d_.login.orv_logout();
}

void CoreMessages::on_server_error(wire::Reader& r) {
  // While errors are hidden the text is skipped unread.
  if (!d_.errors.shown()) return;
  const std::string text = r.string();
  if (!r.ok()) return;
  d_.errors.error("SERVER ERROR: " + text);
}

void CoreMessages::queue_with_value(wire::Reader& r, int type) {
  const std::int32_t value = r.s32();
  if (!r.ok()) return;
  d_.actions.orv_action_push1(type, 0, Value(value));
}

void CoreMessages::register_slot_definitions(MessageTable& messages) {
  messages.on_range(msg::kNameSlotFirst, msg::kNameSlotLast, [this](std::uint8_t id, auto& r) {
    const std::uint8_t slot = r.u8();
    std::string name = r.string();
    const std::uint8_t type = r.u8();
    // Slots 0 and 1 stand for the inline forms and cannot be redefined.
    if (!r.ok() || slot < wire::kFirstSlot) return;
    const auto kind = static_cast<wire::VariableKind>(id - msg::kNameSlotFirst);
    d_.connection.slots().names_in.define(kind, slot, std::move(name), type);
  });
  messages.on(msg::kPlayerSlot, [this](std::uint8_t, wire::Reader& r) {
    const std::uint8_t slot = r.u8();
    const PlayerId player = r.id64();
    if (!r.ok()) return;
    d_.connection.slots().players_in.define(slot, player);
  });
}

void CoreMessages::register_handlers(MessageTable& m) {
  using R = wire::Reader;
  m.on(msg::kConnectAccepted, [this](std::uint8_t, R&) {
    d_.connection.set_accepted();
    if (d_.errors.debugging()) d_.errors.debug("Connected!");
  });
  m.on(msg::kServerError, [this](std::uint8_t, R& r) { on_server_error(r); });
  m.on(msg::kSoundCommand, [this](std::uint8_t, R& r) { on_sound_command(r); });
  m.on(msg::kSelfId, [this](std::uint8_t, R& r) {
    const PlayerId id = r.id64();
    if (r.ok()) d_.identity.player_id = id;
  });
  m.on(msg::kSelfAdmin, [this](std::uint8_t, R& r) {
    const std::uint8_t rights = r.u8();
    if (r.ok()) d_.identity.admin_rights = rights;
  });
  m.on(msg::kGuest, [this](std::uint8_t, R&) { d_.identity.guest = true; });
  m.on(msg::kMasterPlayer, [this](std::uint8_t, R& r) {
    const std::uint8_t slot = r.u8();
    if (r.ok()) d_.identity.master_player = d_.connection.slots().players_in.get(slot);
  });
  m.on(msg::kServerTime, [this](std::uint8_t, R& r) {
    const std::int32_t seconds = r.s32();
    if (r.ok()) d_.identity.subtract_time = static_cast<double>(d_.host.micros()) / 1e6 - seconds;
  });
  m.on(msg::kIgnored60, [](std::uint8_t, R&) {});
  m.on(msg::kIgnored98, [](std::uint8_t, R&) {});
  m.on(msg::kUdpOffer, [](std::uint8_t, R& r) {
    r.u32();
    r.u32();
  });
  m.on(msg::kRoomGoto, [this](std::uint8_t, R& r) { queue_with_value(r, action::kRoomGoto); });
  m.on(msg::kRoomNext,
       [this](std::uint8_t, R&) { d_.actions.orv_action_push(action::kRoomGotoNext, 0); });
  m.on(msg::kRoomPrevious,
       [this](std::uint8_t, R&) { d_.actions.orv_action_push(action::kRoomGotoPrevious, 0); });
  m.on(msg::kRoomRestart,
       [this](std::uint8_t, R&) { d_.actions.orv_action_push(action::kRoomRestart, 0); });
  m.on(msg::kSoundStop,
       [this](std::uint8_t, R& r) { queue_with_value(r, action::kServerSoundStop); });
  m.on(msg::kSoundStopAll,
       [this](std::uint8_t, R&) { d_.actions.orv_action_push(action::kSoundStopAll, 0); });
  m.on(msg::kPing, [this](std::uint8_t, R& r) { on_ping(r, 0); });
  m.on(msg::kPingSlow, [this](std::uint8_t, R& r) { on_ping(r, 768); });
  m.on(msg::kSelfName, [this](std::uint8_t, R& r) {
    std::string name = r.string();
    if (r.ok()) d_.identity.name = std::move(name);
  });
  m.on(msg::kFatal, [this](std::uint8_t, R& r) {
    const std::string text = r.string();
    if (r.ok()) d_.errors.fatal(text);
  });
  m.on(msg::kKicked, [this](std::uint8_t, R& r) { on_kicked(r); });
  register_slot_definitions(m);
}

}  // namespace cf::service
