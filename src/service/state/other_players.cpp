#include "service/state/other_players.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "service/state/fields.h"
#include "service/state/handle_value.h"
#include "service/state/motion_maths.h"
#include "service/state/value_reading.h"
#include "service/wire/message_ids.h"
#include "service/wire/packed_motion.h"
#include "service/wire/position_message.h"
#include "service/wire/variable.h"

namespace cf::service {

namespace msg = wire::msg;

namespace {

bool same_letters(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

SmoothingClock OtherPlayers::clock() const {
  return SmoothingClock{d_.host.micros(), d_.options.timer_threshold()};
}

OtherPlayer* OtherPlayers::find(PlayerId id) {
  const auto it = players_.find(id);
  return it == players_.end() ? nullptr : &it->second;
}

const OtherPlayer* OtherPlayers::record(PlayerId id) const {
  const auto it = players_.find(id);
  return it == players_.end() ? nullptr : &it->second;
}

PlayerId OtherPlayers::orv_other_find(int i) const {
  if (i < 0 || i >= orv_other_count()) return PlayerId(0);
  return order_[static_cast<std::size_t>(i)];
}

PlayerId OtherPlayers::orv_other_find_by_name(const std::string& name) const {
  for (const PlayerId id : order_) {
    const auto n = variable(id, "name");
    if (n && n->is_text() && same_letters(n->text(), name)) return id;
  }
  return PlayerId(-1);
}

std::optional<Value> OtherPlayers::variable(PlayerId id, const std::string& name) const {
  const OtherPlayer* p = record(id);
  if (p == nullptr) return std::nullopt;
  if (name == "x") return Value(p->motion.shown_x);
  if (name == "y") return Value(p->motion.shown_y);
  if (name == "speed") return Value(p->motion.shown_speed);
  if (name == "direction") return Value(p->motion.shown_direction);
  return held_in(p->vars, name);
}

bool OtherPlayers::orv_other_exists(PlayerId id, const std::string& name) const {
  return variable(id, name).has_value();
}

double OtherPlayers::orv_other_get_real(PlayerId id, const std::string& name) const {
  return real_of(variable(id, name));
}

std::string OtherPlayers::orv_other_get_string(PlayerId id, const std::string& name) const {
  return text_of(variable(id, name));
}

bool OtherPlayers::orv_other_isreal(PlayerId id, const std::string& name) const {
  const auto v = variable(id, name);
  return !v || v->is_number();
}

Value OtherPlayers::orv_other_get(PlayerId id, const std::string& name) const {
  d_.errors.verify();
  if (orv_other_isreal(id, name)) return Value(orv_other_get_real(id, name));
  return Value(orv_other_get_string(id, name));
}

int OtherPlayers::orv_other_admin_rights(PlayerId id) const {
  const OtherPlayer* p = record(id);
  return p == nullptr ? 0 : p->admin_rights;
}

bool OtherPlayers::index_changed(PlayerId id) {
  OtherPlayer* p = find(id);
  if (p == nullptr) return false;
  return std::exchange(p->image_index_arrived, false);
}

void OtherPlayers::on_presence(wire::Reader& r) {
  const std::uint8_t kind = r.u8();
  const PlayerId id = d_.connection.slots().players_in.get(r.u8());
  const bool arrives = kind == 0 || kind == 2;
  std::string name = arrives ? r.string() : std::string();
  if (!r.ok() || kind > 3) return;
  if (arrives) {
    if (players_.contains(id)) {
      if (d_.errors.debugging()) {
        d_.errors.error(
            "The server is sending corrupt data: The player that was supposed to login, is "
            "already logged in.");
      }
      return;
    }
    OtherPlayer p;
    p.id = id;
    p.name = name;
    p.vars.emplace("name", Value(name));
    players_.emplace(id, std::move(p));
    order_.push_back(id);
    d_.actions.push(ActionRecord{kind == 0 ? action::kPlayerLogin : action::kPlayerPresent,
                                 id.value,
                                 {ActionArgument{{}, Value(std::move(name))}}});
    return;
  }
  if (players_.erase(id) > 0) {
    std::erase(order_, id);
  } else if (d_.errors.debugging()) {
    d_.errors.error(
        "Player possibly logged out without calling orv_logout, and is now stuck in the server.");
  }
  d_.actions.orv_action_push(kind == 1 ? action::kPlayerLogout : action::kPlayerLeave, id.value);
}

void OtherPlayers::on_variable(wire::Reader& r) {
  const PlayerId id = d_.connection.slots().players_in.get(r.u8());
  OtherPlayer* p = find(id);
  if (p == nullptr) {
    if (d_.errors.debugging()) {
      d_.errors.error(
          "Server is sending corrupt player info (variables): Player does not exist (id = " +
          std::to_string(id.value) + ")");
    }
    return;
  }
  wire::Variable v =
      wire::read_variable(r, d_.connection.slots().names_in, wire::VariableKind::player);
  if (!r.ok()) return;
  if (v.name == "image_index") p->image_index_arrived = true;
  if (d_.errors.debugging()) {
    d_.errors.debug(to_display(p->vars["name"]) + " -> *" + v.name + " = " + to_display(v.value));
  }
  p->vars[v.name] = std::move(v.value);
}

void OtherPlayers::on_position(std::uint8_t id, wire::Reader& r) {
  const PlayerId player = d_.connection.slots().players_in.get(r.u8());
  OtherPlayer* p = find(player);
  if (p == nullptr) {
    if (d_.errors.debugging()) {
      d_.errors.error("Server is sending corrupt player info (4D): Player does not exist (id = " +
                      std::to_string(player.value) + ")");
    }
    return;
  }
  Smoothing& s = p->motion;
  wire::Position pos{s.x, s.y, s.speed, s.direction};
  wire::read_position(r, static_cast<std::uint8_t>(id - wire::kPositionBase), pos);
  if (!r.ok()) return;
  s.speed_correction =
      s.delay == 0 ? 0 : point_distance(s.shown_x, s.shown_y, pos.x, pos.y) / s.delay;
  receive_target(s, pos.x, pos.y, pos.speed, pos.direction, clock());
}

void OtherPlayers::on_4d(wire::Reader& r) {
  const PlayerId player = d_.connection.slots().players_in.get(r.u8());
  const double x = r.s32();
  const double y = r.s32();
  const wire::SpeedDirection sd = wire::read_speed_dir24(r);
  OtherPlayer* p = find(player);
  if (!r.ok() || p == nullptr) return;
  receive_target(p->motion, x, y, sd.speed, sd.direction, clock());
}

void OtherPlayers::on_admin_rights(wire::Reader& r) {
  const PlayerId player = d_.connection.slots().players_in.get(r.u8());
  const std::uint8_t rights = r.u8();
  if (!r.ok()) return;
  OtherPlayer* p = find(player);
  if (p != nullptr) {
    p->admin_rights = rights;
  } else if (d_.errors.debugging()) {
    d_.errors.error("Server is sending corrupt admin info");
  }
}

void OtherPlayers::register_handlers(MessageTable& m) {
  using R = wire::Reader;
  m.on(msg::kPlayerPresence, [this](std::uint8_t, R& r) { on_presence(r); });
  m.on(msg::kPlayerVariable, [this](std::uint8_t, R& r) { on_variable(r); });
  m.on(msg::kPlayer4d, [this](std::uint8_t, R& r) { on_4d(r); });
  m.on(msg::kAdminRights, [this](std::uint8_t, R& r) { on_admin_rights(r); });
  m.on_range(msg::kPositionFirst, msg::kPositionLast,
             [this](std::uint8_t id, R& r) { on_position(id, r); });
}

void OtherPlayers::arrive(const ActionRecord& r, bool notice) {
  const std::string name = r.args.empty() ? std::string() : to_display(r.args[0].value);
  Instance* inst = d_.other_object.valid() ? d_.scene.create(d_.other_object, 0, 0) : nullptr;
  if (auto* f = dynamic_cast<PlayerFields*>(inst)) {
    f->player_id = PlayerId(r.from);
    f->last_chat_message.clear();
    f->last_chat_time = 0;
    f->last_chat_color = 0;
    f->name = name;
  }
  // The callback is told of the new instance, or of the player id when no instance stands for it.
  const double who =
      inst != nullptr ? handle_value(inst->handle()).number() : static_cast<double>(r.from);
  d_.callbacks.run(Callback::login, {Value(who)});
  if (notice) d_.notices.show(Notice::login, name + " logged in");
}

void OtherPlayers::leave(const ActionRecord& r, bool notice) {
  if (!d_.other_object.valid()) return;
  for (Instance* inst : d_.scene.all(d_.other_object)) {
    auto* f = dynamic_cast<PlayerFields*>(inst);
    if (f == nullptr || f->player_id.value != r.from || !inst->alive()) continue;
    if (notice) d_.notices.show(Notice::logout, f->name + " logged out");
    const double view = handle_value(inst->handle()).number();
    d_.callbacks.run(Callback::logout, {Value(view)});
    if (inst->alive()) inst->destroy();
  }
}

void OtherPlayers::register_actions(ActionQueue& actions) {
  actions.on(action::kPlayerLogin, [this](const ActionRecord& r) { arrive(r, true); });
  actions.on(action::kPlayerPresent, [this](const ActionRecord& r) { arrive(r, false); });
  actions.on(action::kPlayerLogout, [this](const ActionRecord& r) { leave(r, true); });
  actions.on(action::kPlayerLeave, [this](const ActionRecord& r) { leave(r, false); });
}

void OtherPlayers::smooth() {
  const SmoothingClock c = clock();
  const double mode = d_.options.spc();
  for (auto& [id, p] : players_)
    smoothing_step(p.motion, mode, c);
}

void OtherPlayers::update_instances(RoomId room) {
  if (!d_.other_object.valid()) return;
  for (Instance* inst : d_.scene.all(d_.other_object)) {
    auto* f = dynamic_cast<PlayerFields*>(inst);
    if (f == nullptr) continue;
    const PlayerId id = f->player_id;
    f->room_id = orv_other_get_real(id, "room");
    if (f->room_id != room.value) {
      inst->x = -1000;
      inst->y = -1000;
      inst->visible = false;
      continue;
    }
    set_finite(inst->x, orv_other_get_real(id, "x"));
    set_finite(inst->y, orv_other_get_real(id, "y"));
    const double direction = orv_other_get_real(id, "direction");
    const double speed = orv_other_get_real(id, "speed");
    if (finite(direction)) inst->motion.set_direction(direction);
    if (finite(speed)) inst->motion.set_speed(speed);
    inst->visible = true;
    if (d_.options.sync_sprite() != 0) {
      const bool frame = index_changed(id);
      if (frame && d_.options.sync_imageindex() != 0) {
        set_finite(inst->image_index, orv_other_get_real(id, "image_index"));
      }
      const double sprite = orv_other_get_real(id, "sprite_index");
      if (finite(sprite) && std::fabs(sprite) < 2147483647.0) {
        inst->sprite = SpriteId(static_cast<std::int32_t>(sprite));
      }
      set_finite(inst->image_speed, orv_other_get_real(id, "image_speed"));
      auto scale = [](double s) { return s == 0 ? 0.0001 : s; };
      set_finite(inst->image_xscale, scale(orv_other_get_real(id, "image_xscale")));
      set_finite(inst->image_yscale, scale(orv_other_get_real(id, "image_yscale")));
      set_finite(inst->image_alpha, orv_other_get_real(id, "image_alpha"));
      set_finite(inst->image_angle, orv_other_get_real(id, "image_angle"));
      const double blend = orv_other_get_real(id, "image_blend");
      if (finite(blend) && blend >= 0 && blend <= 0xFFFFFF) {
        inst->image_blend = Colour(static_cast<std::uint32_t>(blend));
      }
    }
    f->name = orv_other_get_string(id, "name");
  }
}

void OtherPlayers::show_chat(PlayerId id, const std::string& text, std::uint32_t colour) {
  if (!d_.other_object.valid()) return;
  for (Instance* inst : d_.scene.all(d_.other_object)) {
    auto* f = dynamic_cast<PlayerFields*>(inst);
    if (f == nullptr || f->player_id != id) continue;
    f->last_chat_message = text;
    f->last_chat_color = colour;
    f->last_chat_time = d_.host.millis();
  }
}

void OtherPlayers::forget() {
  players_.clear();
  order_.clear();
}

}  // namespace cf::service
