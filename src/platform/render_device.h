#pragma once
// The drawing device under Draw: textures, text and coloured triangles. The SDL backend rasterises;
// the headless one keeps sizes and draws nothing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "platform/base/colour.h"
#include "platform/base/geometry.h"

namespace cf {

// The picture that the game draws, whatever the window's size.
inline constexpr Rect kPictureRect{0, 0, 1280, 720};

using TextureId = std::int32_t;  // -1: none
using FaceId = std::int32_t;     // an opened font face; -1: none

struct Vertex {
  float x = 0, y = 0;  // device pixels of the 1280x720 picture or of the target texture
  Colour colour;
  float alpha = 1;
  float u = 0, v = 0;  // texture coordinates 0..1
};

enum class BlendMode : std::uint8_t { Normal, Add, Subtract, Max };

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // An SVG file rasterised at `width` x `height` game pixels (sharper on large screens).
  virtual TextureId load_svg(const std::filesystem::path& file, int width, int height) = 0;
  virtual TextureId create_target(int width, int height) = 0;
  // A target may be lost by the device (the window was resized, the device reset).
  virtual bool texture_exists(TextureId t) const = 0;
  virtual void free_texture(TextureId t) = 0;
  virtual Vec2 texture_size(TextureId t) const = 0;
  // True when the device knows every pixel of the texture to be fully opaque.
  virtual bool opaque(TextureId /*t*/) const { return false; }

  // nullopt: the frame's picture.
  virtual void set_target(std::optional<TextureId> t) = 0;
  virtual void clear(Colour c, double alpha) = 0;
  virtual void set_clip(std::optional<Rect> r) = 0;
  virtual void set_blend(BlendMode m) = 0;
  // Triangles, three vertices each; texture -1 for flat colour.
  virtual void draw_triangles(TextureId t, std::span<const Vertex> vertices) = 0;

  virtual FaceId open_font(const std::filesystem::path& file, int pixel_size, bool bold) = 0;
  // Size of one line of UTF-8 text (invalid UTF-8 is measured as replacement characters).
  virtual Vec2 measure(FaceId f, std::string_view utf8) = 0;
  virtual int line_height(FaceId f) = 0;
  // One line of text as a texture (cached by the device); -1 for empty text.
  virtual TextureId text_texture(FaceId f, std::string_view utf8) = 0;

  // Window-level: the picture is shown letterboxed in the window.
  virtual void present() = 0;
  // A copy of the last presented picture as a texture the caller frees (-1 where there is no
  // picture to copy); a modal dialog draws over it.
  virtual TextureId capture_picture() { return -1; }
  // Device pixels per picture pixel: lines are kept at least one device pixel wide.
  virtual double output_scale() const { return 1; }
};

}  // namespace cf
