// Drawing of one window tree in document order: decoration, then the content of each type.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/layout/numbers.h"
#include "ui/layout/utf8.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {
namespace {
constexpr int kMaxLayers = 1000;  // shadow layers and outlines that one element may draw
// Drawn with clipping, a box outside the room or without area is left out with its subtree.
bool clipped(Rect box, Vec2 room) {
  return box.x1 >= room.x || box.y1 >= room.y || box.x2 <= 0 || box.y2 <= 0 || box.x2 <= box.x1 ||
         box.y2 <= box.y1;
}

Rect drawn_box(const ElementStore& store, ElementId e) {
  return {std::round(store.num(e, slot::x1)), std::round(store.num(e, slot::y1)),
          std::round(store.num(e, slot::x2)), std::round(store.num(e, slot::y2))};
}

}  // namespace

template <class Visit>
void WindowEngine::walk_drawn(ElementId root, bool clip, Visit visit) {
  if (!store_.alive(root)) return;
  auto cache = caches_.of(store_, root);
  const auto& ids = cache->ids;
  const Vec2 r = room();
  for (std::size_t i = 0; i < ids.size();) {
    const ElementId e = ids[i];
    if (!store_.alive(e)) {
      ++i;
      continue;
    }
    const Rect box = drawn_box(store_, e);
    if (clip && clipped(box, r)) {
      i = static_cast<std::size_t>(cache->skip[i]);
      continue;
    }
    const int t = to_int(store_.num(e, slot::element_type));
    if (!visit(e, t, box)) return;
    // A scroll box's children are drawn only into its surface.
    i = t == type::scrollbox ? static_cast<std::size_t>(cache->skip[i]) : i + 1;
  }
}

void WindowEngine::draw(ElementId root, double /*opacity: each element has its own*/, bool clip) {
  Canvas& c = host_.canvas;
  walk_drawn(root, clip, [&](ElementId e, int t, Rect box) {
    double a = 1;
    if (t != type::container) {
      a = store_.num(e, slot::alpha);
      if (a > 0) draw_decoration(e, a, box);
    }
    c.set_alpha(a);
    c.set_colour(colour_of(store_.num(e, slot::color)));
    draw_content(e, t, a, box);
    return true;
  });
}

bool WindowEngine::covers(ElementId root, Vec2 p) {
  bool covered = false;
  walk_drawn(root, true, [&](ElementId e, int t, Rect box) {
    // The background as the decoration draws it: over the box and its border.
    const double s = store_.num(e, slot::border_size);
    covered = t != type::container &&
              store_.num(e, slot::alpha) * store_.num(e, slot::background_alpha) > 0.01 &&
              p.x >= box.x1 - s && p.x <= box.x2 + s && p.y >= box.y1 - s && p.y <= box.y2 + s;
    return !covered;
  });
  return covered;
}

void WindowEngine::draw_decoration(ElementId e, double a, Rect b) {
  Canvas& c = host_.canvas;
  auto n = [&](int s) { return store_.num(e, s); };
  const double s = n(slot::border_size);
  if (const double d = n(slot::drop_shadow); d != 0) {
    c.set_colour(colour_of(n(slot::drop_shadow_color)));
    c.set_alpha(n(slot::drop_shadow_intensity) * a);
    const double spread = std::min(n(slot::drop_shadow_spread), 2.0 * kMaxLayers);
    for (double i = 0; i < spread; i += 2)
      c.roundrect(b.x1 + d - i, b.y1 + d - i, b.x2 + d + i, b.y2 + d + i);
  }
  const double bg = a * n(slot::background_alpha);
  const bool background = bg > 0.01;
  if (background) {
    const Rect r{b.x1 - s, b.y1 - s, b.x2 + s, b.y2 + s};
    c.set_alpha(bg);
    c.rectangle_colour(r.x1, r.y1, r.x2, r.y2, colour_of(n(slot::background_1)),
                       colour_of(n(slot::background_2)), colour_of(n(slot::background_3)),
                       colour_of(n(slot::background_4)));
    const SpriteId sprite{to_int(n(slot::background_sprite))};
    const Vec2 size = sprite.valid() ? c.sprite_size(sprite) : Vec2{};
    if (size.x > 0 && size.y > 0) {
      const double w = r.width(), h = r.height(), sw = size.x, sh = size.y;
      const double pw = std::min(sw, w), ph = std::min(sh, h);
      switch (to_int(n(slot::background_sprite_fill))) {
        case 0:
          c.sprite_part(sprite, 0, 0, sw, sh, r.x1, r.y1, w / sw, h / sh, bg);
          break;
        case 1:
          c.sprite_part(sprite, std::max(0.0, sw / 2 - w / 2), std::max(0.0, sh / 2 - h / 2), pw,
                        ph, r.x1, r.y1, w / pw, h / ph, bg);
          break;
        case 2:
          c.sprite_part(sprite, 0, 0, pw, ph, r.x1, r.y1, w / pw, h / ph, bg);
          break;
        case 3: {
          const double k = std::max(w / sw, h / sh);
          if (k > 0)
            c.sprite_part(sprite, sw / 2 - w / (2 * k), sh / 2 - h / (2 * k), w / k, h / k, r.x1,
                          r.y1, k, k, bg);
          break;
        }
        default:
          break;
      }
    }
  }
  if (s > 0) {
    c.set_colour(colour_of(n(slot::border_color)));
    c.set_alpha(background ? bg : a);
    const int outlines = std::min(to_int(s), kMaxLayers);
    for (int i = 1; i <= outlines; ++i)
      c.rectangle(b.x1 - i, b.y1 - i, b.x2 + i, b.y2 + i, true);
  }
}

