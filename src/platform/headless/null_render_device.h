#pragma once
// A render device that draws nothing but keeps texture sizes and measures text with fixed
// metrics: every character is half the font's size wide, a line 1.25 times its size high.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render_device.h"

namespace cf {

class NullRenderDevice final : public RenderDevice {
 public:
  TextureId load_svg(const std::filesystem::path& file, int width, int height) override;
  TextureId create_target(int width, int height) override;
  bool texture_exists(TextureId t) const override { return textures_.count(t) != 0; }
  void free_texture(TextureId t) override {
    textures_.erase(t);
    opaque_.erase(t);
  }
  Vec2 texture_size(TextureId t) const override;
  bool opaque(TextureId t) const override { return opaque_.count(t) != 0; }
  void set_target(std::optional<TextureId> t) override { target_ = t; }
  void clear(Colour, double) override {}
  void set_clip(std::optional<Rect>) override {}
  void set_blend(BlendMode) override {}
  void draw_triangles(TextureId, std::span<const Vertex> vertices) override {
    triangles_ += vertices.size() / 3;
  }
  FaceId open_font(const std::filesystem::path& file, int pixel_size, bool bold) override;
  Vec2 measure(FaceId f, std::string_view utf8) override;
  int line_height(FaceId f) override;
  TextureId text_texture(FaceId f, std::string_view utf8) override;
  void present() override;

  // Makes every texture lost, as a device reset does.
  void lose_textures() { textures_.clear(); }
  std::size_t triangles() const { return triangles_; }
  // Pictures loaded from this file from now on count as fully opaque.
  void treat_as_opaque(const std::filesystem::path& file) { opaque_files_.push_back(file); }
  // Textures and faces held, for seeing that what a game made goes with it.
  std::size_t live_textures() const { return textures_.size(); }
  std::size_t faces() const { return faces_.size(); }
  int presented() const { return presented_; }

 private:
  TextureId add(Vec2 size);
  std::unordered_map<TextureId, Vec2> textures_;
  std::vector<std::filesystem::path> opaque_files_;
  std::unordered_set<TextureId> opaque_;
  std::vector<int> faces_;       // pixel sizes
  std::vector<TextureId> text_;  // lines made since the last present
  std::optional<TextureId> target_;
  TextureId next_ = 1;
  std::size_t triangles_ = 0;
  int presented_ = 0;
};

}  // namespace cf
