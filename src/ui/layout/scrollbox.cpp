// The scroll box: its surface, its motion (bar drag, content drag, gliding, wheel) and the
// rendering of its visible children into the surface.
#include <algorithm>
#include <cmath>

#include "ui/layout/numbers.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {
namespace {
// Bounds the outlines that one border draws, so that a huge border size cannot stall a frame.
constexpr int kMaxOutlines = 1000;
}  // namespace

// The number in the slot counts only if surfaces_ names this same element as owner. The copy rule
// takes the surface slot over, so a copied record can carry a number that belongs to another
// element and must neither draw into that surface nor free it.
SurfaceId WindowEngine::owned_surface(ElementId e) {
  const int n = to_int(store_.num(e, slot::surface));
  auto it = surfaces_.find(n);
  if (it == surfaces_.end() || it->second != e) return SurfaceId{};
  return SurfaceId{n};
}

// A record that carries a number it does not own only has its slot reset to -1; the surface stays
// with its owner.
void WindowEngine::release_surface(ElementId e) {
  SurfaceId s = owned_surface(e);
  if (s.valid()) {
    if (host_.canvas.surface_exists(s)) host_.canvas.surface_free(s);
    surfaces_.erase(s.value);
  }
  if (store_.alive(e) && store_.num(e, slot::surface) != -1) store_.set(e, slot::surface, -1.0);
}

// Works in a fixed order: bring the surface in line with the box, move the content, then render.
// The result says whether a child asks for a new layout.
bool WindowEngine::scrollbox_step(ElementId e, Vec2 mouse, double alpha, bool inside, bool pressed,
                                  bool held) {
  Canvas& c = host_.canvas;
  auto n = [&](int s) { return store_.num(e, s); };
  const double x1 = n(slot::x1), y1 = n(slot::y1), x2 = n(slot::x2), y2 = n(slot::y2);
  const double content = n(slot::content_h);
  const int sw = to_int(std::fabs(x2 - x1 - 10)), sh = to_int(content);
  SurfaceId surf = owned_surface(e);
  // The surface has vanished outside this class, so its number is forgotten without a free, and a
  // new surface can be made below.
  if (surf.valid() && !c.surface_exists(surf)) {
    surfaces_.erase(surf.value);
    store_.set(e, slot::surface, -1.0);
    surf = SurfaceId{};
  }
  if (surf.valid() && (c.surface_width(surf) != sw || c.surface_height(surf) != sh)) {
    release_surface(e);
    surf = SurfaceId{};
  }
  if (!surf.valid() && content > 0 && sw > 0 && sh > 0) {
    surf = c.surface_create(sw, sh);
    if (surf.valid()) {
      surfaces_[surf.value] = e;
      store_.set(e, slot::surface, static_cast<double>(surf.value));
      store_.set(e, slot::content_changed, 1.0);
    }
  }
  if (!surf.valid()) return false;

  const double h = std::fabs(y2 - y1);
  // The thumb shows the visible part: a box of 200 with content of 800 gives 50. Content of 8000
  // would give 5, which is raised to 16.
  const double thumb =
      content < h ? h : std::min(h, std::max(16.0, h * h / std::max(1.0, content)));
  store_.set(e, slot::scrollbar_height, thumb);
  bool at_rest = true;
  double scroll = n(slot::scroll);
  if (content >= h) {
    if (store_.flag(e, slot::drag_scroll)) {
      // Centres the thumb on the pointer: with h 200, content 800 and thumb 50, a pointer 100
      // below the top aims at 75 / 150 * 600 = 300. The scroll covers half the remaining way each
      // frame.
      const double target =
          h - thumb > 0 ? (mouse.y - y1 - thumb / 2) / (h - thumb) * (content - h) : 0;
      scroll = scroll * 0.5 + 0.5 * target;
      if (!input_.any_button_held) store_.set(e, slot::drag_scroll, 0.0);
      at_rest = false;
    } else if (store_.flag(e, slot::drag_canvas)) {
      const double move = mouse.y - n(slot::drag_y);
      scroll -= move;
      // The last move is kept as momentum, so the content glides on after the release.
      store_.set(e, slot::momentum, move);
      store_.set(e, slot::drag_y, mouse.y);
      at_rest = false;
    } else if (std::fabs(n(slot::momentum)) > 0.01) {
      scroll -= n(slot::momentum);
      const bool out = scroll < 0 || scroll > content - h;
      store_.set(e, slot::momentum, out ? 0.0 : n(slot::momentum) * 0.9);
      at_rest = false;
    }
    if (store_.flag(e, slot::mouse_hover)) {
      // Takes effect from the next frame: steps of 24, 21.6 and so on add up to nearly 240 pixels.
      if (input_.wheel > 0) store_.set(e, slot::momentum, 24.0);
      if (input_.wheel < 0) store_.set(e, slot::momentum, -24.0);
    }
    if (mouse.x >= x2 - 10 && inside && input_.any_button_pressed)
      store_.set(e, slot::drag_scroll, 1.0);
    // std::clamp needs an upper bound that is not below 0, which content >= h ensures here.
    scroll = std::clamp(scroll, 0.0, content - h);
    // A press sets the anchor, and only a move of more than 4 pixels from it becomes a drag, so a
    // slightly shaky click stays a click. held is false outside the box, so leaving it ends the
    // drag.
    if (pressed)
      store_.set(e, slot::drag_y, mouse.y);
    else if (held && std::fabs(mouse.y - n(slot::drag_y)) > 4)
      store_.set(e, slot::drag_canvas, 1.0);
    else if (!pressed && !held)
      store_.set(e, slot::drag_canvas, 0.0);
  } else {
    scroll = 0;
  }
  store_.set(e, slot::scroll, scroll);
  if ((x2 - x1 - 10) * h <= 0) return false;
  return render_scrollbox(e, surf, alpha, at_rest, mouse);
}

