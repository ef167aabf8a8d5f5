#include "platform/sdl/sdl_render_device.h"
#include "platform/base/path_text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

namespace cf {
namespace {

// Whether a window drawn by this renderer keeps its frame after a present, so that a capture can
// read it back: the GL renderers do here. Windows' renderers may discard a presented frame, and the
// software renderer is left as it always drew, into a picture of its own.
bool keeps_presented_frame(const char* name) {
#ifdef _WIN32
  (void)name;
  return false;
#else
  const std::string_view n = name != nullptr ? name : "";
  return n == "opengl" || n == "opengles2";
#endif
}

// Whether an SVG document ends with the end tag of its root: the rasteriser draws whatever a
// cut file holds before its cut, so a file cut short would otherwise draw as a part or nothing.
bool closes_its_root(std::string_view text) {
  constexpr std::string_view space = " \t\r\n";
  const std::size_t last = text.find_last_not_of(space);
  if (last == std::string_view::npos || text[last] != '>') return false;
  const std::size_t open = text.rfind("</", last);
  if (open == std::string_view::npos) return false;
  std::string_view tag = text.substr(open + 2, last - open - 2);
  const std::size_t end = tag.find_last_not_of(space);
  return end != std::string_view::npos && tag.substr(0, end + 1) == "svg";
}

constexpr Uint8 channel(double v) {
  // Never negative, so adding a half before the cut rounds to nearest.
  // NOLINTNEXTLINE(bugprone-incorrect-roundings)
  return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
}

SDL_BlendMode blend_of(BlendMode m) {
  switch (m) {
    case BlendMode::Add:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Subtract:
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                        SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    case BlendMode::Max:
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                        SDL_BLENDOPERATION_MAXIMUM, SDL_BLENDFACTOR_ZERO,
                                        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    case BlendMode::Normal:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

// True when no pixel lets anything through. Such a picture drawn at full alpha with the normal
// blend just replaces what lies under it, so the blend, which reads the target back, can be
// left out: without a GPU that read is a good part of a full-screen layer's cost.
bool fully_opaque(SDL_Surface* s) {
  const Uint32 amask = s->format->Amask;
  if (amask == 0) return true;
  if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w && opaque; ++x)
      opaque = (row[x] & amask) == amask;
  }
  SDL_UnlockSurface(s);
  return opaque;
}

// When the six corners in `xy` make one upright rectangle that shows the part `uv` of a texture of
// `tw` x `th` pixels at exactly its own size, unmirrored, moves them to the nearest whole pixels
// and gives true. Such a picture, sampled without filtering, then shows its pixels unchanged.
bool snap_one_to_one(std::vector<float>& xy, const std::vector<float>& uv, int tw, int th) {
  if (xy.size() != 12 || uv.size() != 12) return false;
  float x1 = xy[0], x2 = xy[0], y1 = xy[1], y2 = xy[1];
  for (std::size_t i = 0; i < 6; ++i) {
    x1 = std::min(x1, xy[i * 2]);
    x2 = std::max(x2, xy[i * 2]);
    y1 = std::min(y1, xy[i * 2 + 1]);
    y2 = std::max(y2, xy[i * 2 + 1]);
  }
  constexpr float kNear = 1e-3F;
  auto at = [](float a, float b) { return std::abs(a - b) < kNear; };
  float u1 = -1, u2 = -1, v1 = -1, v2 = -1;  // the coordinates at the left, right, top, bottom
  for (std::size_t i = 0; i < 6; ++i) {
    const float x = xy[i * 2], y = xy[i * 2 + 1], u = uv[i * 2], v = uv[i * 2 + 1];
    const bool left = at(x, x1), right = at(x, x2), top = at(y, y1), bottom = at(y, y2);
    if (left == right || top == bottom) return false;  // inside, or no width or height
    float& ux = left ? u1 : u2;
    float& vy = top ? v1 : v2;
    if (ux < 0) ux = u;
    if (vy < 0) vy = v;
    if (std::abs(ux - u) > 1e-6F || std::abs(vy - v) > 1e-6F) return false;
  }
  if (u2 <= u1 || v2 <= v1) return false;
  if (std::abs((x2 - x1) - (u2 - u1) * static_cast<float>(tw)) > 0.01F ||
      std::abs((y2 - y1) - (v2 - v1) * static_cast<float>(th)) > 0.01F)
    return false;
  const float dx = std::round(x1) - x1, dy = std::round(y1) - y1;
  for (std::size_t i = 0; i < 6; ++i) {
    xy[i * 2] += dx;
    xy[i * 2 + 1] += dy;
  }
  return true;
}

}  // namespace

void SdlRenderDevice::output_size(int& w, int& h) const {
  // The renderer reports the size of its current target, which is the picture: ask the window.
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_GetWindowSizeInPixels(window_, &w, &h);
#else
  SDL_GetWindowSize(window_, &w, &h);
#endif
}

SdlRenderDevice::SdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), blend_(SDL_BLENDMODE_BLEND) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    max_texture_ = std::min(info.max_texture_width, info.max_texture_height);
    draws_in_window_ = keeps_presented_frame(info.name);
  }
  // Untextured triangles blend by the renderer's draw mode, which SDL starts at "none".
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  output_changed(false);
}

SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [id, t] : textures_) {
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
  }
  for (Font& f : fonts_) {
    if (f.font != nullptr) TTF_CloseFont(f.font);
  }
  if (picture_ != nullptr) SDL_DestroyTexture(picture_);
}

std::pair<int, int> SdlRenderDevice::device_pixels(int width, int height) const {
  // A long strip on a large screen may pass what the renderer can hold: it is then rasterised
  // a little less sharply rather than not at all.
  double s = scale_;
  if (max_texture_ > 0)
    s = std::min(
        {s, max_texture_ / static_cast<double>(width), max_texture_ / static_cast<double>(height)});
  return {std::clamp(static_cast<int>(std::lround(width * s)), 1,
                     max_texture_ > 0 ? max_texture_ : 1 << 30),
          std::clamp(static_cast<int>(std::lround(height * s)), 1,
                     max_texture_ > 0 ? max_texture_ : 1 << 30)};
}

TextureId SdlRenderDevice::add(Texture t) {
  TextureId id = next_texture_++;
  textures_.emplace(id, std::move(t));
  return id;
}

SDL_Texture* SdlRenderDevice::rasterise_svg(const std::filesystem::path& file, int width,
                                            int height, bool& opaque) const {
  std::size_t size = 0;
  void* bytes = SDL_LoadFile(path_utf8(file).c_str(), &size);
  if (bytes == nullptr) return nullptr;
  SDL_Surface* surface = nullptr;
  if (size <= INT_MAX && closes_its_root(std::string_view(static_cast<const char*>(bytes), size))) {
    auto [w, h] = device_pixels(width, height);
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size)); rw != nullptr) {
      surface = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);
    }
  }
  SDL_free(bytes);
  if (surface == nullptr) return nullptr;
  opaque = fully_opaque(surface);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (t != nullptr) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

TextureId SdlRenderDevice::load_svg(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) return -1;
  bool opaque = false;
  SDL_Texture* t = rasterise_svg(file, width, height, opaque);
  if (t == nullptr) return -1;
  return add(
      {Kind::Svg, t, static_cast<double>(width), static_cast<double>(height), file, 0, opaque});
}

TextureId SdlRenderDevice::create_target(int width, int height) {
  if (width <= 0 || height <= 0) return -1;
  auto [w, h] = device_pixels(width, height);
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (t == nullptr) return -1;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // A new surface starts transparent; the render target in use stays as it was.
  SDL_SetRenderTarget(renderer_, t);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, current_target());
  return add({Kind::Target, t, static_cast<double>(width), static_cast<double>(height), {}, 0});
}

bool SdlRenderDevice::texture_exists(TextureId t) const {
  auto it = textures_.find(t);
  return it != textures_.end() && it->second.texture != nullptr;
}

