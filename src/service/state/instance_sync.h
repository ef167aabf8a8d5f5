#pragma once
// Synchronised instances: a one-time copy made once on every other client; extended ones that
// share a sync id and a record so that variables, ownership and the end travel later; and full
// ones whose owner also publishes their motion while the others show it smoothed.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/ids.h"
#include "platform/base/value.h"
#include "service/core/actions.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/host.h"
#include "service/core/identity.h"
#include "service/core/message_table.h"
#include "service/core/options.h"
#include "service/state/handle_value.h"
#include "service/state/own_player.h"
#include "service/state/scene.h"
#include "service/state/sync_body.h"
#include "service/state/synced_record.h"

namespace cf::service {

inline constexpr int kSyncOnetime = 1;
inline constexpr int kSyncExtended = 3;
inline constexpr int kSyncFull = 7;
inline constexpr int kSyncVariantBit = 8;
inline constexpr std::size_t kSyncVariableSlots = 14;
inline constexpr int kSyncBlock = 1000;

struct InstanceSyncDeps {
  Host& host;
  Connection& connection;
  Errors& errors;
  ActionQueue& actions;
  ClientOptions& options;
  const Identity& identity;
  OwnPlayer& own;
  Scene& scene;
  const RoomId& room;                    // the room of the running frame
  std::function<RoomId()> current_room;  // determined anew, for a call made at any time
};

class InstanceSync final {
 public:
  explicit InstanceSync(InstanceSyncDeps deps) : d_(std::move(deps)) {}
  void register_handlers(MessageTable& messages);
  void register_actions(ActionQueue& actions);

  // The instance travels as the number of its handle (handle_value); a text is refused.
  void orv_instance_sync(const Value& instance, const Value& kind,
                         const std::vector<Value>& names = {});
  void orv_instance_sync(InstanceHandle instance, const Value& kind,
                         const std::vector<Value>& names = {}) {
    orv_instance_sync(handle_value(instance), kind, names);
  }
  void orv_instance_sync_var_add(const Value& name, const Value& value, double precision = 0.01);

  PlayerId orv_instance_get_owner(SyncTarget t) const;
  double orv_instance_get_real(SyncTarget t, const std::string& name) const;
  std::string orv_instance_get_string(SyncTarget t, const std::string& name) const;
  bool orv_instance_isreal(SyncTarget t, const std::string& name) const;
  Value orv_instance_get(SyncTarget t, const std::string& name) const;
  bool orv_instance_is_owner(SyncTarget t) const;
  bool orv_instance_set_real(SyncTarget t, const std::string& name, double value);
  bool orv_instance_set_string(SyncTarget t, const std::string& name, const std::string& value);
  bool orv_instance_set(SyncTarget t, const std::string& name, const Value& value);
  void orv_instance_handover(SyncTarget t);
  void orv_instance_handover_all();
  bool orv_instance_sync_destroy(SyncTarget t);
  bool orv_instance_sync_destroy_silent(SyncId id);

  std::size_t instance_count() const { return order_.size(); }
  const SyncedRecord* record_at(std::size_t i) const;
  const SyncedRecord* record(SyncTarget t) const;

  // While logged in, once a step.
  void send_changes();
  // Simple mode, after the action loop.
  void per_frame(RoomId room);
  // Logout: the records and the id range. The end of a versus round: the records only.
  void forget();
  void forget_records();

 private:
  SyncedRecord* find(SyncTarget t);
  std::optional<Value> variable(SyncTarget t, const std::string& name) const;
  std::optional<SyncId> gain_sync_id();
  SyncedRecord& add_record(SyncId id, InstanceHandle inst, const SyncBody& body, bool full,
                           PlayerId owner, RoomId room);
  void send_body(SyncKind kind, bool variant, const Instance& inst, SyncId id, RoomId room);
  void clear_pending();
  static void store_variable(SyncedRecord& r, const std::string& name, Value value);
  void on_body(std::uint8_t id, wire::Reader& r);
  void on_variable(wire::Reader& r);
  void on_4d(wire::Reader& r);
  void on_handover(wire::Reader& r);
  void on_destroy(wire::Reader& r);
  void create_copy(const ActionRecord& r, SyncKind kind);
  void unknown(const std::string& line) const;
  void unknown_target(SyncTarget t) const;
  void created_line(const Instance& inst) const;

  InstanceSyncDeps d_;
  std::unordered_map<SyncId, SyncedRecord> records_;
  std::vector<SyncId> order_;
  std::unordered_map<InstanceHandle, SyncId> by_instance_;
  std::unordered_map<std::string, Value> pending_map_;
  std::array<SyncVariable, kSyncVariableSlots> slots_{};
  std::size_t slot_count_ = 0;  // highest used slot + 1
  std::size_t added_ = 0;       // variables added for the next synchronisation
  int range_start_ = 0, range_max_ = 0, offset_ = 0;
};

}  // namespace cf::service
