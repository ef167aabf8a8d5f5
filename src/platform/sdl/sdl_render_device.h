#pragma once
// The RenderDevice of a window. The picture is 1280x720 game pixels times the output scale, so
// that art and text rasterised at that scale stay sharp on large and high-DPI screens. Where it
// fills the window exactly it is drawn straight into the window; otherwise it is a render target
// that present() shows letterboxed. When the scale changes, art and fonts are rasterised again
// under the same ids and render targets are lost, as they are when the device resets.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): the library's own name

namespace cf {

// Pixels read back, 0xAARRGGBB, row by row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

class SdlRenderDevice final : public RenderDevice {
 public:
  SdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  TextureId load_svg(const std::filesystem::path& file, int width, int height) override;
  TextureId create_target(int width, int height) override;
  bool texture_exists(TextureId t) const override;
  void free_texture(TextureId t) override;
  Vec2 texture_size(TextureId t) const override;
  bool opaque(TextureId t) const override;
  void set_target(std::optional<TextureId> t) override;
  void clear(Colour c, double alpha) override;
  void set_clip(std::optional<Rect> r) override;
  void set_blend(BlendMode m) override;
  void draw_triangles(TextureId t, std::span<const Vertex> vertices) override;
  FaceId open_font(const std::filesystem::path& file, int pixel_size, bool bold) override;
  Vec2 measure(FaceId f, std::string_view utf8) override;
  int line_height(FaceId f) override;
  TextureId text_texture(FaceId f, std::string_view utf8) override;
  void present() override;
  TextureId capture_picture() override;
  double output_scale() const override { return scale_; }

  // The output changed size (or the device reset): rescale, rasterise again, lose targets.
  void output_changed(bool device_reset);
  void targets_reset();
  // A point of the window (in window coordinates) in picture coordinates.
  Vec2 window_to_picture(double x, double y) const;
  // A point of the picture in the output's pixels (those that read_window returns).
  Vec2 picture_to_output(Vec2 p) const;
  double scale() const { return scale_; }
  // Whether a picture that fills the window is drawn straight into it (the GL renderers).
  bool draws_in_window() const { return draws_in_window_; }
  // The window as the next present() will show it.
  Image read_window();

 private:
  enum class Kind : std::uint8_t { Svg, Target, Text };
  struct Texture {
    Kind kind = Kind::Svg;
    SDL_Texture* texture = nullptr;  // nullptr: lost
    double width = 0, height = 0;    // game pixels
    std::filesystem::path file;      // Svg
    std::uint64_t used = 0;          // Text: the frame it was last drawn in
    bool opaque = false;             // Svg: every pixel fully opaque
    bool nearest = false;            // sampled without filtering (see draw_triangles)
  };
  struct Font {
    std::filesystem::path file;
    int size = 0;
    bool bold = false;
    _TTF_Font* font = nullptr;
  };

  TextureId add(Texture t);
  // The size in device pixels of a texture of so many game pixels.
  std::pair<int, int> device_pixels(int width, int height) const;
  SDL_Texture* rasterise_svg(const std::filesystem::path& file, int width, int height,
                             bool& opaque) const;
  void make_picture();
  // True when the picture has the window's size.
  bool picture_fills_window() const;
  // True when the picture is drawn into a target of its own rather than into the window.
  bool wants_picture() const;
  void reopen_fonts();
  void drop_text_cache();
  void trim_text_cache();
  SDL_Texture* current_target() const;
  void output_size(int& w, int& h) const;
  // The picture letterboxed onto the cleared window; gives the window's pixel size.
  void compose_window(int& ow, int& oh);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  double scale_ = 1;
  bool started_ = false;            // the first output_changed has run
  int max_texture_ = 0;             // 0: the renderer sets no limit
  bool draws_in_window_ = false;    // a picture that fills the window is drawn there
  SDL_Texture* picture_ = nullptr;  // nullptr: the picture is drawn into the window
  int picture_w_ = 0, picture_h_ = 0;
  std::optional<TextureId> target_;
  std::unordered_map<TextureId, Texture> textures_;
  TextureId next_texture_ = 0;
  std::vector<Font> fonts_;
  std::unordered_map<std::string, TextureId> text_cache_;  // face number, NUL, text
  std::unordered_map<std::string, Vec2> measure_cache_;    // the same keys
  std::uint64_t frame_ = 0;
  int blend_ = 0;               // an SDL_BlendMode
  std::vector<float> xy_, uv_;  // vertex arrays handed to the renderer
  std::vector<std::uint8_t> rgba_;
};

}  // namespace cf
