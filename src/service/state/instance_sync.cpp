/*
 * Keeps a record for each instance synchronised under an id and carries its state between the game
 * and the service. orv_instance_sync() collects variables, announces the instance, stores a record
 * and runs the user event. After that per_frame() copies an own instance into its record, or a
 * record of another player into its instance, and send_changes() smooths the others' motion and
 * sends what was marked as changed. The records, their order and the map from instance to id
 * describe the same set and must change together.
 */
#include "service/state/instance_sync.h"

#include "platform/base/geometry.h"
#include "service/core/whole_number.h"
#include "service/state/fields.h"
#include "service/state/handle_value.h"
#include "service/state/local_variables.h"
#include "service/state/motion_maths.h"
#include "service/state/value_reading.h"
#include "service/wire/message_ids.h"
#include "service/wire/packed_motion.h"
#include "service/wire/variable.h"

namespace cf::service {

namespace msg = wire::msg;

// Takes either a sync id or an instance handle; a handle is first turned into its id through
// by_instance_. Returns null when either step finds nothing. The pointer lasts until the record is
// destroyed.
SyncedRecord* InstanceSync::find(SyncTarget t) {
  SyncId id;
  if (const auto* s = std::get_if<SyncId>(&t)) {
    id = *s;
  } else {
    const auto it = by_instance_.find(std::get<InstanceHandle>(t));
    if (it == by_instance_.end()) return nullptr;
    id = it->second;
  }
  const auto it = records_.find(id);
  return it == records_.end() ? nullptr : &it->second;
}

const SyncedRecord* InstanceSync::record(SyncTarget t) const {
  // find() itself changes nothing, so the const_cast only shares the lookup, and the result is
  // const again.
  return const_cast<InstanceSync*>(this)->find(t);
}

const SyncedRecord* InstanceSync::record_at(std::size_t i) const {
  // Relies on order_ naming only ids that records_ holds, as at() throws otherwise.
  return i < order_.size() ? &records_.at(order_[i]) : nullptr;
}

// Position comes from the smoothed motion, not from the values last set or received. Speed and
// direction do so only after a first smoothing step; before it they are looked up among the
// variables like other names.
std::optional<Value> InstanceSync::variable(SyncTarget t, const std::string& name) const {
  const SyncedRecord* r = record(t);
  if (r == nullptr) return std::nullopt;
  if (name == "x") return Value(r->motion.shown_x);
  if (name == "y") return Value(r->motion.shown_y);
  if (name == "speed" && r->stepped) return Value(r->motion.shown_speed);
  if (name == "direction" && r->stepped) return Value(r->motion.shown_direction);
  return held_in(r->vars, name);
}

// An unknown instance reports player id 0.
PlayerId InstanceSync::orv_instance_get_owner(SyncTarget t) const {
  const SyncedRecord* r = record(t);
  return r == nullptr ? PlayerId(0) : r->owner;
}

double InstanceSync::orv_instance_get_real(SyncTarget t, const std::string& name) const {
  return real_of(variable(t, name));
}

std::string InstanceSync::orv_instance_get_string(SyncTarget t, const std::string& name) const {
  return text_of(variable(t, name));
}

// An unknown instance counts as real, but a known instance without the variable does not.
// orv_instance_get follows this, so the first case is answered as a number and the second as text.
bool InstanceSync::orv_instance_isreal(SyncTarget t, const std::string& name) const {
  if (record(t) == nullptr) return true;
  const auto v = variable(t, name);
  return v && v->is_number();
}

Value InstanceSync::orv_instance_get(SyncTarget t, const std::string& name) const {
  if (orv_instance_isreal(t, name)) return Value(orv_instance_get_real(t, name));
  return Value(orv_instance_get_string(t, name));
}

// An instance without a record counts as owned.
bool InstanceSync::orv_instance_is_owner(SyncTarget t) const {
  const SyncedRecord* r = record(t);
  return r == nullptr || r->owner == d_.identity.player_id;
}

void InstanceSync::unknown_target(SyncTarget t) const {
  if (!d_.errors.debugging()) return;
  const auto* id = std::get_if<SyncId>(&t);
  d_.errors.debug(
      "orv_instance_set_*: Unknown instance " +
      (id != nullptr ? std::to_string(id->value) : handle_text(std::get<InstanceHandle>(t))));
}

bool InstanceSync::orv_instance_set(SyncTarget t, const std::string& name, const Value& value) {
  if (value.is_number()) return orv_instance_set_real(t, name, value.number());
  return orv_instance_set_string(t, name, value.text());
}

// The four motion names go to the record's position values, other names to its variables. False
// means only that the target is unknown; setting an equal value still returns true.
bool InstanceSync::orv_instance_set_real(SyncTarget t, const std::string& name, double value) {
  SyncedRecord* r = find(t);
  if (r == nullptr) {
    unknown_target(t);
    return false;
  }
  double* field = name == "x"           ? &r->values.x
                  : name == "y"         ? &r->values.y
                  : name == "speed"     ? &r->values.speed
                  : name == "direction" ? &r->values.direction
                                        : nullptr;
  if (field != nullptr) {
    if (*field != value) {
      *field = value;
      // Only a flag: however many of the four values change before the next send_changes(), one
      // motion message carries them all.
      r->has_moved = true;
    }
    return true;
  }
  store_variable(*r, name, Value(value));
  return true;
}

// A new name is queued at once; a known one only if the value differs. Unlike global variables the
// comparison is exact, so 1 to 1.001 is queued.
void InstanceSync::store_variable(SyncedRecord& r, const std::string& name, Value value) {
  const auto it = r.vars.find(name);
  if (it == r.vars.end()) {
    r.names.push_back(name);
    r.changed.push_back(name);
    r.precision[name] = kDefaultPrecision;
    r.vars.emplace(name, std::move(value));
    return;
  }
  if (!(it->second == value)) r.changed.push_back(name);
  it->second = std::move(value);
}

// Text goes to the variables under whatever name is given, since the motion fields hold numbers
// only.
bool InstanceSync::orv_instance_set_string(SyncTarget t, const std::string& name,
                                           const std::string& value) {
  SyncedRecord* r = find(t);
  if (r == nullptr) {
    unknown_target(t);
    return false;
  }
  store_variable(*r, name, Value(value));
  return true;
}

// Only asks the service; the owner in the record stays as it is here.
void InstanceSync::orv_instance_handover(SyncTarget t) {
  const SyncedRecord* r = record(t);
  if (r == nullptr) return;
  const std::uint16_t wire_id = r->id.wire();
  d_.connection.send(msg::kHandover, [&](Outgoing& out) { out.payload.u16(wire_id); });
}

void InstanceSync::orv_instance_handover_all() {
  // By each record's instance: a record not yet linked to one is not handed over.
  for (const SyncId id : std::vector<SyncId>(order_))
    orv_instance_handover(records_.at(id).instance);
}

// Removes the record without telling the service. The id comes by value because a reference into
// the record would dangle once it is erased, and by_instance_ is cleaned first because its key is
// read from the record.
bool InstanceSync::orv_instance_sync_destroy_silent(SyncId id) {
  const auto it = records_.find(id);
  if (it == records_.end()) return false;
  by_instance_.erase(it->second.instance);
  std::erase(order_, id);
  records_.erase(it);
  return true;
}

bool InstanceSync::orv_instance_sync_destroy(SyncTarget t) {
  SyncedRecord* r = find(t);
  if (r == nullptr) return false;
  // Copied, since the next call destroys the record r points to.
  const SyncId id = r->id;
  orv_instance_sync_destroy_silent(id);
  d_.connection.send(msg::kSyncDestroy, [&](Outgoing& out) { out.payload.u16(id.wire()); });
  return true;
}

// Searches this client's block of ids as a ring, starting after the last one given, so a freed id
// is not handed out again at once. The result is not reserved: it counts as used only when
// add_record() stores it. After one full round without a free id the result is empty.
std::optional<SyncId> InstanceSync::gain_sync_id() {
  auto id_at = [this](int offset) {
    // Ids wrap at 16 bits: a start of 65530 with offset 10 gives 65540, which becomes 4.
    return SyncId::from_wire(static_cast<std::uint16_t>((range_start_ + offset) & 0xFFFF));
  };
  offset_ = (offset_ + 1) % kSyncBlock;
  for (int tries = 0; tries < kSyncBlock; ++tries) {
    if (!records_.contains(id_at(offset_))) return id_at(offset_);
    offset_ = (offset_ + 1) % kSyncBlock;
  }
  if (d_.errors.debugging()) {
    d_.errors.error(
        "This client is syncing more than 1000 instances at the same time. There's a limit on "
        "the number of instances a client can sync. If you need more, you should destroy "
        "others.");
  }
  return std::nullopt;
}

// Fills the next slot for the coming orv_instance_sync() call. The limit is tested before the
// write, which would otherwise run past the end of slots_.
void InstanceSync::orv_instance_sync_var_add(const Value& name, const Value& value,
                                             double precision) {
  if (!name.is_text()) {
    d_.errors.error(
        "orv_instance_sync_var_add: Expected argument 1 to be a string. Please note variable "
        "names should be written with quotes.");
    return;
  }
  if (added_ >= kSyncVariableSlots) {
    d_.errors.error("You cannot sync more than 13 variables!");
    return;
  }
  // A name added twice keeps its first value here, while slots_ takes both entries in order.
  pending_map_.try_emplace(name.text(), value);
  slots_[added_] = SyncVariable{name.text(), value, precision};
  ++added_;
  slot_count_ = std::max(slot_count_, added_);
}

// Resetting the count is enough, because readers of slots_ stop at slot_count_.
void InstanceSync::clear_pending() {
  slot_count_ = 0;
}

// The id must be new: for one already held, order_ would get a second entry while emplace keeps
// the old record. The returned reference stays valid when other records are added.
SyncedRecord& InstanceSync::add_record(SyncId id, InstanceHandle inst, const SyncBody& body,
                                       bool full, PlayerId owner, RoomId room) {
  SyncedRecord rec;
  rec.id = id;
  rec.instance = inst;
  rec.values = wire::Position{body.x, body.y, body.speed, body.direction};
  Smoothing& m = rec.motion;
  // Each stage of the smoothing starts at the same place, so a new instance does not glide in from
  // 0,0.
  m.x = m.last_x = m.last_xto = m.shown_x = body.x;
  m.y = m.last_y = m.last_yto = m.shown_y = body.y;
  m.speed = m.last_speed = body.speed;
  m.direction = m.last_direction = body.direction;
  rec.full = full;
  rec.owner = owner;
  // Put into the variables directly, without names or changed, so that creating the record queues
  // no message for it.
  rec.vars["room"] = Value(static_cast<double>(room.value));
  rec.precision["room"] = kDefaultPrecision;
  order_.push_back(id);
  // An invalid handle is left out, or records not yet linked to an instance would share one key.
  if (inst.valid()) by_instance_[inst] = id;
  return records_.emplace(id, std::move(rec)).first->second;
}

void InstanceSync::send_body(SyncKind kind, bool variant, const Instance& inst, SyncId id,
                             RoomId room) {
  // When the room held for the own player is absent or differs from the current one, the room goes
  // out first, ahead of the sync message that belongs to it.
  const Value* own_room = d_.own.held("room");
  if (own_room == nullptr || !(*own_room == Value(static_cast<double>(room.value)))) {
    d_.connection.send(msg::kPlayerVariable, [&](Outgoing& out) {
      wire::write_variable(out.payload, out.send_buffer, out.slots.out(wire::VariableKind::player),
                           "room", Value(static_cast<double>(room.value)), kDefaultPrecision);
    });
  }
  SyncBody body;
  body.kind = kind;
  body.id = id;
  body.object = inst.kind().value;
  body.x = inst.x;
  body.y = inst.y;
  body.direction = inst.motion.direction();
  body.speed = inst.motion.speed();
  body.variables.assign(slots_.begin(), slots_.begin() + static_cast<long>(slot_count_));
  d_.connection.send(sync_message_id(kind, variant),
                     [&](Outgoing& out) { write_sync_body(out, body); });
}

// Wrong argument types end the call before the instance is looked up. An unknown instance, or
// options that do not allow syncing, skip the work without an error.
void InstanceSync::orv_instance_sync(const Value& instance, const Value& kind,
                                     const std::vector<Value>& names) {
  d_.errors.verify();
  const RoomId room = d_.current_room();
  if (!instance.is_number()) {
    d_.errors.error(
        "orv_instance_sync: Got a string as instance (argument 0), but it should be a real.");
    return;
  }
  if (!kind.is_number()) {
    d_.errors.error(
        "orv_instance_sync: Expected the second argument to be a real, but got a string.");
    return;
  }
  const InstanceHandle handle = value_handle(instance);
  Instance* inst = d_.scene.find(handle);
  if (inst != nullptr && d_.options.can_sync()) {
    for (const Value& name : names) {
      // A name that is not text still goes on with an empty value, so that
      // orv_instance_sync_var_add reports it; a text name the instance has no variable for is
      // passed over.
      const auto v = name.is_text() ? local_variable_get(*inst, d_.scene, name.text())
                                    : std::optional<Value>(Value());
      if (v) orv_instance_sync_var_add(name, *v, 0.01);
    }
    const int k = checked_whole(kind.number()).value_or(0);  // NaN or huge: no kind
    const bool variant = (k & kSyncVariantBit) != 0;
    std::optional<SyncKind> sync;
    // Full is tested before extended, so a kind with the bits of both counts as full. These two
    // need all their bits, onetime needs just one.
    if ((k & kSyncFull) == kSyncFull) {
      sync = SyncKind::full;
    } else if ((k & kSyncExtended) == kSyncExtended) {
      sync = SyncKind::extended;
    } else if ((k & kSyncOnetime) != 0) {
      sync = SyncKind::onetime;
    } else {
      d_.errors.error(
          "orv_instance_sync: Invalid second argument. The argument should be is_onetime, "
          "is_extended, or is_full");
      return;  // the variables added for this call stay pending, their count with them
    }
    std::optional<SyncId> id;
    bool sent = true;
    // A onetime sync gets no id and no record: it is sent once and not followed afterwards.
    if (*sync != SyncKind::onetime) {
      id = gain_sync_id();
      sent = id.has_value();  // with every id of the block in use, the instance stays local
    }
    if (sent) {
      send_body(*sync, variant, *inst, id.value_or(SyncId()), room);
      if (id) {
        // Built without variables, as add_record() reads only position and motion from it.
        SyncBody body{*sync,
                      *id,
                      inst->kind().value,
                      inst->x,
                      inst->y,
                      inst->motion.direction(),
                      inst->motion.speed(),
                      {}};
        SyncedRecord& rec =
            add_record(*id, handle, body, *sync == SyncKind::full, d_.identity.player_id, room);
        // Only a full record takes over the variables. They are also queued, so send_changes()
        // sends each again with its own precision.
        if (rec.full) {
          for (std::size_t i = 0; i < slot_count_; ++i) {
            const SyncVariable& v = slots_[i];
            rec.vars[v.name] = v.value;
            rec.precision[v.name] = v.precision;
            rec.changed.push_back(v.name);
            rec.names.push_back(v.name);
          }
          // add_record() has stored the current room; a different room held for the own player
          // replaces it here and is queued.
          if (const Value* own_room = d_.own.held("room")) orv_instance_set(*id, "room", *own_room);
        }
      }
      // Comes after the send and the record, which both read the slots.
      clear_pending();
      auto* f = dynamic_cast<SyncedFields*>(inst);
      if (f != nullptr) {
        if (id) f->sync_id = *id;
        // Filled before the user event so that its code can read the synchronised variables.
        f->variable_map = pending_map_;
        f->last_x = inst->x;
        f->last_y = inst->y;
        f->owner = d_.identity.player_id;
      }
      d_.scene.user_event(*inst, kSyncedEvent);
      // The event may have destroyed the instance, so its fields are touched only while it is
      // alive.
      if (f != nullptr && inst->alive()) f->variable_map.clear();
      pending_map_.clear();
    }
  }
  added_ = 0;
}

// For each record smooths the motion if another player owns it, then sends queued variables, then
// the motion if it changed. One clock reading serves the whole pass, so the records are smoothed
// for the same moment.
void InstanceSync::send_changes() {
  const SmoothingClock clock{d_.host.micros(), d_.options.timer_threshold()};
  for (const SyncId id : order_) {
    SyncedRecord& r = records_.at(id);
    if (r.full && r.owner != d_.identity.player_id) {
      smoothing_step(r.motion, d_.options.spc(), clock);
      r.stepped = true;
    }
    for (const std::string& name : r.changed) {
      // Read at send time: a name queued twice goes out twice with the latest value.
      const Value& value = r.vars.at(name);
      const double p = r.precision.contains(name) ? r.precision.at(name) : kDefaultPrecision;
      d_.connection.send(msg::kInstanceVariable, [&](Outgoing& out) {
        out.payload.u16(id.wire());
        wire::write_variable(out.payload, out.send_buffer,
                             out.slots.out(wire::VariableKind::instance), name, value, p);
      });
    }
    r.changed.clear();
    if (r.has_moved) {
      r.has_moved = false;
      d_.connection.send(msg::kInstance4d, [&](Outgoing& out) {
        out.payload.u16(id.wire());
        // The position travels as whole numbers, so fractions of x and y do not reach the other
        // clients.
        out.payload.s32(static_cast<std::int32_t>(wire::whole(r.values.x)));
        out.payload.s32(static_cast<std::int32_t>(wire::whole(r.values.y)));
        wire::write_speed_dir24(out.payload, r.values.speed, r.values.direction);
      });
    }
  }
}

void InstanceSync::per_frame(RoomId room) {
  for (std::size_t i = 0; i < order_.size(); ++i) {
    SyncedRecord& r = records_.at(order_[i]);
    // A record not yet linked to an instance is left alone; otherwise it would be taken for one
    // whose instance is gone.
    if (!r.instance.valid()) continue;
    Instance* inst = d_.scene.find(r.instance);
    if (inst == nullptr) {
      if (d_.errors.debugging()) {
        d_.errors.debug("Instance " + handle_text(r.instance) + " does not exist");
      }
      // The instance is gone. A full record from another room is dropped only here, as leaving the
      // room removed the instance: a record of room 3 while the game is in room 5. In other cases
      // the service is told as well. A record without a room does not count as elsewhere.
      const auto held_room = r.vars.find("room");
      const bool elsewhere =
          held_room != r.vars.end() && !(held_room->second == Value(double(room.value)));
      if (r.full && elsewhere) {
        orv_instance_sync_destroy_silent(r.id);
      } else {
        orv_instance_sync_destroy(r.id);
      }
      continue;
    }
    // Other records are only checked for a lost instance; their motion is not followed.
    if (!r.full) continue;
    auto* f = dynamic_cast<SyncedFields*>(inst);
    if (r.owner == d_.identity.player_id) {
      // Without SyncedFields there is no earlier position, so the distance is 0 and the polyfill
      // stays off.
      const double lx = f != nullptr ? f->last_x : inst->x;
      const double ly = f != nullptr ? f->last_y : inst->y;
      const double dist = point_distance(lx, ly, inst->x, inst->y);
      const double dir = point_direction(lx, ly, inst->x, inst->y);
      if (f != nullptr) {
        f->last_x = inst->x;
        f->last_y = inst->y;
      }
      // For games that move an instance by setting x and y: with speed 0, a step from 10,10 to
      // 13,14 is sent as speed 5 in that direction. A step of 100 or more counts as a jump and
      // keeps speed 0.
      const bool polyfill =
          inst->motion.speed() == 0 && dist > 0 && dist < 100 && d_.options.speed_polyfill() != 0;
      const SyncId id = r.id;
      // Equal values leave the record unmarked, so an instance at rest causes no motion messages.
      orv_instance_set_real(id, "x", inst->x);
      orv_instance_set_real(id, "y", inst->y);
      orv_instance_set_real(id, "speed", polyfill ? dist : inst->motion.speed());
      orv_instance_set_real(id, "direction", polyfill ? dir : inst->motion.direction());
    } else {
      set_finite(inst->x, r.motion.shown_x);
      set_finite(inst->y, r.motion.shown_y);
      // Goes through variable(), so the smoothed values are used once a step has run. A value that
      // is not finite is skipped and the instance keeps its own.
      const double speed = orv_instance_get_real(r.id, "speed");
      const double direction = orv_instance_get_real(r.id, "direction");
      if (finite(speed)) inst->motion.set_speed(speed);
      if (finite(direction)) inst->motion.set_direction(direction);
    }
  }
}

// All three are cleared at once, as the order and the instance map refer to records by id.
void InstanceSync::forget_records() {
  records_.clear();
  order_.clear();
  by_instance_.clear();
}

// Also gives up the block of ids, which forget_records() keeps.
void InstanceSync::forget() {
  forget_records();
  range_start_ = range_max_ = offset_ = 0;
}

}  // namespace cf::service
