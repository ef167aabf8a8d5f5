#pragma once
// The engine as the state features see it: instances by kind and handle, kinds, rooms, sprites,
// chance and the command line. Without an engine (a client built for the core alone) it is an
// empty room in which nothing can be created.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace cf::service {

class Scene final {
 public:
  explicit Scene(Engine* engine = nullptr, double game_id = 0)
      : engine_(engine), game_id_(game_id) {}

  Instance* create(KindId kind, double x, double y) {
    return engine_ != nullptr ? engine_->create(kind, x, y) : nullptr;
  }
  Instance* find(InstanceHandle h) const { return engine_ != nullptr ? engine_->find(h) : nullptr; }
  std::vector<Instance*> all(KindId kind) const {
    if (engine_ == nullptr || !kind.valid()) return {};
    return engine_->all(kind);
  }
  void user_event(Instance& inst, int n) {
    if (engine_ != nullptr) engine_->user_event(inst, n);
  }
  const KindInfo* kind(KindId id) const {
    return engine_ != nullptr ? engine_->kinds().find(id) : nullptr;
  }
  const Room* room() const { return engine_ != nullptr ? &engine_->room() : nullptr; }
  const Assets* assets() const { return engine_ != nullptr ? &engine_->assets() : nullptr; }
  const ScriptTable* scripts() const { return engine_ != nullptr ? &engine_->scripts() : nullptr; }
  std::int64_t random_integer(std::int64_t lo, std::int64_t hi) {
    return engine_ != nullptr ? engine_->random().integer_range(lo, hi) : lo;
  }
  std::string first_parameter() const {
    if (engine_ == nullptr || engine_->system().parameters.empty()) return {};
    return engine_->system().parameters.front();
  }
  void end_game() {
    if (engine_ != nullptr) engine_->request_end();
  }
  Engine* engine() const { return engine_; }
  // The game's identifier number among the client's settings.
  double game_id() const { return game_id_; }

 private:
  Engine* engine_;
  double game_id_;
};

}  // namespace cf::service
