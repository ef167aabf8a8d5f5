#pragma once
// What every object of the match is handed: the client's services, the chat and the profile.
// Objects get it through their kind's factory, so nothing of the match is global.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/common/kinds.h"
#include "game/common/match_link.h"
#include "game/common/profile.h"
#include "platform/engine.h"
#include "platform/kind_class.h"
#include "service/state/fields.h"

namespace cf::match {

struct MatchContext {
  MatchService& service;
  MatchChat& chat;
  Profile& profile;
  double day_gain = 1;  // the first twilight under a sun lowers the day loop for good
  SoundHandle day_loop{};
};

class MatchInstance : public Instance {
 public:
  MatchContext& ctx() const { return *ctx_; }
  MatchService& service() const { return ctx_->service; }
  Random& rng() const { return engine().random(); }
  void set_context(MatchContext& c) { ctx_ = &c; }

 private:
  MatchContext* ctx_ = nullptr;
};

// Kinds with no behaviour of their own: ramps, jump pads, parents of families.
class Plain final : public MatchInstance {};

// A match object that a synchronisation gives the player who made it.
// The client writes `owner` into it, on the maker's client and on every copy.
class OwnedMatchInstance : public MatchInstance, public service::SyncedFields {};

// The owner of any instance that has one; an empty id otherwise.
inline PlayerId owner_of(const Instance& inst) {
  const auto* o = dynamic_cast<const service::SyncedFields*>(&inst);
  return o != nullptr ? o->owner : PlayerId{};
}

inline void set_owner(Instance& inst, PlayerId owner) {
  if (auto* o = dynamic_cast<service::SyncedFields*>(&inst)) o->owner = owner;
}

// The player a view shows (or the own cube's player); an empty id otherwise.
inline PlayerId player_of(const Instance& inst) {
  const auto* p = dynamic_cast<const service::PlayerFields*>(&inst);
  return p != nullptr ? p->player_id : PlayerId{};
}

// Synchronises an instance made on this client, which makes this player its owner.
inline void sync_new(MatchContext& ctx, Instance& inst, SyncKind kind) {
  set_owner(inst, ctx.service.self_id());
  ctx.service.instance_sync(inst, kind);
}

// What other objects read of the local player's cube.
class LocalPlayer {
 public:
  virtual ~LocalPlayer() = default;
  virtual double distm() const = 0;  // from the cube to the pointer, in the room
  virtual double orbs() const = 0;
  virtual void pay_orbs(double n) = 0;
  virtual double aim() const = 0;  // degrees
  virtual bool master() const = 0;
  virtual bool dead() const = 0;
};

inline LocalPlayer* local_player(const Engine& e) {
  return dynamic_cast<LocalPlayer*>(e.first(kinds::cube));
}

// Puts `self` on the local player's cube, turned to its aim; false while there is no cube.
inline bool follow_aim(Instance& self) {
  const Instance* c = self.engine().first(kinds::cube);
  const LocalPlayer* me = local_player(self.engine());
  if (c == nullptr || me == nullptr) return false;
  self.x = c->x;
  self.y = c->y;
  self.image_angle = me->aim();
  return true;
}

// Registers kinds whose objects receive the context.
class KindAdder {
 public:
  KindAdder(KindRegistry& registry, MatchContext& ctx) : registry_(registry), ctx_(ctx) {}
  template <class T>
  KindInfo& add(KindId id, SpriteId sprite, std::vector<KindId> contacts = {}) {
    KindInfo info;
    info.id = id;
    info.name = std::string(kinds::name_of(id));
    info.sprite = sprite;
    info.contacts = std::move(contacts);
    info.travels = kinds::travels(id);
    MatchContext* c = &ctx_;
    info.make = [c]() -> std::unique_ptr<Instance> {
      auto p = std::make_unique<T>();
      p->set_context(*c);
      return p;
    };
    info.events = handled_events<T>();
    pending_.push_back(std::move(info));
    return pending_.back();
  }
  // Hands the kinds to the registry; the rows may be adjusted until then.
  void commit() {
    for (KindInfo& k : pending_)
      registry_.add(std::move(k));
    pending_.clear();
  }

 private:
  KindRegistry& registry_;
  MatchContext& ctx_;
  std::deque<KindInfo> pending_;
};

// The mirror rule of turned sprites: drawn upside down while the angle lies from 90 to 270.
inline double mirror_for(double angle) {
  return (angle >= 90 && angle <= 270) ? -1.0 : 1.0;
}

}  // namespace cf::match
