// The placing pass for one parent: rows, columns, overlapping columns and scroll boxes.
#include <algorithm>

#include "ui/layout/numbers.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {

// One call lays out the direct children of parent, in list order, with the cursor edge: it moves
// right in a multielement and down in a container, canvas or scroll box, while overlapping
// children ignore it. pass picks which record of a tweening child is written, so its start and end
// layouts come from separate calls. A missing or empty list returns before anything is written.
void WindowEngine::place_children(ElementId parent, int pass) {
  ChildList* list = store_.children(parent);
  if (!list || list->empty()) return;
  const ChildList& kids = *list;  // placing never changes a list
  auto n = [&](ElementId e, int s) { return store_.num(e, s); };
  const int t = to_int(n(parent, slot::element_type));
  const double il = n(parent, slot::x1) + n(parent, slot::padding_left);
  const double it = n(parent, slot::y1) + n(parent, slot::padding_top);
  const double ir = n(parent, slot::x2) - n(parent, slot::padding_right);
  const double ib = n(parent, slot::y2) - n(parent, slot::padding_bottom);
  const Vec2 room_size = layout_room_;

  // The record placed for a child in this pass: a tweening child's end copy in pass 2, its start
  // copy in pass 1, and the child itself (left unmoved) in pass 0.
  auto record = [&](ElementId c, bool& tweening) {
    ElementId to = store_.link(c, slot::tween_to), from = store_.link(c, slot::tween_from);
    tweening = store_.flag(c, slot::tween) && to.valid() && from.valid();
    if (tweening && pass == 2) return to;
    if (tweening && pass == 1) return from;
    return c;
  };

  double edge = t == type::multielement ? il : (t == type::scrollbox ? 0 : it);
  double total = 0;
  const bool overlap =
      (t == type::container || t == type::canvas) && store_.flag(parent, slot::overlapping);
  double share = 0;
  // share is the part of each child's span between minimum and maximum that fits. With 300 of
  // inner width, content_min_w 100 and content_w 400 it is 0.5, so a child ranging from 50 to 250
  // gets 150. Without a positive content_w it stays 0, which avoids the division and gives the
  // minimum.
  if (t == type::multielement && n(parent, slot::content_w) > 0)
    share = (ir - il - n(parent, slot::content_min_w)) / n(parent, slot::content_w);
  if ((t == type::container || t == type::canvas) && n(parent, slot::content_h) > 0)
    share = (ib - it - n(parent, slot::content_min_h)) / n(parent, slot::content_h);
  // The 10 leaves the scroll bar's strip free: from x1 100 to x2 410 without padding, the children
  // get 300.
  const double content_width = n(parent, slot::x2) - n(parent, slot::x1) -
                               n(parent, slot::padding_left) - n(parent, slot::padding_right) - 10;

  for (ElementId c : kids) {
    if (!store_.alive(c)) continue;
    bool tweening = false;
    const ElementId r = record(c, tweening);
    const double min_w = n(r, slot::render_min_width), max_w = n(r, slot::render_max_width);
    const double min_h = n(r, slot::render_min_height), max_h = n(r, slot::render_max_height);
    const double ml = n(r, slot::margin_left), mr = n(r, slot::margin_right);
    const double mt = n(r, slot::margin_top), mb = n(r, slot::margin_bottom);
    // hi is applied last, so a maximum below the minimum wins, a case in which std::clamp would be
    // undefined.
    auto clamp = [](double v, double lo, double hi) { return std::min(std::max(v, lo), hi); };
    if (t == type::multielement) {
      const double w = std::min(max_w, min_w + (max_w - min_w) * share);
      // Bit 1 of the result moves the cursor along a row, bit 2 along a column; a child without
      // the bit takes no room from those after it.
      const double h = std::min(max_h, ib - it - mt - mb);
      if (place_record(r, Rect{edge + ml, it + mt, ir - mr, ib - mb}, w, h, pass, room_size) & 1)
        edge += w + ml + mr;
    } else if (overlap) {
      // This branch writes the corners without place_record, so it has to leave a tweening child
      // unmoved in pass 0 itself.
      if (tweening && pass == 0) continue;
      const double xo = n(r, slot::x_offset) * room_size.x;
      const double yo = n(r, slot::y_offset) * room_size.y;
      store_.set(r, slot::x1, il + xo + ml);
      store_.set(r, slot::y1, it + yo + mt);
      // The clamped size includes the margins: with il 0, no offset, margins of 10 and a clamped
      // width of 100, the child spans 10 to 90.
      store_.set(r, slot::x2, il + xo - mr + clamp(ir - il, min_w, max_w));
      store_.set(r, slot::y2, it + yo - mb + clamp(ib - it, min_h, max_h));
    } else if (t == type::container || t == type::canvas) {
      const double w = std::min(max_w, ir - il - ml - mr);
      const double h = std::min(max_h, min_h + (max_h - min_h) * share);
      if (place_record(r, Rect{il + ml, edge + mt, ir - mr, ib - mb}, w, h, pass, room_size) & 2)
        edge += h + mt + mb;
    } else if (t == type::scrollbox) {
      const double w = clamp(content_width, min_w, max_w);
      const double h = max_h;
      if (place_record(r, Rect{ml, edge + mt, content_width - mr, 65535 - mb}, w, h, pass,
                       room_size) &
          2) {
        edge += h + mt + mb;
        total += h + mt + mb;
      }
    }
  }
  // scrollbox_step takes the surface height and the scroll range from this sum.
  if (t == type::scrollbox) store_.set(parent, slot::content_h, total);
}

}  // namespace cf::layout
