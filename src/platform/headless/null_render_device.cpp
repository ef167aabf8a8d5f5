/*
 * Stands in for a real renderer by keeping sizes instead of pixels. Each texture is an id with a
 * width and height, and each face is only its pixel size, from which line heights and text widths
 * are worked out by fixed rules. Results therefore do not depend on installed fonts. Textures made
 * for text last until the next present, while present leaves the others alone.
 */
#include "platform/headless/null_render_device.h"

#include <algorithm>
#include <cmath>

namespace cf {
namespace {

std::size_t code_points(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

TextureId NullRenderDevice::add(Vec2 size) {
  TextureId id = next_++;
  textures_[id] = size;
  return id;
}

TextureId NullRenderDevice::load_svg(const std::filesystem::path& file, int width, int height) {
  const TextureId t = add({double(width), double(height)});
  // Nothing is decoded here, so a picture counts as opaque only if its file was listed as such
  // beforehand.
  if (std::find(opaque_files_.begin(), opaque_files_.end(), file) != opaque_files_.end())
    opaque_.insert(t);
  return t;
}

TextureId NullRenderDevice::create_target(int width, int height) {
  return add({double(width), double(height)});
}

Vec2 NullRenderDevice::texture_size(TextureId t) const {
  auto it = textures_.find(t);
  return it == textures_.end() ? Vec2{} : it->second;
}

FaceId NullRenderDevice::open_font(const std::filesystem::path& /*file*/, int pixel_size,
                                   bool /*bold*/) {
  // As the real device: a face of the same size is handed out again.
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i] == pixel_size) return static_cast<FaceId>(i);
  faces_.push_back(pixel_size);
  return static_cast<FaceId>(faces_.size() - 1);
}

int NullRenderDevice::line_height(FaceId f) {
  if (f < 0 || static_cast<std::size_t>(f) >= faces_.size()) return 0;
  // A face of 16 pixels gets a line height of 20; an unknown face gets 0.
  return static_cast<int>(std::lround(faces_[static_cast<std::size_t>(f)] * 1.25));
}

Vec2 NullRenderDevice::measure(FaceId f, std::string_view utf8) {
  if (f < 0 || static_cast<std::size_t>(f) >= faces_.size()) return {};
  double size = faces_[static_cast<std::size_t>(f)];
  // Each code point is half the pixel size wide: five letters at size 16 measure 40 by 20.
  return {static_cast<double>(code_points(utf8)) * size / 2, double(line_height(f))};
}

TextureId NullRenderDevice::text_texture(FaceId f, std::string_view utf8) {
  // Empty text makes no texture, and -1 is returned in place of an id.
  if (utf8.empty()) return -1;
  const TextureId t = add(measure(f, utf8));
  text_.push_back(t);
  return t;
}

void NullRenderDevice::present() {
  ++presented_;
  // A line is drawn in the frame that asked for it; the real device keeps its lines in a
  // bounded cache.
  for (TextureId t : text_)
    textures_.erase(t);
  text_.clear();
}

}  // namespace cf
