#pragma once
// Turns the window's events into the engine's raw input, in picture coordinates.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/input.h"

union SDL_Event;
struct SDL_Window;

namespace cf {

class SdlRenderDevice;

class SdlInputTranslator final {
 public:
  SdlInputTranslator(SDL_Window* window, const SdlRenderDevice& device)
      : window_(window), device_(device) {
    fingers_.fill(-1);
  }
  // nullopt for events that the engine does not take as input.
  std::optional<InputEvent> translate(const SDL_Event& e);

 private:
  // The touch device (0..4) of a finger, taking a free one when it touches down; -1 when all
  // are in use or the finger is unknown.
  int finger_slot(std::int64_t finger, bool down);
  SDL_Window* window_;
  const SdlRenderDevice& device_;
  std::array<std::int64_t, kTouchDevices> fingers_{};
};

// The virtual-key code of an SDL key code, Key::None for keys the game has no code for.
Key key_from_sdl(std::int32_t keycode);

}  // namespace cf
