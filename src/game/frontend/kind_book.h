#pragma once
// Registers the front end's kinds; their objects are handed the context.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/common/front_kinds.h"
#include "game/frontend/context.h"
#include "platform/kind_class.h"

namespace cf::front {

class KindBook final {
 public:
  // `ctx` is filled in once the client exists; objects are made only after that.
  KindBook(KindRegistry& registry, FrontContext* const& ctx) : registry_(registry), ctx_(ctx) {}
  template <class T>
  void add(KindId id, std::string name, SpriteId sprite, std::function<void(T&)> setup = nullptr,
           std::vector<KindId> contacts = {}) {
    KindInfo info;
    info.contacts = std::move(contacts);
    info.id = id;
    info.name = std::move(name);
    info.sprite = sprite;
    FrontContext* const* c = &ctx_;
    info.make = [c, setup]() -> std::unique_ptr<Instance> {
      auto p = std::make_unique<T>();
      p->set_context(**c);
      if (setup) setup(*p);
      return p;
    };
    info.events = handled_events<T>();
    registry_.add(std::move(info));
  }
  template <class T>
  void add(std::string_view name, SpriteId sprite, std::function<void(T&)> setup = nullptr) {
    add<T>(front_kinds::id_of(name), std::string(name), sprite, std::move(setup));
  }

 private:
  KindRegistry& registry_;
  FrontContext* const& ctx_;
};

}  // namespace cf::front
