/*
 * Collects what the own player publishes and sends it as changes. publish() copies the player
 * object's fields through set_real(), which splits them: the four position values mark bits in
 * changed_bits_, while other names are stored in vars_ and queued in changed_. send_variables()
 * empties that queue with one message per entry. send_position() packs the marked fields into one
 * message, or holds it back while the last sent motion still predicts where the player is.
 */
#include "service/state/own_player.h"

#include <cmath>

#include "platform/base/geometry.h"
#include "service/state/fields.h"
#include "service/state/local_variables.h"
#include "service/state/value_reading.h"
#include "service/wire/message_ids.h"
#include "service/wire/variable.h"

namespace cf::service {

void OwnPlayer::orv_self_set(const std::string& name, const Value& value) {
  d_.errors.verify();
  if (value.is_number()) {
    set_real(name, value.number());
  } else {
    set_string(name, value.text());
  }
}

// The comparison is exact. A bit once set stays set until send_position() sends, even if the value
// goes back to what it was.
void OwnPlayer::set_position_field(int bit, double& field, double value) {
  if (value != field) changed_bits_ |= bit;
  field = value;
}

// A name not held yet is queued whatever the flag says. try_emplace keeps a precision that was set
// before the variable had its first value.
void OwnPlayer::record_change(const std::string& name, Value value, bool changed) {
  auto it = vars_.find(name);
  if (it == vars_.end()) {
    vars_.emplace(name, std::move(value));
    precision_.try_emplace(name, kDefaultPrecision);
    changed_.push_back(name);
    return;
  }
  if (changed) changed_.push_back(name);
  it->second = std::move(value);
}

// The four position names return before vars_ is touched, so held() does not find numbers set here
// under those names.
void OwnPlayer::set_real(const std::string& name, double value) {
  if (name == "x") return set_position_field(wire::position_bit::kX, pos_.x, value);
  if (name == "y") return set_position_field(wire::position_bit::kY, pos_.y, value);
  if (name == "speed") return set_position_field(wire::position_bit::kSpeed, pos_.speed, value);
  if (name == "direction") {
    return set_position_field(wire::position_bit::kDirection, pos_.direction, value);
  }
  const auto it = vars_.find(name);
  const bool changed = it == vars_.end() || number_of(it->second) != value;
  record_change(name, Value(value), changed);
}

void OwnPlayer::set_string(const std::string& name, const std::string& value) {
  const auto it = vars_.find(name);
  // Compared as display text, because the held value may be a number.
  const bool changed = it == vars_.end() || to_display(it->second) != value;
  record_change(name, Value(value), changed);
}

const Value* OwnPlayer::held(const std::string& name) const {
  const auto it = vars_.find(name);
  return it == vars_.end() ? nullptr : &it->second;
}

void OwnPlayer::publish(RoomId room) {
  set_real("room", room.value);
  for (Instance* inst : d_.scene.all(d_.player_object)) {
    if (auto* f = dynamic_cast<PlayerFields*>(inst)) f->player_id = orv_self_playerid();
    set_real("x", inst->x);
    set_real("y", inst->y);
    // Measured before last_x_ and last_y_ are overwritten, so this is the movement since the
    // previous call.
    const double dist = point_distance(last_x_, last_y_, inst->x, inst->y);
    const double dir = point_direction(last_x_, last_y_, inst->x, inst->y);
    last_x_ = inst->x;
    last_y_ = inst->y;
    // Covers objects moved by assigning x and y, whose own speed stays 0. From (10, 10) to (13,
    // 14) the distance is 5, which is published as the speed. A jump of 100 or more is not taken
    // for motion.
    if (inst->motion.speed() == 0 && dist > 0 && dist < 100 && d_.options.speed_polyfill() != 0) {
      set_real("direction", dir);
      set_real("speed", dist);
    } else {
      set_real("direction", inst->motion.direction());
      set_real("speed", inst->motion.speed());
    }
    if (d_.options.sync_sprite() != 0) {
      if (d_.options.sync_imageindex() != 0) set_real("image_index", inst->image_index);
      set_real("sprite_index", inst->sprite.value);
      set_real("image_speed", inst->image_speed);
      set_real("image_xscale", inst->image_xscale);
      set_real("image_yscale", inst->image_yscale);
      set_real("image_alpha", inst->image_alpha);
      set_real("image_angle", inst->image_angle);
      set_real("image_blend", inst->image_blend.bgr);
    }
  }
}

void OwnPlayer::send_variables() {
  for (const std::string& name : changed_) {
    // The queue holds names only, so the value sent is the one held now, not the one held when the
    // change was queued.
    const Value& value = vars_.at(name);
    const double precision = precision_.contains(name) ? precision_.at(name) : kDefaultPrecision;
    if (d_.errors.debugging())
      d_.errors.debug("Sending variable " + name + " = " + to_display(value));
    d_.connection.send(wire::msg::kPlayerVariable, [&](Outgoing& out) {
      wire::write_variable(out.payload, out.send_buffer, out.slots.out(wire::VariableKind::player),
                           name, value, precision);
    });
  }
  changed_.clear();
}

void OwnPlayer::send_position() {
  if (changed_bits_ == 0) return;
  // Counts the steps to predict ahead. With max_skip_ 3, current_skip_ is 3 after a send, so n is
  // 1, then 2 and 3 after each skip. From x 100 at speed 4 and direction 0, that predicts 104, 108
  // and 112.
  const int n = max_skip_ - current_skip_ + 1;
  const double px = prev_.x + lengthdir_x(n * prev_.speed, prev_.direction);
  const double py = prev_.y + lengthdir_y(n * prev_.speed, prev_.direction);
  // Skipped only if the prediction lands on the same whole pixel and skips are left. A player who
  // has stopped is sent at once, since receivers would otherwise keep the old speed. A skip leaves
  // changed_bits_ set, so the fields go out later.
  if (std::round(px) == std::round(pos_.x) && std::round(py) == std::round(pos_.y) &&
      current_skip_ > 0 && pos_.speed != 0) {
    --current_skip_;
    return;
  }
  wire::Bytes fields;
  wire::Writer w(fields);
  // The fields are written before the send because the returned mask is part of the message id.
  const std::uint8_t mask = wire::write_position(w, changed_bits_, pos_);
  d_.connection.send(static_cast<std::uint8_t>(wire::kPositionBase + mask),
                     [&](Outgoing& out) { out.payload.chars(fields); });
  // prev_ follows only the fields just sent, so the next prediction starts from values that have
  // gone out.
  if ((changed_bits_ & wire::position_bit::kX) != 0) prev_.x = pos_.x;
  if ((changed_bits_ & wire::position_bit::kY) != 0) prev_.y = pos_.y;
  if ((changed_bits_ & wire::position_bit::kDirection) != 0) prev_.direction = pos_.direction;
  if ((changed_bits_ & wire::position_bit::kSpeed) != 0) prev_.speed = pos_.speed;
  changed_bits_ = 0;
  current_skip_ = max_skip_;
}

void OwnPlayer::register_actions(ActionQueue& actions) {
  actions.on(action::kSelfVariable, [this](const ActionRecord& r) {
    if (r.args.empty()) return;
    for (Instance* inst : d_.scene.all(d_.player_object))
      local_variable_set(*inst, r.args[0].name, r.args[0].value);
  });
}

// vars_ and changed_ must be cleared together: send_variables() looks up each queued name with
// at(), which throws for a missing one.
void OwnPlayer::forget() {
  vars_.clear();
  precision_.clear();
  changed_.clear();
}

}  // namespace cf::service