void SdlRenderDevice::free_texture(TextureId t) {
  auto it = textures_.find(t);
  if (it == textures_.end()) return;
  if (it->second.kind == Kind::Text) return;  // owned by the text cache
  if (target_ == t) set_target(std::nullopt);
  if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

Vec2 SdlRenderDevice::texture_size(TextureId t) const {
  auto it = textures_.find(t);
  if (it == textures_.end()) return {};
  return {it->second.width, it->second.height};
}

bool SdlRenderDevice::opaque(TextureId t) const {
  auto it = textures_.find(t);
  return it != textures_.end() && it->second.texture != nullptr && it->second.opaque;
}

SDL_Texture* SdlRenderDevice::current_target() const {
  if (target_) {
    auto it = textures_.find(*target_);
    if (it != textures_.end() && it->second.texture != nullptr) return it->second.texture;
  }
  return picture_;
}

void SdlRenderDevice::set_target(std::optional<TextureId> t) {
  target_ = t;
  if (t && !texture_exists(*t)) target_.reset();
  SDL_SetRenderTarget(renderer_, current_target());
}

void SdlRenderDevice::clear(Colour c, double alpha) {
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c.r()), static_cast<Uint8>(c.g()),
                         static_cast<Uint8>(c.b()), channel(alpha));
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::set_clip(std::optional<Rect> r) {
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  int x1 = static_cast<int>(std::lround(r->x1 * scale_));
  int y1 = static_cast<int>(std::lround(r->y1 * scale_));
  int x2 = static_cast<int>(std::lround(r->x2 * scale_));
  int y2 = static_cast<int>(std::lround(r->y2 * scale_));
  SDL_Rect rect{x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderDevice::set_blend(BlendMode m) {
  blend_ = static_cast<int>(blend_of(m));
  SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(blend_));
}

void SdlRenderDevice::draw_triangles(TextureId t, std::span<const Vertex> vertices) {
  SDL_Texture* texture = nullptr;
  Texture* info = nullptr;
  bool opaque = false;
  if (t >= 0) {
    auto it = textures_.find(t);
    if (it == textures_.end() || it->second.texture == nullptr) return;
    info = &it->second;
    texture = info->texture;
    info->used = frame_;
    opaque = info->opaque;
  }
  std::size_t n = vertices.size() / 3 * 3;
  if (n == 0) return;
  xy_.resize(n * 2);
  uv_.resize(n * 2);
  rgba_.resize(n * 4);
  auto s = static_cast<float>(scale_);
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& v = vertices[i];
    xy_[i * 2] = v.x * s;
    xy_[i * 2 + 1] = v.y * s;
    uv_[i * 2] = v.u;
    uv_[i * 2 + 1] = v.v;
    rgba_[i * 4] = static_cast<std::uint8_t>(v.colour.r());
    rgba_[i * 4 + 1] = static_cast<std::uint8_t>(v.colour.g());
    rgba_[i * 4 + 2] = static_cast<std::uint8_t>(v.colour.b());
    rgba_[i * 4 + 3] = channel(v.alpha);
    opaque = opaque && rgba_[i * 4 + 3] == 255;
  }
  if (texture != nullptr) {
    const auto mode = static_cast<SDL_BlendMode>(blend_);
    SDL_SetTextureBlendMode(texture,
                            opaque && mode == SDL_BLENDMODE_BLEND ? SDL_BLENDMODE_NONE : mode);
    // An opaque picture shown at its own size (the sky layers, the ground) is placed at whole
    // pixels and sampled without filtering: the same pixels, within half a pixel of its place,
    // for much less work than filtering a full screen at a fractional place.
    int tw = 0, th = 0;
    const bool nearest = info->opaque &&
                         SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 &&
                         snap_one_to_one(xy_, uv_, tw, th);
    if (nearest != info->nearest) {
      // The filter is the texture's, not the draw's: what is queued must go out under the old one.
      SDL_RenderFlush(renderer_);
      SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      info->nearest = nearest;
    }
  }
  SDL_RenderGeometryRaw(renderer_, texture, xy_.data(), 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(rgba_.data()), 4, uv_.data(),
                        2 * sizeof(float), static_cast<int>(n), nullptr, 0, 0);
}

bool SdlRenderDevice::wants_picture() const {
  return !draws_in_window_ || !picture_fills_window();
}

bool SdlRenderDevice::picture_fills_window() const {
  int ow = 0, oh = 0;
  output_size(ow, oh);
  return ow == picture_w_ && oh == picture_h_;
}