void WindowEngine::draw_content(ElementId e, int t, double a, Rect b) {
  Canvas& c = host_.canvas;
  const double cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  switch (t) {
    case type::label:
    case type::text:
      draw_label(e, a, b);
      break;
    case type::arrow: {
      const double len = store_.num(e, slot::arrow_length);
      c.arrow(cx, cy - len / 2, cx, cy + len / 2, store_.num(e, slot::arrow_size));
      break;
    }
    case type::textbox:
      draw_textbox(e, a, b);
      break;
    case type::scrollbox:
      draw_scrollbox(e, a, b);
      break;
    case type::spinner: {
      const double k = std::min(b.width(), b.height()) / 48;
      const double theta = store_.num(e, slot::animation);
      for (int i = 0; i < 5; ++i) {
        const double dir = (theta - 36 * i) * std::numbers::pi / 180;
        c.circle(cx + 16 * k * std::cos(dir), cy - 16 * k * std::sin(dir), (6 - i) * k);
      }
      break;
    }
    default:
      break;
  }
}

void WindowEngine::draw_label(ElementId e, double a, Rect b) {
  Canvas& c = host_.canvas;
  auto n = [&](int s) { return store_.num(e, s); };
  const Rect in{b.x1 + n(slot::padding_left), b.y1 + n(slot::padding_top),
                b.x2 - n(slot::padding_right), b.y2 - n(slot::padding_bottom)};
  const double w = in.width(), h = in.height();
  const double x = std::round((in.x1 + in.x2) / 2), y = std::round((in.y1 + in.y2) / 2);
  const std::string& text = store_.text(e, slot::text);
  c.set_font(font_for(e));
  c.set_alpha(a);
  if (store_.flag(e, slot::text_wrapping)) {
    const double f = std::min(1.0, h / std::max(1.0, c.string_height_ext(text, w)));
    const double scale = !store_.flag(e, slot::tween) && f >= 0.95 ? 1 : f;
    c.text_centred(x, y, text, w, scale, scale);
  } else {
    const double f = std::min(
        {h / std::max(1.0, c.string_height(text)), w / std::max(1.0, c.string_width(text)), 1.0});
    const double scale = f >= 0.98 ? 1 : f;
    c.text_centred(x, y, text, -1, scale, scale);
  }
}

void WindowEngine::draw_textbox(ElementId e, double a, Rect b) {
  Canvas& c = host_.canvas;
  const std::string& text = store_.text(e, slot::text);
  const bool tip = text.empty();
  const std::string shown = tip                              ? store_.text(e, slot::tip_text)
                            : store_.flag(e, slot::password) ? std::string(utf8::length(text), '*')
                                                             : text;
  c.set_font(font_for(e));
  c.set_colour(colour_of(store_.num(e, tip ? slot::tip_color : slot::color)));
  c.set_alpha(a);
  double w = c.string_width(shown), h = c.string_height(shown);
  if (w == 0) w = 1;
  if (h == 0) h = 1;
  const double cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  double f = std::min({b.height() / h, b.width() / w, 1.0});
  if (focus_ != e) {
    const double scale = f >= 0.98 ? 1 : f;
    c.text_centred(std::floor(cx), std::floor(cy), shown, -1, scale, scale);
    return;
  }
  if (!store_.flag(e, slot::tween) && f >= 0.95) f = 1;
  c.text_centred(std::floor(cx), std::floor(cy), shown, -1, std::min(f, (b.width() - 8) / w), f);
  auto at = [&](double p) {
    if (tip) return cx;
    const long long k = std::max(0LL, saturate(p) - 1);
    return cx - w / 2 + c.string_width(utf8::sub(shown, 0, static_cast<std::size_t>(k)));
  };
  const double s1 = store_.num(e, slot::select1), s2 = store_.num(e, slot::select2);
  if (s1 != s2) {
    c.set_colour(colour_of(store_.num(e, slot::select_color)));
    c.set_alpha(0.3 * a);
    c.rectangle(at(s1), b.y1 + 2, at(s2), b.y2 - 2, false);
  } else if ((host_.millis ? host_.millis() : 0) % 900 < 400) {
    c.set_colour(colours::black);
    c.set_alpha(a);
    c.line(at(s1), b.y1 + 2, at(s1), b.y2 - 2);
  }
}

void WindowEngine::draw_scrollbox(ElementId e, double a, Rect b) {
  Canvas& c = host_.canvas;
  const SurfaceId surf = owned_surface(e);
  if (surf.valid() && c.surface_exists(surf)) {
    c.surface_part(surf, 0, store_.num(e, slot::scroll),
                   std::min<double>(c.surface_width(surf), b.width() - 10),
                   std::min<double>(c.surface_height(surf), b.height()), b.x1, b.y1, a);
  } else if (host_.debug) {
    c.set_alpha(a);
    c.line(b.x1, b.y1, b.x2, b.y2);
    c.line(b.x2, b.y1, b.x1, b.y2);
  }
  const double h = std::fabs(b.height()), content = store_.num(e, slot::content_h);
  const double thumb = store_.num(e, slot::scrollbar_height);
  c.set_colour(colours::black);
  c.set_alpha((0.1 + 0.1 * store_.num(e, slot::drag_scroll)) * a);
  c.rectangle(b.x2 - 10, b.y1, b.x2, b.y2, false);
  if (content > h) {
    const double t = std::max(0.0, (h - thumb) * store_.num(e, slot::scroll) / (content - h));
    c.rectangle(b.x2 - 10, b.y1 + t, b.x2, b.y1 + t + thumb, false);
  }
}

}  // namespace cf::layout
