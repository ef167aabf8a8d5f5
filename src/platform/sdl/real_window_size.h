#pragma once
// The size that a window has on the screen, asked of the window system itself. SDL records the
// size that it asked for, which a window system can refuse: an X display without a window
// manager shows no window fullscreen.
struct SDL_Window;

namespace cf {

struct WindowSize {
  int w = 0, h = 0;
  friend bool operator==(WindowSize, WindowSize) = default;
};

// Width and height in screen coordinates; false where the window system cannot be asked.
bool real_window_size(SDL_Window* window, WindowSize& size);

}  // namespace cf
