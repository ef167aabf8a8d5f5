/*
 * Stands in for a real renderer by handing out texture numbers and noting what Draw asks for,
 * without reading a file or drawing a pixel. Textures, whether pictures, targets or lines of text,
 * share one map and one counter, and a batch keeps the target that was set when it was drawn.
 * Tests read the public members after drawing, and set scale or call lose_targets to imitate a
 * small window or a device reset.
 */
#pragma once
// A render device that keeps what it is asked to draw: every glyph is 10 pixels wide and a line
// 20 pixels high, so that text layout can be checked by arithmetic.
#include <map>
#include <string>
#include <vector>

#include "platform/render_device.h"
#include "platform/text_layout.h"

namespace cf::test {

struct DrawnBatch {
  TextureId texture = -1;
  std::vector<Vertex> vertices;
  // Empty when the batch went to the screen.
  std::optional<TextureId> target;
};

class FakeRenderDevice final : public RenderDevice {
 public:
  static constexpr double kGlyph = 10;
  static constexpr int kLine = 20;

  TextureId load_svg(const std::filesystem::path& file, int w, int h) override {
    svg_loads.push_back(file);
    return add({static_cast<double>(w), static_cast<double>(h)}, false);
  }
  TextureId create_target(int w, int h) override {
    return add({static_cast<double>(w), static_cast<double>(h)}, true);
  }
  bool texture_exists(TextureId t) const override { return textures.contains(t); }
  void free_texture(TextureId t) override { textures.erase(t); }
  Vec2 texture_size(TextureId t) const override {
    auto it = textures.find(t);
    // An unknown or freed number gives a default size and is not an error.
    return it == textures.end() ? Vec2{} : it->second.size;
  }
  void set_target(std::optional<TextureId> t) override { target = t; }
  void clear(Colour, double) override { ++clears; }
  void set_clip(std::optional<Rect> r) override { clip = r; }
  void set_blend(BlendMode m) override { blend = m; }
  void draw_triangles(TextureId t, std::span<const Vertex> v) override {
    // The vertices are copied, because the span just refers to the caller's memory.
    batches.push_back({t, {v.begin(), v.end()}, target});
  }
  FaceId open_font(const std::filesystem::path& file, int size, bool bold) override {
    fonts.push_back({file, size, bold});
    // A face's number is its index in fonts, and opening the same file twice adds two entries, so
    // the size of the list shows how often a font was opened.
    return static_cast<FaceId>(fonts.size() - 1);
  }
  Vec2 measure(FaceId, std::string_view utf8) override {
    return {kGlyph * static_cast<double>(code_points(utf8)), utf8.empty() ? 0.0 : kLine};
  }
  int line_height(FaceId) override { return kLine; }
  TextureId text_texture(FaceId f, std::string_view utf8) override {
    if (utf8.empty()) return -1;
    // Noted and not refused, so a test can check afterwards that Draw cleaned the text before
    // passing it on.
    if (sanitize_utf8(utf8) != utf8) invalid_text = true;
    TextureId t = add(measure(f, utf8), false);
    lines[t] = std::string(utf8);
    return t;
  }
  void present() override { ++presents; }
  double output_scale() const override { return scale; }

  // Every render target is gone, as after a device reset.
  void lose_targets() {
    // Pictures and text textures stay; only those made by create_target go.
    std::erase_if(textures, [](const auto& e) { return e.second.target; });
  }
  static std::size_t code_points(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
      n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  }

  struct Texture {
    Vec2 size;
    bool target = false;
  };
  struct Font {
    std::filesystem::path file;
    int size;
    bool bold;
  };
  std::map<TextureId, Texture> textures;
  // Entries stay after their texture is freed, so a test can still look up what was written.
  std::map<TextureId, std::string> lines;  // text textures and their line
  std::vector<DrawnBatch> batches;
  std::vector<std::filesystem::path> svg_loads;
  std::vector<Font> fonts;
  std::optional<TextureId> target;
  std::optional<Rect> clip;
  BlendMode blend = BlendMode::Normal;
  bool invalid_text = false;
  double scale = 1;
  int clears = 0, presents = 0;

 private:
  TextureId add(Vec2 size, bool is_target) {
    textures[next] = {size, is_target};
    // Numbers go up and are not reused, so a freed one cannot come to name a later texture.
    // Counting from 0 keeps them apart from -1, which text_texture returns for an empty string.
    return next++;
  }
  TextureId next = 0;
};

}  // namespace cf::test
