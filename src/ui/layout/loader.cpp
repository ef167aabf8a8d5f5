// Loading a window document, and putting new rows into a loaded window.
#include "ui/layout/errors.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {
namespace {

// The text between the first opening tag and the first closing tag; empty when either is missing.
std::string_view section(std::string_view doc, std::string_view open, std::string_view close) {
  const std::size_t a = doc.find(open);
  const std::size_t b = doc.find(close);
  if (a == std::string_view::npos || b == std::string_view::npos || b < a + open.size()) return {};
  return doc.substr(a + open.size(), b - a - open.size());
}

struct DefaultFont {
  const char* family;
  int size;
  bool bold;
};
constexpr DefaultFont kDefaultFonts[] = {
    {"Arial Black", 24, true},
    {"Verdana", 16, false},
    {"Verdana", 10, true},
};

}  // namespace

ElementId WindowEngine::load(std::string_view document) {
  ConstantMap constants =
      parse_valuelist(section(document, "<constants>", "</constants>"), &constants_);
  for (const auto& [name, value] : constants_)
    constants.try_emplace(name, value);
  StyleTable styles;
  parse_styles(section(document, "<styles>", "</styles>"), styles, &constants);
  ElementId root =
      parse_layout(section(document, "<layout>", "</layout>"), &styles, &constants, ElementId{});
  if (!root.valid()) fatal("The layout section makes no element");
  windows_[root.value] = WindowTables{std::move(styles), std::move(constants)};
  make_default_fonts();
  const Vec2 r = room();
  for (int i = 0; i < 10; ++i)
    position(root, Rect{0, 0, r.x, r.y});
  return root;
}

void WindowEngine::make_default_fonts() {
  for (int i = 0; i < 3; ++i) {
    if (!fonts_may_load_ || fonts_[i].valid()) continue;
    const auto& d = kDefaultFonts[i];
    FontId f = host_.canvas.font_add(d.family, d.size, d.bold, 32, 127);
    host_.canvas.set_font(f);
    if (!f.valid() || host_.canvas.string_height("Orvane Server") <= 0) {
      fonts_[i] = FontId{};
      fonts_may_load_ = false;
    } else {
      fonts_[i] = f;
    }
  }
}

void WindowEngine::replace_children(ElementId root, ElementId container, std::string_view markup) {
  if (!store_.alive(root) || !store_.alive(container)) fatal("Element does not exist");
  destroy(container, true);
  parse_layout(markup, style_data(root), constant_data(root), container);
  invalidate_cache(root);
  invalidate_cache(container);
  store_.set(root, slot::content_changed, 1.0);
  store_.set(container, slot::content_changed, 1.0);
}

}  // namespace cf::layout
