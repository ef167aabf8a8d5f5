#pragma once
// A backend gives the engine its window (or none), devices, input and pacing. Two exist: SDL and
// headless (virtual clock, scripted input, recorded drawing, sound and dialogs).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/input.h"
#include "platform/render_device.h"

namespace cf {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual RenderDevice& render() = 0;
  virtual AudioDevice& audio() = 0;
  virtual Clock& clock() = 0;
  // The raw input since the last call, in picture (1280x720) coordinates.
  virtual std::vector<InputEvent> poll_events() = 0;
  // Waits until the next frame is due (sleeps, or advances a virtual clock).
  virtual void wait_next_frame() = 0;
  virtual void set_fullscreen(bool on) = 0;
  virtual bool fullscreen() const = 0;
  // A headless backend answers dialogs from its script; the SDL one returns nullopt and the
  // dialog runs inside the window.
  virtual std::optional<DialogResult> scripted_dialog(const DialogRequest& request) = 0;
  // Opens an address that the caller has checked; false when no browser could be started.
  virtual bool launch_browser(std::string_view url) = 0;
  // The addresses that a started opener could not open after all, since the last call.
  virtual std::vector<std::string> take_unopened() { return {}; }
  virtual bool headless() const = 0;
  // The window's title; none without a window.
  virtual std::string title() const { return {}; }
};

// The window takes its icon from the SVG picture `icon` when one is named and can be read.
std::unique_ptr<Backend> make_sdl_backend(std::string_view title, bool debug,
                                          const std::filesystem::path& icon = {});

// An error that keeps the game from starting, shown in a message box of its own, before or
// without the game's window: the system's, or else a window of the game's own that draws with
// the fonts under `assets_root`. Waits until the player closes it; false, with the reason,
// where neither can show (no display). With `error` false the system's box is an information
// box (the help that the options print).
bool show_startup_error(std::string_view title, std::string_view text,
                        const std::filesystem::path& assets_root, std::string* why = nullptr,
                        bool error = true);

}  // namespace cf
