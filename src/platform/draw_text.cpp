// Draw's fonts and text.
#include <algorithm>
#include <cmath>

#include "platform/draw.h"
#include "platform/text_layout.h"

namespace cf {

// The two vectors run in parallel, one width for each line. Empty lines count towards the height:
// three lines at 20 make 60.
struct Draw::TextBlock {
  std::vector<std::string> lines;
  std::vector<double> widths;
  double line_height = 0;
  double width = 0;
  double height() const { return line_height * static_cast<double>(lines.size()); }
};

// Nothing is opened here; the definition and code point range are only stored, and open_face reads
// them at first use. Negative bounds become 0.
FontId Draw::font_add(std::string_view family, int size, bool bold, int first, int last) {
  FontId id(next_font_++);
  runtime_fonts_.emplace(id, FontDef{id, "", std::string(family), size, bold});
  font_ranges_.emplace(id, std::pair{static_cast<std::uint32_t>(std::max(0, first)),
                                     static_cast<std::uint32_t>(std::max(0, last))});
  return id;
}

// Faces are opened once per id and kept. A failed open is kept too, so it is not tried again. A
// runtime font wins over an asset with the same id, and an id in neither gets an empty family at
// the default size.
const Draw::Face* Draw::open_face(FontId id) {
  if (auto it = faces_.find(id); it != faces_.end()) return &it->second;
  FontDef def{id, "", "", kDefaultFontSize, false};
  if (auto rt = runtime_fonts_.find(id); rt != runtime_fonts_.end()) {
    def = rt->second;
  } else if (const FontDef* game = assets_.font(id)) {
    def = *game;
  }
  FontFile file = fonts_.find(def.family, def.bold);
  // Sizes are points at 96 pixels an inch, as the game's data gives them.
  int pixels = static_cast<int>(std::lround(def.size * 4.0 / 3.0));
  // The bold flag is passed on only when the file found is not bold already, so that boldness is
  // not applied twice.
  Face face{device_.open_font(file.path, pixels, def.bold && !file.bold_in_file)};
  if (auto r = font_ranges_.find(id); r != font_ranges_.end()) {
    face.first = r->second.first;
    face.last = r->second.second;
  }
  return &faces_.emplace(id, face).first->second;
}

const Draw::Face* Draw::current_face() {
  FontId id = font_;
  // A number that names no font writes in the default one.
  if (!runtime_fonts_.contains(id) && assets_.font(id) == nullptr) id = FontId();
  const Face* f = open_face(id);
  // Callers take null to mean that nothing is drawn and the measured size is 0.
  return f->face >= 0 ? f : nullptr;
}

std::string Draw::prepared(const Face& f, std::string_view s) const {
  std::string clean = sanitize_utf8(s);
  // A range from 0 to 0x10FFFF holds every Unicode code point, so there is nothing to filter.
  if (f.first == 0 && f.last >= 0x10FFFF) return clean;
  // Keep "#" and "\" so that line breaks survive a narrow range.
  std::string out;
  for (const std::string& part : split_text_lines(clean)) {
    if (!out.empty()) out += '#';
    std::string kept = keep_code_points(part, f.first, f.last);
    for (char c : kept) {
      // The result is split again in layout, so a literal # must be escaped or it would turn into
      // a line break there.
      if (c == '#') out += '\\';
      out += c;
    }
  }
  return out;
}

// A negative sep selects the font's own line height. Wrapping and widths are in unscaled pixels;
// scale and angle come in only when the quads are drawn.
Draw::TextBlock Draw::layout(const Face& f, std::string_view s, double sep, double width) {
  auto measure = [&](std::string_view line) { return device_.measure(f.face, line).x; };
  TextBlock b;
  b.lines = wrap_text_lines(split_text_lines(prepared(f, s)), width, measure);
  b.line_height = sep < 0 ? device_.line_height(f.face) : sep;
  for (const std::string& line : b.lines) {
    b.widths.push_back(line.empty() ? 0 : measure(line));
    b.width = std::max(b.width, b.widths.back());
  }
  return b;
}

void Draw::text(double x, double y, std::string_view s) {
  text_ext_transformed(x, y, s, -1, -1, 1, 1, 0);
}

void Draw::text_ext(double x, double y, std::string_view s, double sep, double width) {
  text_ext_transformed(x, y, s, sep, width, 1, 1, 0);
}

void Draw::text_transformed(double x, double y, std::string_view s, double xscale, double yscale,
                            double angle) {
  text_ext_transformed(x, y, s, -1, -1, xscale, yscale, angle);
}

void Draw::text_ext_transformed(double x, double y, std::string_view s, double sep, double width,
                                double xscale, double yscale, double angle) {
  // The row holds the text as passed in, before filtering and wrapping, and is recorded even if no
  // face opens or alpha is 0.
  if (DrawCall* row = record(DrawCall::Op::Text, Rect{x, y, x, y})) {
    row->xscale = xscale;
    row->yscale = yscale;
    row->angle = angle;
    row->text = std::string(s);
  }
  const Face* f = current_face();
  if (f == nullptr || alpha_ <= 0) return;
  TextBlock b = layout(*f, s, sep, width);
  // For three lines at 20, the block starts at 0, -30 or -60 relative to y.
  double top = valign_ == VAlign::Top      ? 0
               : valign_ == VAlign::Middle ? -b.height() / 2
                                           : -b.height();
  bool plain = xscale == 1 && yscale == 1 && angle == 0;
  for (std::size_t i = 0; i < b.lines.size(); ++i) {
    TextureId t = device_.text_texture(f->face, b.lines[i]);
    // A line without a texture is skipped, yet later lines keep their places because line_top
    // comes from the index.
    if (t < 0) continue;
    Vec2 size = device_.texture_size(t);
    double w = b.widths[i];
    double left = halign_ == HAlign::Left ? 0 : halign_ == HAlign::Center ? -w / 2 : -w;
    double line_top = top + b.line_height * static_cast<double>(i);
    // Unturned text sits on whole pixels so that it stays sharp.
    double px = plain ? std::round(x + left) : x, py = plain ? std::round(y + line_top) : y;
    Vec2 origin = plain ? Vec2{} : Vec2{-left, -line_top};
    textured_quad(t, {0, 0, 1, 1}, px, py, size.x, size.y, origin, xscale, yscale, angle, colour_,
                  alpha_);
  }
}

double Draw::string_width(std::string_view s) {
  return string_width_ext(s, -1, -1);
}

double Draw::string_height(std::string_view s) {
  return string_height_ext(s, -1, -1);
}

// This uses the same layout as drawing, so the measured size matches text drawn at scale 1.
double Draw::string_width_ext(std::string_view s, double sep, double width) {
  const Face* f = current_face();
  return f == nullptr ? 0 : layout(*f, s, sep, width).width;
}

double Draw::string_height_ext(std::string_view s, double sep, double width) {
  const Face* f = current_face();
  return f == nullptr ? 0 : layout(*f, s, sep, width).height();
}

}  // namespace cf
