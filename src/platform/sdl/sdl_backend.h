#pragma once
// The backend of a real window: SDL video, the mixer, real time paced to 30 frames a second.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/browser_launcher.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_render_device.h"

struct SDL_Window;
struct SDL_Renderer;

namespace cf {

class SteadyClock final : public Clock {
 public:
  std::int64_t millis() const override { return micros() / 1000; }
  std::int64_t micros() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class SdlBackend final : public Backend {
 public:
  SdlBackend(std::string_view title, bool debug);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  RenderDevice& render() override { return *render_; }
  AudioDevice& audio() override { return *audio_; }
  Clock& clock() override { return clock_; }
  std::vector<InputEvent> poll_events() override;
  void wait_next_frame() override;
  void set_fullscreen(bool on) override;
  bool fullscreen() const override;
  // Sets the window's icon from an SVG picture; false when the picture cannot be read.
  bool set_icon(const std::filesystem::path& svg);
  std::optional<DialogResult> scripted_dialog(const DialogRequest&) override {
    return std::nullopt;
  }
  bool launch_browser(std::string_view url) override;
  std::vector<std::string> take_unopened() override { return browser_.take_failed(); }
  bool headless() const override { return false; }
  std::string title() const override;

  SdlRenderDevice& sdl_render() { return *render_; }
  const SdlAudioDevice& sdl_audio() const { return *audio_; }
  // Whether the renderer draws in software (no accelerated renderer could start).
  bool software() const { return software_; }
  // Writes the window's picture as a BMP file.
  bool save_screenshot(const std::string& bmp_file);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  std::unique_ptr<SdlRenderDevice> render_;
  std::unique_ptr<SdlAudioDevice> audio_;
  std::unique_ptr<SdlInputTranslator> input_;
  SteadyClock clock_;
  std::chrono::steady_clock::time_point next_frame_ = std::chrono::steady_clock::now();
  BrowserLauncher browser_;
};

}  // namespace cf