void SdlRenderDevice::make_picture() {
  if (picture_ != nullptr) SDL_DestroyTexture(picture_);
  picture_ = nullptr;
  picture_w_ = std::max(1, static_cast<int>(std::lround(kPictureRect.x2 * scale_)));
  picture_h_ = std::max(1, static_cast<int>(std::lround(kPictureRect.y2 * scale_)));
  // Without a GPU, copying a finished picture into the window costs as much as drawing a full
  // layer: where the picture fills the window it is drawn there directly, on the renderers whose
  // window keeps its frame for a dialog's backdrop to be read back after the present.
  if (wants_picture()) {
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 picture_w_, picture_h_);
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  }
  SDL_SetRenderTarget(renderer_, picture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::targets_reset() {
  for (auto& [id, t] : textures_) {
    if (t.kind == Kind::Target && t.texture != nullptr) {
      SDL_DestroyTexture(t.texture);
      t.texture = nullptr;
    }
  }
  target_.reset();
  make_picture();
}

void SdlRenderDevice::output_changed(bool device_reset) {
  int ow = 0, oh = 0;
  output_size(ow, oh);
  double s = std::min(ow / kPictureRect.x2, oh / kPictureRect.y2);
  s = std::max(s, 0.25);
  if (!device_reset && started_ && std::abs(s - scale_) < 1e-6) {
    // At the same scale only the place of the picture can change: the window or a target.
    if ((picture_ != nullptr) != wants_picture()) {
      make_picture();
      SDL_SetRenderTarget(renderer_, current_target());
    }
    return;
  }
  started_ = true;
  scale_ = s;
  targets_reset();
  drop_text_cache();
  reopen_fonts();
  for (auto& [id, t] : textures_) {
    if (t.kind != Kind::Svg) continue;
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    t.texture =
        rasterise_svg(t.file, static_cast<int>(t.width), static_cast<int>(t.height), t.opaque);
    t.nearest = false;
  }
}

Vec2 SdlRenderDevice::window_to_picture(double x, double y) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  output_size(ow, oh);
  double px = ww > 0 ? x * ow / ww : x, py = wh > 0 ? y * oh / wh : y;
  // The picture sits at whole output pixels (see present).
  const int left = (ow - picture_w_) / 2, top = (oh - picture_h_) / 2;
  return {(px - left) / scale_, (py - top) / scale_};
}

Vec2 SdlRenderDevice::picture_to_output(Vec2 p) const {
  int ow = 0, oh = 0;
  output_size(ow, oh);
  const int left = (ow - picture_w_) / 2, top = (oh - picture_h_) / 2;
  return {left + p.x * scale_, top + p.y * scale_};
}

void SdlRenderDevice::compose_window(int& ow, int& oh) {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  output_size(ow, oh);
  if (picture_ == nullptr) return;  // drawn in the window already
  // The picture is copied without blending: where it fills the window, clearing first is
  // wasted work.
  if (ow != picture_w_ || oh != picture_h_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_Rect dst{(ow - picture_w_) / 2, (oh - picture_h_) / 2, picture_w_, picture_h_};
  SDL_RenderCopy(renderer_, picture_, nullptr, &dst);
}

void SdlRenderDevice::present() {
  int ow = 0, oh = 0;
  compose_window(ow, oh);
  SDL_RenderPresent(renderer_);
  ++frame_;
  trim_text_cache();
  target_.reset();
  SDL_SetRenderTarget(renderer_, picture_);
}

TextureId SdlRenderDevice::capture_picture() {
  SDL_Texture* copy = nullptr;
  if (picture_ == nullptr) {
    // The picture was drawn in the window: it is read back from there, which is slow, but a
    // capture is rare.
    std::vector<Uint32> pixels(static_cast<std::size_t>(picture_w_) *
                               static_cast<std::size_t>(picture_h_));
    SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             picture_w_ * 4) == 0) {
      copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                               picture_w_, picture_h_);
      if (copy != nullptr) SDL_UpdateTexture(copy, nullptr, pixels.data(), picture_w_ * 4);
    }
  } else {
    copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             picture_w_, picture_h_);
    if (copy != nullptr) {
      SDL_SetRenderTarget(renderer_, copy);
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    }
  }
  SDL_SetRenderTarget(renderer_, current_target());
  if (copy == nullptr) return -1;
  return add({Kind::Target,
              copy,
              static_cast<int>(kPictureRect.x2),
              static_cast<int>(kPictureRect.y2),
              {},
              0});
}

Image SdlRenderDevice::read_window() {
  int ow = 0, oh = 0;
  compose_window(ow, oh);
  Image image{
      ow, oh,
      std::vector<std::uint32_t>(static_cast<std::size_t>(ow) * static_cast<std::size_t>(oh))};
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), ow * 4);
  SDL_SetRenderTarget(renderer_, current_target());
  return image;
}

}  // namespace cf
