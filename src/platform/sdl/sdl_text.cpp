// The device's fonts and its cache of rendered lines.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/base/path_text.h"
#include "platform/sdl/sdl_render_device.h"

namespace cf {
namespace {

// Lines not drawn for this many frames leave the cache once it holds more than kTextCacheSize.
constexpr std::uint64_t kTextIdleFrames = 60;
constexpr std::size_t kTextCacheSize = 512;
// Wrapping measures every candidate line; sizes are kept until this many are known.
constexpr std::size_t kMeasureCacheSize = 8192;

// The NUL ends the face number, so face 1 with "2a" and face 12 with "a" get different keys. The
// text must stay at the end of the key: measure() points into its tail.
std::string cache_key(FaceId f, std::string_view utf8) {
  std::string key = std::to_string(f);
  key += '\0';
  key += utf8;
  return key;
}

}  // namespace

FaceId SdlRenderDevice::open_font(const std::filesystem::path& file, int pixel_size, bool bold) {
  Font f{file, std::max(1, pixel_size), bold, nullptr};
  // Each game opens its fonts anew on the device it shares with the games before it: the same
  // face is handed out again rather than opened once more.
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    const Font& open = fonts_[i];
    // Sizes are compared after the clamp, so requests for 0 and 1 share a face. An entry whose
    // font failed to reopen is passed over and keeps its id.
    if (open.font != nullptr && open.file == f.file && open.size == f.size && open.bold == bold)
      return static_cast<FaceId>(i);
  }
  // The font is opened in device pixels: size 20 at scale 1.5 opens at 30. Whatever it measures is
  // divided by the scale again.
  f.font = TTF_OpenFont(path_utf8(file).c_str(),
                        std::max(1, static_cast<int>(std::lround(f.size * scale_))));
  if (f.font == nullptr) return -1;
  if (bold) TTF_SetFontStyle(f.font, TTF_STYLE_BOLD);
  fonts_.push_back(std::move(f));
  return static_cast<FaceId>(fonts_.size() - 1);
}

// A FaceId is an index into fonts_, so an entry stays in place even when its file no longer opens;
// the methods that take a face check for the null font. Cached sizes and lines are left to
// drop_text_cache().
void SdlRenderDevice::reopen_fonts() {
  for (Font& f : fonts_) {
    if (f.font != nullptr) TTF_CloseFont(f.font);
    f.font = TTF_OpenFont(path_utf8(f.file).c_str(),
                          std::max(1, static_cast<int>(std::lround(f.size * scale_))));
    if (f.font != nullptr && f.bold) TTF_SetFontStyle(f.font, TTF_STYLE_BOLD);
  }
}

Vec2 SdlRenderDevice::measure(FaceId f, std::string_view utf8) {
  if (f < 0 || static_cast<std::size_t>(f) >= fonts_.size() ||
      fonts_[static_cast<std::size_t>(f)].font == nullptr)
    return {};
  std::string key = cache_key(f, utf8);
  if (auto it = measure_cache_.find(key); it != measure_cache_.end()) return it->second;
  if (measure_cache_.size() >= kMeasureCacheSize) measure_cache_.clear();
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a string_view does not promise. The key's tail is
  // one: for face 3 and "Hi" the key has 4 bytes and the text starts at offset 2.
  TTF_SizeUTF8(fonts_[static_cast<std::size_t>(f)].font, key.c_str() + (key.size() - utf8.size()),
               &w, &h);
  Vec2 size{w / scale_, h / scale_};
  measure_cache_.emplace(std::move(key), size);
  return size;
}

int SdlRenderDevice::line_height(FaceId f) {
  if (f < 0 || static_cast<std::size_t>(f) >= fonts_.size() ||
      fonts_[static_cast<std::size_t>(f)].font == nullptr)
    return 0;
  return static_cast<int>(
      std::lround(TTF_FontLineSkip(fonts_[static_cast<std::size_t>(f)].font) / scale_));
}

TextureId SdlRenderDevice::text_texture(FaceId f, std::string_view utf8) {
  if (utf8.empty() || f < 0 || static_cast<std::size_t>(f) >= fonts_.size()) return -1;
  _TTF_Font* font = fonts_[static_cast<std::size_t>(f)].font;
  if (font == nullptr) return -1;
  std::string key = cache_key(f, utf8);
  if (auto it = text_cache_.find(key); it != text_cache_.end()) return it->second;
  std::string text(utf8);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return -1;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  // Stamping the current frame gives a new line its full idle time before trim_text_cache() may
  // drop it, even if it has not been drawn yet.
  Texture entry{Kind::Text, t, 0, 0, {}, frame_};
  entry.width = surface->w / scale_;
  entry.height = surface->h / scale_;
  // Freed only after its size was read, and before the null check so that a failed texture does
  // not leak it.
  SDL_FreeSurface(surface);
  if (t == nullptr) return -1;
  TextureId id = add(std::move(entry));
  text_cache_.emplace(std::move(key), id);
  return id;
}

void SdlRenderDevice::drop_text_cache() {
  measure_cache_.clear();
  for (auto& [key, id] : text_cache_) {
    // An id may already be gone from textures_; then only its cache entry remains to be removed.
    auto it = textures_.find(id);
    if (it == textures_.end()) continue;
    if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }
  text_cache_.clear();
}

void SdlRenderDevice::trim_text_cache() {
  if (text_cache_.size() <= kTextCacheSize) return;
  for (auto it = text_cache_.begin(); it != text_cache_.end();) {
    auto t = textures_.find(it->second);
    // With 60 idle frames, a line last used in frame 100 goes in frame 161. Adding to `used`
    // rather than subtracting from the unsigned frame_ avoids wrapping round in the first frames.
    // Lines still in use stay, even if the cache remains above its limit.
    if (t != textures_.end() && t->second.used + kTextIdleFrames >= frame_) {
      ++it;
      continue;
    }
    if (t != textures_.end()) {
      if (t->second.texture != nullptr) SDL_DestroyTexture(t->second.texture);
      textures_.erase(t);
    }
    it = text_cache_.erase(it);
  }
}

}  // namespace cf
