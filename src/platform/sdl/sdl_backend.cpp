#include "platform/sdl/sdl_backend.h"
#include "platform/assets.h"
#include "platform/base/path_text.h"
#include "platform/draw.h"
#include "platform/sdl/real_window_size.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

namespace cf {
namespace {

constexpr auto kFrame = std::chrono::microseconds(1000000 / 30);

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

SdlBackend::SdlBackend(std::string_view title, bool debug) {
#ifndef _WIN32
  // Mesa's software renderer starts a drawing thread per core; for one 1280x720 picture more than
  // four mostly wait on each other. It reads the number when the renderer is made; a number the
  // user set stays.
  setenv("LP_NUM_THREADS", "4", 0);
#endif
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("cannot start the video system");
  if (TTF_Init() != 0) fail("cannot start the text renderer");
  IMG_Init(0);
  // The window opens at the picture's size where the screen has room, else smaller.
  int w = static_cast<int>(kPictureRect.x2), h = static_cast<int>(kPictureRect.y2);
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.9 / h});
    w = static_cast<int>(w * fit);
    h = static_cast<int>(h * fit);
  }
  window_ =
      SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) fail("cannot open a window");
  SDL_SetWindowMinimumSize(window_, 320, 180);
  renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) {
    software_ = true;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (renderer_ == nullptr) fail("cannot start a renderer");
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = software_ || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (debug) std::cerr << "renderer: " << info.name << '\n';
  }
  render_ = std::make_unique<SdlRenderDevice>(window_, renderer_);
  audio_ = std::make_unique<SdlAudioDevice>();
  if (debug && !audio_->open()) std::cerr << "no sound device: playing in silence\n";
  input_ = std::make_unique<SdlInputTranslator>(window_, *render_);
  SDL_StartTextInput();
}

SdlBackend::~SdlBackend() {
  input_.reset();
  audio_.reset();
  render_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

std::vector<InputEvent> SdlBackend::poll_events() {
  browser_.reap();
  std::vector<InputEvent> out;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      render_->output_changed(false);
    } else if (e.type == SDL_RENDER_DEVICE_RESET) {
      render_->output_changed(true);
    } else if (e.type == SDL_RENDER_TARGETS_RESET) {
      render_->targets_reset();
    }
    if (auto in = input_->translate(e)) out.push_back(std::move(*in));
  }
  return out;
}

void SdlBackend::wait_next_frame() {
  auto now = std::chrono::steady_clock::now();
  next_frame_ += kFrame;
  // After a stall (a dialog, a slow load) the pace starts again from now instead of racing.
  if (next_frame_ < now - kFrame) next_frame_ = now;
  std::this_thread::sleep_until(next_frame_);
}

void SdlBackend::set_fullscreen(bool on) {
  WindowSize real;
  const bool known = real_window_size(window_, real);
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_DisplayMode screen{};
  if (on && known && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
    // SDL records the screen's size at once; the window system may take a moment to follow, or
    // refuse (an X display without a window manager). Refused, the window stays as it is.
    const WindowSize wanted{screen.w, screen.h};
    for (int i = 0; i < 50 && !(real == wanted) && real_window_size(window_, real); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!(real == wanted)) SDL_SetWindowFullscreen(window_, 0);
  }
  // The picture is laid out for the window as it is, not as it was asked to be.
  if (real_window_size(window_, real)) {
    WindowSize recorded;
    SDL_GetWindowSize(window_, &recorded.w, &recorded.h);
    if (!(recorded == real)) SDL_SetWindowSize(window_, real.w, real.h);
  }
  render_->output_changed(false);
}

bool SdlBackend::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlBackend::launch_browser(std::string_view url) {
  return browser_.open(url);
}

bool SdlBackend::save_screenshot(const std::string& bmp_file) {
  Image image = render_->read_window();
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                         image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return false;
  bool ok = SDL_SaveBMP(s, bmp_file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool SdlBackend::set_icon(const std::filesystem::path& svg) {
  std::ifstream in(svg, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The SVG reader leaks on some texts that are not SVG at all, so those never reach it.
  if (text.find("<svg") == std::string::npos) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (rw == nullptr) return false;
  // Window managers scale the icon down themselves; 64 pixels stays sharp in a task bar.
  SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64);
  SDL_RWclose(rw);
  if (icon == nullptr) return false;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return true;
}

std::string SdlBackend::title() const {
  return window_ != nullptr ? SDL_GetWindowTitle(window_) : "";
}

std::unique_ptr<Backend> make_sdl_backend(std::string_view title, bool debug,
                                          const std::filesystem::path& icon) {
  auto backend = std::make_unique<SdlBackend>(title, debug);
  if (!icon.empty() && !backend->set_icon(icon) && debug)
    std::cerr << "no window icon from " << path_utf8(icon) << '\n';
  return backend;
}

namespace {

// The text in a window of the game's own, drawn with the bundled fonts, for a display on which
// the system's message box cannot show (an X server without core fonts). A driver that shows
// nobody anything gets no window that would wait for an answer.
bool error_in_own_window(std::string_view title, std::string_view text,
                         const std::filesystem::path& assets_root, std::string& why) {
  try {
    auto backend = make_sdl_backend(title, false, assets_root / "art" / "spr_window_icon.svg");
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string_view driver = name != nullptr ? name : "";
    if (driver == "dummy" || driver == "offscreen") {
      why = "no display on the " + std::string(driver) + " video driver";
      return false;
    }
    Assets assets(assets_root);
    Draw draw(backend->render(), assets);
    Input input;
    Dialogs dialogs(*backend, draw, input);
    dialogs.message(text);
    return true;
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
}

}  // namespace

bool show_startup_error(std::string_view title, std::string_view text,
                        const std::filesystem::path& assets_root, std::string* why, bool error) {
  if (SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                               std::string(title).c_str(), std::string(text).c_str(), nullptr) == 0)
    return true;
  std::string system_box = SDL_GetError();
  std::string own;
  if (error_in_own_window(title, text, assets_root, own)) return true;
  if (why != nullptr) *why = system_box + "; " + own;
  return false;
}

}  // namespace cf