bool WindowEngine::render_scrollbox(ElementId e, SurfaceId surf, double alpha, bool at_rest,
                                    Vec2 mouse) {
  Canvas& c = host_.canvas;
  auto n = [&](int s) { return store_.num(e, s); };
  const double width = c.surface_width(surf), content = n(slot::content_h);
  const double h = std::fabs(n(slot::y2) - n(slot::y1)), scroll = n(slot::scroll);
  c.surface_set_target(surf);
  if (alpha > 0.01) {
    c.clear_transparent();
    const double bg = n(slot::background_alpha) * alpha;
    if (bg > 0) {
      c.set_alpha(bg);
      c.rectangle_colour(0, 0, width, content, colour_of(n(slot::background_1)),
                         colour_of(n(slot::background_2)), colour_of(n(slot::background_3)),
                         colour_of(n(slot::background_4)));
    }
    c.set_alpha(alpha);
    const int border = std::min(to_int(n(slot::border_size)), kMaxOutlines);
    c.set_colour(colour_of(n(slot::border_color)));
    for (int i = 0; i < border; ++i)
      c.rectangle(i, i, width - i, content - i, true);
  }
  bool need = false;
  // Undoes the box position and the scroll: a pointer 50 below the top with scroll 300 is at 350
  // in the content.
  const Vec2 inner{mouse.x - n(slot::x1), mouse.y - n(slot::y1) + scroll};
  // The children live in content coordinates: they are culled by the band the box shows.
  const Rect band{0, scroll, width, scroll + h};
  // Stepping a child may change the list (an event filter can do anything): walk a copy.
  const ChildList kids = store_.children(e) ? *store_.children(e) : ChildList{};
  for (ElementId k : kids) {
    if (!store_.alive(k)) continue;
    if (store_.num(k, slot::y2) < scroll || store_.num(k, slot::y1) > h + scroll) continue;
    // While the content moves, children are drawn but not stepped, so they get no hover or press
    // events.
    if (at_rest && step_tree(k, inner, band, true)) need = true;
    draw(k, 1, false);
  }
  // Without this, later drawing would still go into the surface.
  c.surface_reset_target();
  return need;
}

}  // namespace cf::layout
