/*
 * Asks the X server for a window's attributes when built with CF_HAVE_X11 and SDL runs on X11;
 * otherwise it answers false and leaves `size` untouched.
 */
#include "platform/sdl/real_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef CF_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace cf {

bool real_window_size(SDL_Window* window, WindowSize& size) {
#ifdef CF_HAVE_X11
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it is set before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) != 0) {
      size = {a.width, a.height};
      return true;
    }
  }
#else
  (void)window;
  (void)size;
#endif
  return false;
}

}  // namespace cf
