// Layout: a measuring pass from the leaves up and a placing pass from the root down, both over
// the flat element cache.
#include <algorithm>
#include <cmath>

#include "ui/layout/numbers.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {
namespace {

bool is_text_type(int t) {
  return t == type::label || t == type::textbox || t == type::text;
}

}  // namespace

FontId WindowEngine::font_for(ElementId r) const {
  const int f = to_int(store_.num(r, slot::font));
  if (f == -2 || f == -3 || f == -4) return fonts_[-f - 2];
  return f < -1 ? FontId{} : FontId{f};
}

void WindowEngine::set_renderwh(ElementId e, double width_spec, double height_spec,
                                double content_w, double content_h) {
  auto sizes = [&](double spec, double content, int lo, int hi, int pad_a, int pad_b, int min_slot,
                   int pref_slot) {
    const double pad = store_.num(e, pad_a) + store_.num(e, pad_b);
    const int row = to_int(spec);
    double mn, mx;
    if (row == -10) {
      mn = mx = content + pad;
    } else if (row == -11) {
      mn = content + pad;
      mx = 65535;
    } else if (row == -12) {
      mn = store_.num(e, min_slot) + pad;
      mx = store_.num(e, pref_slot) + pad;
    } else {
      mn = mx = spec + pad;
    }
    store_.set(e, lo, mn);
    store_.set(e, hi, mx);
  };
  sizes(width_spec, content_w, slot::render_min_width, slot::render_max_width, slot::padding_left,
        slot::padding_right, slot::min_width, slot::preferred_width);
  sizes(height_spec, content_h, slot::render_min_height, slot::render_max_height, slot::padding_top,
        slot::padding_bottom, slot::min_height, slot::preferred_height);
}

void WindowEngine::measure_text(ElementId r) {
  Canvas& c = host_.canvas;
  c.set_font(font_for(r));
  const std::string& t = store_.text(r, slot::text);
  double w, h;
  if (store_.flag(r, slot::text_wrapping)) {
    w = c.string_width_ext(t, 1);
    h = c.string_height_ext(t, store_.num(r, slot::x2) - store_.num(r, slot::x1));
  } else {
    w = c.string_width(t);
    h = c.string_height(t);
  }
  store_.set(r, slot::content_w, w);
  store_.set(r, slot::content_h, h);
}

void WindowEngine::measure(ElementId r) {
  const int t = to_int(store_.num(r, slot::element_type));
  if (is_text_type(t) && store_.flag(r, slot::content_changed)) {
    store_.set(r, slot::content_changed, 0.0);
    measure_text(r);
  }
  if (is_text_type(t) || t == type::arrow) {
    set_renderwh(r, store_.num(r, slot::width), store_.num(r, slot::height),
                 store_.num(r, slot::content_w), store_.num(r, slot::content_h));
    store_.set(r, slot::content_min_w, store_.num(r, slot::content_w));
    store_.set(r, slot::content_min_h, store_.num(r, slot::content_h));
    return;
  }
  const bool row = t == type::multielement;
  if (!row && t != type::container && t != type::canvas && t != type::scrollbox) return;
  const bool overlap = !row && store_.flag(r, slot::overlapping);
  const bool sum_w = row, sum_h = !row && !overlap;
  double min_w = 0, max_w = 0, min_h = 0, max_h = 0;
  if (const ChildList* kids = store_.children(r)) {
    for (ElementId c : *kids) {
      if (!store_.alive(c)) continue;
      const double mlr = store_.num(c, slot::margin_left) + store_.num(c, slot::margin_right);
      const double mtb = store_.num(c, slot::margin_top) + store_.num(c, slot::margin_bottom);
      auto fold = [](bool sum, double& acc, double v) { acc = sum ? acc + v : std::max(acc, v); };
      fold(sum_w, min_w, store_.num(c, slot::render_min_width) + mlr);
      fold(sum_w, max_w, store_.num(c, slot::render_max_width) + mlr);
      fold(sum_h, min_h, store_.num(c, slot::render_min_height) + mtb);
      fold(sum_h, max_h, store_.num(c, slot::render_max_height) + mtb);
    }
  }
  if (t == type::scrollbox)
    set_renderwh(r, store_.num(r, slot::width), store_.num(r, slot::height), max_w, 64);
  else
    set_renderwh(r, store_.num(r, slot::width), store_.num(r, slot::height), min_w, min_h);
  store_.set(r, slot::content_w, max_w);
  store_.set(r, slot::content_h, max_h);
  store_.set(r, slot::content_min_w, min_w);
  store_.set(r, slot::content_min_h, min_h);
}

void WindowEngine::position(ElementId root, Rect area) {
  if (!store_.alive(root)) return;
  auto cache = caches_.of(store_, root);
  work_.clear();
  for (ElementId e : cache->ids) {
    if (!store_.alive(e)) continue;
    ElementId to = store_.link(e, slot::tween_to), from = store_.link(e, slot::tween_from);
    if (store_.flag(e, slot::tween) && to.valid() && from.valid()) {
      work_.push_back(to);
      work_.push_back(from);
    } else {
      work_.push_back(e);
    }
  }
  for (auto it = work_.rbegin(); it != work_.rend(); ++it)
    measure(*it);

  layout_room_ = room();
  store_.set(root, slot::x1, area.x1);
  store_.set(root, slot::y1, area.y1);
  store_.set(root, slot::x2, area.x2);
  store_.set(root, slot::y2, area.y2);
  for (ElementId e : cache->ids) {
    if (!store_.alive(e) || to_int(store_.num(e, slot::element_type)) < type::multielement)
      continue;
    for (int pass = 2; pass >= 0; --pass)
      place_children(e, pass);
  }
}

int WindowEngine::element_position(ElementId e, Rect s, double width, double height, int pass) {
  return place_record(e, s, width, height, pass, room());
}

int WindowEngine::place_record(ElementId e, Rect s, double width, double height, int pass, Vec2 r) {
  const bool center = store_.flag(e, slot::center);
  const bool hfloat = store_.flag(e, slot::horizontal_float);
  const bool vfloat = store_.flag(e, slot::vertical_float);
  if (pass == 0 && store_.flag(e, slot::tween))
    return center ? 0 : (hfloat ? 0 : 1) | (vfloat ? 0 : 2);
  const double xo = store_.num(e, slot::x_offset) * r.x;
  const double yo = store_.num(e, slot::y_offset) * r.y;
  auto put = [&](double a, double b, double c, double d) {
    store_.set(e, slot::x1, a);
    store_.set(e, slot::y1, b);
    store_.set(e, slot::x2, c);
    store_.set(e, slot::y2, d);
  };
  if (center) {
    const double cx = (s.x1 + s.x2) / 2 + xo, cy = (s.y1 + s.y2) / 2 + yo;
    put(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2);
    return 0;
  }
  int bits = 0;
  double x1, x2, y1, y2;
  if (hfloat) {
    x1 = s.x2 + xo - width;
    x2 = s.x2 + xo;
  } else {
    x1 = s.x1 + xo;
    x2 = x1 + width;
    bits |= 1;
  }
  if (vfloat) {
    y1 = s.y2 + yo - height;
    y2 = s.y2 + yo;
  } else {
    y1 = s.y1 + yo;
    y2 = y1 + height;
    bits |= 2;
  }
  put(x1, y1, x2, y2);
  return bits;
}

}  // namespace cf::layout
