/*
 * Answers the service's request for resource names and handles update status, the player's
 * location, the sending policy and data updates. A resource request is queued as an action, and
 * report() runs when that action is handled, sending one message per existing resource. Update and
 * location messages are kept in members for the getters, while data update replies and tokens are
 * passed on through the action queue. The unsupported calls end in errors_.fatal().
 */
#include "service/state/service_info.h"

#include "service/wire/message_ids.h"

namespace cf::service {

namespace msg = wire::msg;

namespace {

constexpr int kResourceIndices = 1000;
constexpr int kSpriteResources = 4;
// Starts with a space because the function's name is put in front of it.
constexpr std::string_view kUnsupported =
    " is not supported in the Networking API version of Orvane Server :(";

}  // namespace

void Resources::set_resource(int kind, std::int32_t index, const std::string& name) {
  connection_.send(msg::kResourceName, [&](Outgoing& out) {
    out.payload.u8(static_cast<std::uint8_t>(kind));
    out.payload.s32(index);
    out.payload.string(name);
  });
}

// The name comes from sprite_name_, so set_resource_spritename() must be called first for each
// sprite. The eight numbers are width, height, origin x and y, then the box as y1, x1, x2, y2.
void Resources::set_resource_sprite(std::int32_t index,
                                    const std::array<std::int32_t, 8>& geometry) {
  connection_.send(msg::kResourceSprite, [&](Outgoing& out) {
    out.payload.s32(index);
    out.payload.string(sprite_name_);
    for (const std::int32_t v : geometry)
      out.payload.s32(v);
  });
}

// Declared noreturn, as are the three unsupported update calls below, so fatal() must not come
// back: returning from such a function is undefined behaviour.
void Resources::orv_request_resource() {
  errors_.fatal(
      "File downloading is not supported in the Networking API version of Orvane Server :(");
}

// Kinds are 0 for sounds, 1 for object kinds, 2 for rooms, 3 for scripts and 4 for sprites.
// Another number, or a scene without an engine, sends nothing.
void Resources::report(int kind) {
  const Assets* assets = scene_.assets();
  for (int i = 0; i < kResourceIndices; ++i) {
    std::string name;
    bool exists = false;
    if (kind == 0 && assets != nullptr) {
      if (const auto* d = assets->sound(SoundId(i))) name = d->name, exists = true;
    } else if (kind == 1) {
      if (const KindInfo* k = scene_.kind(KindId(i))) name = k->name, exists = true;
    } else if (kind == 2 && assets != nullptr) {
      if (const auto* d = assets->room(RoomId(i))) name = d->name, exists = true;
    } else if (kind == 3 && scene_.scripts() != nullptr) {
      if (scene_.scripts()->exists(ScriptId(i))) {
        name = std::string(scene_.scripts()->name(ScriptId(i)));
        exists = true;
      }
    } else if (kind == kSpriteResources && assets != nullptr) {
      // exists stays false for a sprite, so its name goes out once, inside the sprite message, and
      // set_resource() is not called as well.
      if (const SpriteDef* d = assets->sprite(SpriteId(i))) {
        set_resource_spritename(d->name);
        // The casts below drop fractions towards zero, so an origin of 15.5 is sent as 15.
        const auto box = d->shape.box;
        set_resource_sprite(
            i, {d->width, d->height, static_cast<std::int32_t>(d->origin.x),
                static_cast<std::int32_t>(d->origin.y), static_cast<std::int32_t>(box.y1),
                static_cast<std::int32_t>(box.x1), static_cast<std::int32_t>(box.x2),
                static_cast<std::int32_t>(box.y2)});
      }
    }
    if (exists) set_resource(kind, i, name);
  }
}

void Resources::register_handlers(MessageTable& m, ActionQueue& actions) {
  // The handler keeps a reference to the queue, which must therefore outlive the message table.
  // The requested kind travels in the action's from field, where the action handler below reads
  // it.
  m.on(msg::kResourceRequest, [&actions](std::uint8_t, wire::Reader& r) {
    const std::uint8_t kind = r.u8();
    if (r.ok()) actions.orv_action_push(action::kResourceList, kind);
  });
  actions.on(action::kResourceList,
             [this](const ActionRecord& a) { report(static_cast<int>(a.from)); });
}

// Only the first call ends the game; the flag is never set again, so later calls do nothing.
void Updates::orv_update_apply() {
  if (!can_apply_) return;
  can_apply_ = false;
  scene_.end_game();
}

void Updates::orv_update_start() {
  errors_.fatal(std::string("orv_update_start").append(kUnsupported));
}
void Updates::orv_update_progress() {
  errors_.fatal(std::string("orv_update_progress").append(kUnsupported));
}
void Updates::orv_update_isfinished() {
  errors_.fatal(std::string("orv_update_isfinished").append(kUnsupported));
}

void Updates::register_handlers(MessageTable& m) {
  // received_ is set by either answer. It lets orv_update_check() tell no answer yet, -1, from no
  // update, 0.
  m.on(msg::kUpdateAvailable, [this](std::uint8_t, wire::Reader&) {
    available_ = true;
    received_ = true;
  });
  m.on(msg::kNoUpdate, [this](std::uint8_t, wire::Reader&) {
    available_ = false;
    received_ = true;
  });
}

void Location::register_handlers(MessageTable& m) {
  m.on(msg::kLocation, [this](std::uint8_t, wire::Reader& r) {
    const std::uint32_t iso = r.u32();
    std::string code = r.string();
    std::string name = r.string();
    std::string languages = r.string();
    // Nothing is stored until all four fields have been read, so a cut-off message leaves the
    // earlier location whole.
    if (!r.ok()) return;
    iso_number_ = iso;
    country_code_ = std::move(code);
    country_name_ = std::move(name);
    languages_ = std::move(languages);
  });
}

void SendingPolicy::orv_optimize_set_sending_policy(std::int32_t a, std::uint8_t b) {
  connection_.send(msg::kSendingPolicy, [&](Outgoing& out) {
    out.payload.s32(a);
    out.payload.u8(b);
  });
}

std::int32_t SendingPolicy::orv_optimize_request_data_update(std::int32_t a, std::int32_t b,
                                                             const std::string& text) {
  // The upper bound is the largest 32-bit signed value, so the cast loses nothing. Without an
  // engine the scene returns the lower bound, and each id is 1.
  const auto id = static_cast<std::int32_t>(scene_.random_integer(1, 2147483647));
  connection_.send(msg::kDataUpdate, [&](Outgoing& out) {
    out.payload.s32(id);
    out.payload.s32(a);
    out.payload.s32(b);
    out.payload.string(text);
  });
  return id;
}

void SendingPolicy::register_handlers(MessageTable& m) {
  m.on(msg::kDataUpdateReply, [this](std::uint8_t, wire::Reader& r) {
    const std::int32_t v = r.s32();
    if (r.ok()) actions_.orv_action_push(action::kDataUpdateResult, v);
  });
  m.on(msg::kAuthToken, [this](std::uint8_t, wire::Reader& r) {
    // The token travels as the action's value, with 0 as its from field.
    std::string token = r.string();
    if (r.ok()) actions_.orv_action_push1(action::kAuthToken, 0, Value(std::move(token)));
  });
}

}  // namespace cf::service
