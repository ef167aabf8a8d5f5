// The synchronisation messages from the service and the creation of received copies.
#include "service/core/whole_number.h"
#include "service/state/fields.h"
#include "service/state/handle_value.h"
#include "service/state/instance_sync.h"
#include "service/state/local_variables.h"
#include "service/state/motion_maths.h"
#include "service/wire/message_ids.h"
#include "service/wire/packed_motion.h"
#include "service/wire/variable.h"

namespace cf::service {

namespace msg = wire::msg;

namespace {

// Action arguments: 0 sync id, 1 kind, 2 x, 3 y, 4 direction, 5 speed, 6 count, 7... values.
constexpr std::size_t kFirstVariable = 7;

// The default branch stands for the full kind, so any kind that is neither one-time nor extended
// is queued as a full copy.
int action_of(SyncKind kind) {
  switch (kind) {
    case SyncKind::onetime:
      return action::kSyncOnetime;
    case SyncKind::extended:
      return action::kSyncExtended;
    default:
      return action::kSyncFull;
  }
}

// A position past the end of the argument list reads as 0.0 instead of going out of bounds, so
// create_copy can ask for the fixed positions without checking the size first.
double arg(const ActionRecord& r, std::size_t i) {
  return i < r.args.size() ? r.args[i].value.number() : 0.0;
}

}  // namespace

void InstanceSync::unknown(const std::string& line) const {
  if (d_.errors.debugging()) d_.errors.debug(line);
}

// Handles a received body in two stages. For a shared kind the record is made at once, still
// without an instance, so that variable, motion and owner messages arriving before the action loop
// find it. The instance itself is made later, when the queued action reaches create_copy, which
// links the two.
void InstanceSync::on_body(std::uint8_t id, wire::Reader& r) {
  // The optional is dereferenced unchecked, so each id that register_handlers binds to this method
  // must be one that sync_kind_of knows.
  const SyncKind kind = *sync_kind_of(id);
  if (d_.errors.debugging()) d_.errors.debug("Syncing instance...");
  const PlayerId sender = d_.connection.slots().players_in.get(r.u8());
  SyncBody body = read_sync_body(r, kind, d_.connection.slots().names_in);
  if (!r.ok()) return;
  const bool shared = kind != SyncKind::onetime;
  // A second body for a live sync id would make a second copy that no record knows.
  if (shared && records_.contains(body.id)) return;
  ActionRecord a{action_of(kind), sender.value, {}};
  // create_copy reads these by position, so their order is fixed. The seven entries fill positions
  // 0 to 6, which is why the variables start at 7. A one-time body has no shared id and carries -1
  // instead.
  a.args = {{"syncID", Value(shared ? double(body.id.value) : -1.0)},
            {"object_index", Value(double(body.object))},
            {"x", Value(body.x)},
            {"y", Value(body.y)},
            {"direction", Value(body.direction)},
            {"speed", Value(body.speed)},
            {"variable_count", Value(double(body.variables.size()))}};
  if (shared) {
    SyncedRecord& rec =
        add_record(body.id, InstanceHandle{}, body, kind == SyncKind::full, sender, d_.room);
    // Names and values are copied here because the loop after this block moves them out of the
    // body. Swapping the two loops would leave the record with moved-from names and values.
    for (const SyncVariable& v : body.variables) {
      if (!rec.full) continue;
      rec.vars[v.name] = v.value;
      rec.precision[v.name] = 0.01;
      rec.names.push_back(v.name);
    }
  }
  for (SyncVariable& v : body.variables)
    a.args.push_back({std::move(v.name), std::move(v.value)});
  d_.actions.push(std::move(a));
}

// Updates the record and leaves the instance's own variables alone. The id is looked up before the
// variable is read, so an unknown id ends the handling there.
void InstanceSync::on_variable(wire::Reader& r) {
  const SyncId id = SyncId::from_wire(r.u16());
  SyncedRecord* rec = find(id);
  if (rec == nullptr) return unknown("Server sent unknown syncID");
  wire::Variable v =
      wire::read_variable(r, d_.connection.slots().names_in, wire::VariableKind::instance);
  if (!r.ok()) return;
  // try_emplace keeps a precision that the record already holds for this name; 0.01 applies just
  // to a name seen for the first time.
  rec->precision.try_emplace(v.name, 0.01);
  rec->vars[v.name] = std::move(v.value);
}

// The whole message is read and checked before the lookup, so a truncated one changes nothing. The
// position arrives as whole numbers and goes to receive_target as a new target together with the
// current clock, rather than being written to the instance here.
void InstanceSync::on_4d(wire::Reader& r) {
  const SyncId id = SyncId::from_wire(r.u16());
  const double x = r.s32();
  const double y = r.s32();
  const wire::SpeedDirection sd = wire::read_speed_dir24(r);
  if (!r.ok()) return;
  SyncedRecord* rec = find(id);
  if (rec == nullptr) return unknown("Server sent unknown syncID");
  receive_target(rec->motion, x, y, sd.speed, sd.direction,
                 SmoothingClock{d_.host.micros(), d_.options.timer_threshold()});
}

void InstanceSync::on_handover(wire::Reader& r) {
  const SyncId id = SyncId::from_wire(r.u16());
  const PlayerId owner = d_.connection.slots().players_in.get(r.u8());
  if (!r.ok()) return;
  SyncedRecord* rec = find(id);
  if (rec == nullptr) return unknown("Received takeover-request for instance that does not exist.");
  rec->owner = owner;
}

// Splits the end in two: the instance is destroyed later by the queued action, while the silent
// call for the id runs right away.
void InstanceSync::on_destroy(wire::Reader& r) {
  const SyncId id = SyncId::from_wire(r.u16());
  if (!r.ok()) return;
  const SyncedRecord* rec = find(id);
  // The handle is taken now and travels inside the action, so the action's handler needs no record
  // by the time it runs. An unknown id still queues the action, with an empty handle.
  const InstanceHandle inst = rec != nullptr ? rec->instance : InstanceHandle{};
  if (d_.errors.debugging()) {
    d_.errors.debug("Destroy " + std::to_string(id.value));
    d_.errors.debug("IID: " + handle_text(inst));
  }
  d_.actions.push(
      ActionRecord{action::kSyncDestroy,
                   0,
                   {{"syncID", Value(double(id.value))}, {"instance", handle_value(inst)}}});
  orv_instance_sync_destroy_silent(id);
}

// All body ids share one handler, which gets the id passed in and derives the kind from it. The
// other messages have one id each and ignore that parameter.
void InstanceSync::register_handlers(MessageTable& m) {
  using R = wire::Reader;
  auto body = [this](std::uint8_t id, R& r) { on_body(id, r); };
  m.on(msg::kSyncExtended, body);
  m.on(msg::kSyncExtendedAlt, body);
  m.on_range(msg::kSyncOnetimeFirst, msg::kSyncOnetimeLast, body);
  m.on_range(msg::kSyncFullFirst, msg::kSyncFullLast, body);
  // Both numbers are read before either is stored, so a truncated message keeps the old range. A
  // new range also restarts the offset at 0.
  m.on(msg::kSyncRange, [this](std::uint8_t, R& r) {
    const std::uint16_t start = r.u16();
    const std::uint16_t max = r.u16();
    if (!r.ok()) return;
    range_start_ = start;
    range_max_ = max;
    offset_ = 0;
  });
  m.on(msg::kInstanceVariable, [this](std::uint8_t, R& r) { on_variable(r); });
  m.on(msg::kInstance4d, [this](std::uint8_t, R& r) { on_4d(r); });
  m.on(msg::kHandover, [this](std::uint8_t, R& r) { on_handover(r); });
  m.on(msg::kSyncDestroy, [this](std::uint8_t, R& r) { on_destroy(r); });
}

// The caller checks that debugging is on. Without a current room, assets or a matching room
// definition, the name at the end of the line is left empty.
void InstanceSync::created_line(const Instance& inst) const {
  const Room* room = d_.scene.room();
  const RoomDef* def =
      room != nullptr && d_.scene.assets() != nullptr ? d_.scene.assets()->room(room->id) : nullptr;
  d_.errors.debug("Created is_full instance " + handle_text(inst.handle()) + ", " +
                  (inst.alive() ? "1" : "0") + " / " + (def != nullptr ? def->name : ""));
}

// Runs from the action queue with the arguments that on_body packed. The order is create, motion,
// fields and variables, link to the record, then the synced event, so the event's code finds a
// fully set up instance.
void InstanceSync::create_copy(const ActionRecord& a, SyncKind kind) {
  const bool debugging = d_.errors.debugging();
  // The body's index is unsigned: one beyond an int names no kind.
  const double index = arg(a, 1);
  const auto object = KindId(checked_whole(index).value_or(-1));
  const KindInfo* info = d_.scene.kind(object);
  if (debugging) {
    d_.errors.debug(kind == SyncKind::onetime ? "Received instance to sync: is_onetime"
                    : kind == SyncKind::extended
                        ? "Received instance to sync: is_extended"
                        : "Received instance to sync: is_full " +
                              std::to_string(clamped_whole<std::uint32_t>(index)) + " / " +
                              (info != nullptr ? info->name : std::string()));
  }
  // A peer may create only kinds that travel; any other number is treated as naming no kind.
  if (info == nullptr || !info->travels) return;
  const SyncId id(static_cast<std::int64_t>(arg(a, 0)));
  // From here on, each way out has to set this flag back to true; a return added without that
  // would leave synchronising off for the rest of the program.
  d_.options.set_can_sync(false);
  Instance* inst = d_.scene.create(object, arg(a, 2), arg(a, 3));
  if (kind == SyncKind::full && debugging && inst != nullptr) created_line(*inst);
  // The new instance can already be dead when create returns, which counts as a failure just like
  // a null. A shared kind got its record when the message came in, so that id has to be ended
  // here; a one-time copy has none.
  if (inst == nullptr || !inst->alive()) {
    if (kind != SyncKind::onetime) {
      if (kind == SyncKind::full && debugging) {
        d_.errors.debug("failed to create is_full synced instance");
      }
      orv_instance_sync_destroy(id);
    }
    d_.options.set_can_sync(true);
    return;
  }
  // A NaN or infinite direction or speed is skipped, and the instance keeps the value it was
  // created with.
  if (finite(arg(a, 4))) inst->motion.set_direction(arg(a, 4));
  if (finite(arg(a, 5))) inst->motion.set_speed(arg(a, 5));
  // Null when the instance's class has no synchronisation fields. Such a copy still gets its
  // motion, variables, record link and event.
  auto* f = dynamic_cast<SyncedFields*>(inst);
  if (f != nullptr) {
    if (kind != SyncKind::onetime) f->sync_id = id;
    f->owner = PlayerId(a.from);
  }
  // The loop goes by the size of the list, not by the count in argument 6. With two variables
  // there are nine arguments, and i takes the values 7 and 8.
  for (std::size_t i = kFirstVariable; i < a.args.size(); ++i) {
    if (f != nullptr) f->variable_map.emplace(a.args[i].name, a.args[i].value);
    local_variable_set(*inst, a.args[i].name, a.args[i].value);
  }
  if (kind != SyncKind::onetime) {
    // Fills in the handle that on_body left empty and adds the reverse entry, so the pair can be
    // found from the id or from the instance.
    if (SyncedRecord* rec = find(id)) {
      rec->instance = inst->handle();
      by_instance_[inst->handle()] = id;
      if (debugging) {
        d_.errors.debug("LinkSync: " + std::to_string(id.value) + " ==> " +
                        handle_text(inst->handle()));
      }
    }
  } else {
    // For a one-time copy the flag is back on before the synced event runs; for shared kinds it
    // stays off until the event has finished.
    d_.options.set_can_sync(true);
  }
  if (f != nullptr) {
    f->last_x = inst->x;
    f->last_y = inst->y;
  }
  d_.scene.user_event(*inst, kSyncedEvent);
  // The map lives just long enough for the event to read it. The event may destroy the instance,
  // hence the check before touching it again.
  if (f != nullptr && inst->alive()) f->variable_map.clear();
  d_.options.set_can_sync(true);
}

void InstanceSync::register_actions(ActionQueue& actions) {
  actions.on(action::kSyncOnetime,
             [this](const ActionRecord& a) { create_copy(a, SyncKind::onetime); });
  actions.on(action::kSyncExtended,
             [this](const ActionRecord& a) { create_copy(a, SyncKind::extended); });
  actions.on(action::kSyncFull, [this](const ActionRecord& a) { create_copy(a, SyncKind::full); });
  actions.on(action::kSyncDestroy, [this](const ActionRecord& a) {
    // An action with fewer than two arguments gives an empty handle. When the scene finds no
    // instance for the handle, nothing happens.
    const InstanceHandle h = a.args.size() > 1 ? value_handle(a.args[1].value) : InstanceHandle{};
    if (Instance* inst = d_.scene.find(h)) inst->destroy();
  });
}

}  // namespace cf::service
