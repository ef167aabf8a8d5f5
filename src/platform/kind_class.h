#pragma once
// Binds a kind to its class and finds, at compile time, which events the class handles: a class
// that handles nothing per frame (terrain) then costs nothing per step.
#include <memory>
#include <type_traits>

#include "platform/instance.h"
#include "platform/kinds.h"

namespace cf {

template <class T>
constexpr std::uint32_t handled_events() {
  static_assert(std::is_base_of_v<Instance, T>);
  std::uint32_t e = 0;
  auto bit = [&e](bool own, std::uint32_t b) { e |= own ? b : 0u; };
  bit(!std::is_same_v<decltype(&T::on_timer), decltype(&Instance::on_timer)>, kEventTimer);
  bit(!std::is_same_v<decltype(&T::on_key_held), decltype(&Instance::on_key_held)>, kEventKeyHeld);
  bit(!std::is_same_v<decltype(&T::on_key_pressed), decltype(&Instance::on_key_pressed)>,
      kEventKeyPressed);
  bit(!std::is_same_v<decltype(&T::on_key_released), decltype(&Instance::on_key_released)>,
      kEventKeyReleased);
  bit(!std::is_same_v<decltype(&T::on_mouse), decltype(&Instance::on_mouse)>, kEventMouse);
  bit(!std::is_same_v<decltype(&T::on_step), decltype(&Instance::on_step)>, kEventStep);
  bit(!std::is_same_v<decltype(&T::on_draw), decltype(&Instance::on_draw)>, kEventDraw);
  bit(!std::is_same_v<decltype(&T::on_draw_gui), decltype(&Instance::on_draw_gui)>, kEventDrawGui);
  bit(!std::is_same_v<decltype(&T::on_animation_end), decltype(&Instance::on_animation_end)>,
      kEventAnimationEnd);
  bit(!std::is_same_v<decltype(&T::on_outside_room), decltype(&Instance::on_outside_room)>,
      kEventOutsideRoom);
  return e;
}

template <class T>
void bind_class(KindInfo& info) {
  info.make = [] { return std::make_unique<T>(); };
  info.events = handled_events<T>();
}

}  // namespace cf
