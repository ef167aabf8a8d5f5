// One frame of one window: tweens, culling, hover and press events, and the work of each type.
#include <cmath>

#include "ui/layout/numbers.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {
namespace {
bool is_text_type(int t) {
  return t == type::label || t == type::textbox || t == type::text;
}
}  // namespace

// Nothing is queued for a dead element or one with disable_events, and the filter is not even
// asked. Otherwise a filter that returns false drops the event.
void WindowEngine::register_event(ElementId e, std::string_view name) {
  if (!store_.alive(e) || store_.flag(e, slot::disable_events)) return;
  if (filter_ && !filter_(e, name)) return;
  events_.emplace_back(e, std::string(name));
}

void WindowEngine::begin_frame(const FrameInput& input) {
  input_ = input;
  ++frame_;
}

// Steps the tree at its present positions first and lays it out afterwards, if the step asks for
// it or the area has changed.
void WindowEngine::tick(ElementId root, Rect area) {
  if (!store_.alive(root)) return;
  const double fps = host_.frame_rate ? host_.frame_rate() : 60;
  // Scales tweens to a rate of 60: at 30 frames per second the factor is 2, at 120 it is 0.5. A
  // rate of 0 or less counts as 60.
  tween_factor_ = 60 / (fps > 0 ? fps : 60);
  const bool need = step(root, input_.mouse);
  if (need || store_.num(root, slot::x1) != area.x1 || store_.num(root, slot::y1) != area.y1 ||
      store_.num(root, slot::x2) != area.x2 || store_.num(root, slot::y2) != area.y2)
    position(root, area);
}

bool WindowEngine::step(ElementId root, Vec2 mouse) {
  const Vec2 r = room();
  return step_tree(root, mouse, Rect{0, 0, r.x, r.y}, false);
}

// Walks the cached ids as a flat list, where skip[p] is the place to go on from when the rest of
// an element's branch is passed over. The result says whether a layout is needed.
bool WindowEngine::step_tree(ElementId root, Vec2 mouse, Rect visible, bool nested) {
  if (!store_.alive(root)) return false;
  auto cache = caches_.of(store_, root);
  const auto& ids = cache->ids;
  bool need = store_.flag(root, slot::content_changed);
  // A scroll box's child that is a text keeps its request to be measured for the layout that
  // this step's need brings about.
  if (!nested || !is_text_type(to_int(store_.num(root, slot::element_type))))
    store_.set(root, slot::content_changed, 0.0);
  // A loop of its own, so that need is settled before the first tween_step, which receives it.
  for (ElementId e : ids) {
    if (!store_.alive(e) || !store_.flag(e, slot::tween)) continue;
    ElementId to = store_.link(e, slot::tween_to);
    if (to.valid() && store_.flag(to, slot::tween_affects_position)) need = true;
  }
  for (std::size_t p = 0; p < ids.size();) {
    const ElementId e = ids[p];
    // Events, filters and states run during this walk and may remove elements that are still in
    // ids.
    if (!store_.alive(e)) {
      ++p;
      continue;
    }
    const double alpha = store_.num(e, slot::alpha);
    if (store_.flag(e, slot::tween)) {
      if (store_.num(e, slot::tween_proc) == 0) need = true;
      need = tween_step(e, need);
    }
    const Rect box{store_.num(e, slot::x1), store_.num(e, slot::y1), store_.num(e, slot::x2),
                   store_.num(e, slot::y2)};
    // Touching edges count as outside: with visible.x2 at 800, a box starting at 800 is skipped
    // and its hover state stays as it was. The pointer test below does include the edges.
    if (box.x1 >= visible.x2 || box.x2 <= visible.x1 || box.y1 >= visible.y2 ||
        box.y2 <= visible.y1) {
      p = static_cast<std::size_t>(cache->skip[p]);
      continue;
    }
    const bool inside =
        box.x1 <= mouse.x && mouse.x <= box.x2 && box.y1 <= mouse.y && mouse.y <= box.y2;
    bool pressed = false, held = false;
    if (inside) {
      if (!store_.flag(e, slot::mouse_hover)) {
        register_event(e, "mouse-hover");
        store_.set(e, slot::mouse_hover, 1.0);
        perform(e, slot::on_hover, false);
      }
      if (input_.left_button.pressed) {
        register_event(e, "mouse-press");
        pressed = true;
      } else if (input_.left_button.held) {
        held = true;
      } else if (input_.left_button.released) {
        register_event(e, "!mouse-press");
      }
    } else if (store_.flag(e, slot::mouse_hover)) {
      register_event(e, "!mouse-hover");
      store_.set(e, slot::mouse_hover, 0.0);
      perform(e, slot::on_unhover, false);
    }
    const int t = to_int(store_.num(e, slot::element_type));
    if (t == type::textbox) {
      if (focus_ == e) {
        if (focus_frame_ != frame_) edit_textbox(e, mouse, inside);
      } else if (pressed) {
        focus(e);
      }
    } else if (t == type::scrollbox) {
      if (scrollbox_step(e, mouse, alpha, inside, pressed, held)) need = true;
      // render_scrollbox steps the children itself, in content coordinates, so this walk must not
      // visit them too.
      p = static_cast<std::size_t>(cache->skip[p]);
      continue;
    } else if (t == type::spinner) {
      store_.set(e, slot::animation, store_.num(e, slot::animation) + 5);
    }
    ++p;
  }
  return need;
}

}  // namespace cf::layout
