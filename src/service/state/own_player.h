#pragma once
// The own player's published state: the four position values of the compact position message,
// every other named variable (sent one by one when changed), simple mode's publication of the
// own player object, and the getters of the own identity.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/ids.h"
#include "platform/base/value.h"
#include "service/core/actions.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/identity.h"
#include "service/core/options.h"
#include "service/state/scene.h"
#include "service/wire/position_message.h"

namespace cf::service {

inline constexpr double kDefaultPrecision = 0.01;
inline constexpr int kDefaultMaxSkip = 3;

struct OwnPlayerDeps {
  Connection& connection;
  Errors& errors;
  const Identity& identity;
  const ClientOptions& options;
  Scene& scene;
  const KindId& player_object;
};

class OwnPlayer final {
 public:
  explicit OwnPlayer(OwnPlayerDeps deps) : d_(deps) {}
  // A named value for the own player object's built-in properties.
  void register_actions(ActionQueue& actions);

  void orv_self_set(const std::string& name, const Value& value);
  void set_real(const std::string& name, double value);
  void set_string(const std::string& name, const std::string& value);
  void orv_self_set_precision(const std::string& name, double precision) {
    precision_[name] = precision;
  }
  void orv_optimize_set_max_skip(int count) { max_skip_ = count; }

  const std::string& orv_self_name() const { return d_.identity.name; }
  PlayerId orv_self_playerid() const { return d_.identity.player_id; }
  bool orv_self_isguest() const { return d_.identity.guest; }
  int orv_self_admin_rights() const { return d_.identity.admin_rights; }
  PlayerId orv_master_player() const { return d_.identity.master_player; }
  bool orv_self_ismaster() const { return d_.identity.player_id == d_.identity.master_player; }

  // The own value of a variable, or nullptr.
  const Value* held(const std::string& name) const;
  int position_changed() const { return changed_bits_; }
  const wire::Position& position() const { return pos_; }

  // Simple mode, at the start of every frame.
  void publish(RoomId room);
  // While logged in, once a step.
  void send_variables();
  void send_position();
  void forget();

 private:
  void set_position_field(int bit, double& field, double value);
  void record_change(const std::string& name, Value value, bool changed);

  OwnPlayerDeps d_;
  wire::Position pos_;
  wire::Position prev_;
  int changed_bits_ = 15;  // the first send carries all four
  std::unordered_map<std::string, Value> vars_;
  std::unordered_map<std::string, double> precision_;
  std::vector<std::string> changed_;
  double last_x_ = 0, last_y_ = 0;
  int max_skip_ = kDefaultMaxSkip;
  int current_skip_ = 0;
};

}  // namespace cf::service
