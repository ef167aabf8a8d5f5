/*
 * Keeps one element tree and one open flag per window kind and drives them through a single layout
 * engine. start_layout_engine must run before a window is loaded or shown; until then step does
 * nothing and draw is limited to bubbles and chat. A window's root, from its default document or a
 * replacement, serves the lookups, state changes and closing. step lays the open windows out and
 * then handles the queued events, while draw paints the result.
 */
#include "ui/windows/service_windows.h"

#include <algorithm>

namespace cf::windows {

using layout::ElementId;
namespace slot = layout::slot;

namespace {

// Searches the tree below root, root included, with an explicit stack instead of recursion. An
// invalid element is in no tree.
bool in_tree(const layout::ElementStore& store, ElementId root, ElementId e) {
  if (!e.valid()) return false;
  std::vector<ElementId> stack{root};
  while (!stack.empty()) {
    const ElementId x = stack.back();
    stack.pop_back();
    if (x == e) return true;
    if (const layout::ChildList* kids = store.children(x))
      stack.insert(stack.end(), kids->begin(), kids->end());
  }
  return false;
}

}  // namespace

ServiceWindows::ServiceWindows(WindowsPorts ports)
    : service_(ports.service),
      screen_(ports.screen),
      canvas_(ports.canvas),
      lists_(ports.lists),
      updates_(ports.updates),
      web_host_(std::move(ports.web_host)),
      chat_(ports.service, ports.screen) {}

void ServiceWindows::start_layout_engine() {
  // The callbacks ask the ports at each call, so the engine sees the current room size, time and
  // frame rate. A frame rate of 0 is passed on as 1. They capture this, so the engine must not
  // outlive this object, which owns it.
  layout::EngineHost host{
      canvas_, [this] { return screen_.room_size(); }, [this] { return service_.millis(); },
      [this] { return static_cast<double>(std::max(1, service_.frame_rate())); }};
  host.web_host = web_host_;
  engine_ = std::make_unique<layout::WindowEngine>(std::move(host));
  // Focus on a text box brings up the keyboard only while orv_show_toggle_keyboard has switched
  // that on.
  engine_->set_focus_listener([this](ElementId) {
    if (keyboard_when_textbox_) orv_show_keyboard();
  });
}

Rect ServiceWindows::window_area() const {
  const Vec2 room = screen_.room_size();
  // The -1 is resolved at each call, so an open-ended area follows a room whose size changes.
  return {area_x1_, area_y1_, area_x2_ == -1 ? room.x : area_x2_,
          area_y2_ == -1 ? room.y : area_y2_};
}

void ServiceWindows::set_area(double x1, double y1, double x2, double y2) {
  const Rect before = window_area();
  area_x1_ = x1;
  area_y1_ = y1;
  area_x2_ = x2;
  area_y2_ = y2;
  // An area that only moves, as a view that follows a player does between a step and its
  // drawing, takes the open windows along at once: drawn in that view they stand where the step
  // laid them out in it, and the pointer finds them where the picture shows them. Any other
  // change waits for the next step's layout.
  const Rect after = window_area();
  // From (0, 0, 640, 480) to (32, 0, 672, 480) the size stays the same and open windows shift by
  // 32. To (32, 0, 640, 480) the width drops to 608, so nothing moves here.
  const double dx = after.x1 - before.x1, dy = after.y1 - before.y1;
  if (!engine_ || (dx == 0 && dy == 0) || after.width() != before.width() ||
      after.height() != before.height())
    return;
  const layout::ElementStore& s = engine_->store();
  for (WindowKind k : kDrawOrder) {
    const ElementId r = roots_[index_of(k)];
    if (!open(k) || !s.alive(r)) continue;
    engine_->position(r, {s.num(r, slot::x1) + dx, s.num(r, slot::y1) + dy, s.num(r, slot::x2) + dx,
                          s.num(r, slot::y2) + dy});
  }
}

void ServiceWindows::orv_show_replace(int kind, std::string_view document) {
  service_.debug("Replacing window " + std::to_string(kind));
  // fatal does not return, so the array accesses below see only a kind in range.
  if (kind < 0 || kind >= kWindowKinds) {
    service_.fatal("Unknown window to replace: " + std::to_string(kind) +
                   "; Must be a wt_* constant.");
  }
  const ElementId old = roots_[static_cast<std::size_t>(kind)];
  // Loaded before the old tree is destroyed, so the root is swapped only once its successor
  // exists.
  const ElementId fresh = engine_->load(document);
  // The old tree has no holder any more; the focus must not stay on one of its boxes.
  if (old.valid() && engine_->store().alive(old)) {
    if (in_tree(engine_->store(), old, engine_->focused())) engine_->set_focused(ElementId{});
    engine_->destroy(old, false);
  }
  roots_[static_cast<std::size_t>(kind)] = fresh;
}

bool ServiceWindows::orv_show_isopen(int kind) const {
  if (kind < 0 || kind >= kWindowKinds) {
    service_.fatal("Unknown window: " + std::to_string(kind) + "; Must be a wt_* constant.");
  }
  return open_[static_cast<std::size_t>(kind)];
}

void ServiceWindows::orv_show_set_fonts(FontId title, FontId text, FontId small) {
  engine_->set_window_fonts(title, text, small);
}

void ServiceWindows::orv_show_set_constant(const std::string& name, Value value) {
  engine_->set_constant(Value(name), std::move(value));
}

ElementId ServiceWindows::find(WindowKind k, std::string_view name) const {
  const ElementId r = roots_[index_of(k)];
  // A window that was not loaded yields an invalid id, which callers test like a missing element.
  if (!r.valid()) return ElementId{};
  return engine_->find(r, name);
}

void ServiceWindows::ensure_loaded(WindowKind k) {
  // The default document is used only without a root, so one set earlier through orv_show_replace
  // is kept.
  if (!roots_[index_of(k)].valid()) orv_show_replace(index_of(k), default_document(k));
}

void ServiceWindows::perform(WindowKind k, int state_slot) {
  engine_->perform(roots_[index_of(k)], state_slot, true);
}

void ServiceWindows::close(WindowKind k) {
  if (roots_[index_of(k)].valid()) engine_->close(roots_[index_of(k)]);
}

void ServiceWindows::tick(WindowKind k, Rect area) {
  if (open_[index_of(k)] && roots_[index_of(k)].valid()) engine_->tick(roots_[index_of(k)], area);
}

void ServiceWindows::set_text(ElementId e, const std::string& text) {
  engine_->store().set(e, slot::text, Value(text));
  engine_->store().set(e, slot::content_changed, 1.0);
}

void ServiceWindows::select(ElementId e) {
  // Callers pass the result of find unchecked; a missing element is ignored here.
  if (engine_->store().alive(e)) engine_->textbox_select_all(e);
}

// The order matters: the keyboard goes first because it shrinks the area for the others, the
// message comes before the zoom shift, and events are handled once the windows have been ticked.
void ServiceWindows::step() {
  if (!engine_) return;
  update_progress_step();
  const Vec2 room = screen_.room_size();
  Rect area = window_area();
  engine_->begin_frame(screen_.frame_input());
  engine_->set_keyboard_open(open(WindowKind::keyboard));
  // The zoom offset fades by 5 percent a step: 100, 95, 90.25.
  engine_->set_zoom_focus_pos(engine_->zoom_focus_pos() * 0.95);
  if (open(WindowKind::keyboard)) {
    tick(WindowKind::keyboard, area);
    // Asked again because the tick may have closed the keyboard.
    if (open(WindowKind::keyboard)) {
      const ElementId panel = find(WindowKind::keyboard, "window");
      // The other windows end where the panel starts: with a room height of 480 and the panel at
      // 300 they get 300, and with the panel still at 500 they get 480.
      if (panel.valid()) area.y2 = std::min(room.y, engine_->store().num(panel, slot::y1));
    }
  }
  if (open(WindowKind::message)) {
    tick(WindowKind::message, area);
    toast_countdown();
  }
  // Moves the top edge up by twice the zoom offset, for the windows ticked from here on. Only the
  // local copy changes.
  area.y1 -= 2 * engine_->zoom_focus_pos();
  fail_requests_of_lost_connection();
  has_account_check();
  for (WindowKind k : kTickOrder)
    tick(k, area);
  // The element and name are copied out before the dequeue. Events that a handler adds are still
  // handled in this step.
  while (!engine_->event_empty()) {
    const ElementId e = engine_->event_element();
    const std::string name = engine_->event_name();
    engine_->event_dequeue();
    handle_event(e, name);
  }
}

// Bubbles come first, then the chat, then the windows, so windows cover the other two.
void ServiceWindows::draw() {
  if (chat_.settings().bubbles) draw_bubbles();
  // A bind below kChatBindView draws the chat in every pass; kChatBindView + 2 draws it only while
  // view 2 is drawn.
  const int bind = chat_.settings().bind;
  if (chat_.settings().draw_enabled &&
      (bind < kChatBindView || bind - kChatBindView == screen_.drawing_view())) {
    chat_.orv_chat_draw();
  }
  if (engine_) {
    for (WindowKind k : kDrawOrder)
      if (open(k) && roots_[index_of(k)].valid()) engine_->draw(roots_[index_of(k)], 1, true);
  }
  // Leaves a known font, alpha and colour for whatever is drawn next.
  screen_.set_font(FontId{-1});
  screen_.set_alpha(1);
  screen_.set_colour(Colour(0));
}

bool ServiceWindows::covers(Vec2 point) {
  if (!engine_) return false;
  for (WindowKind k : kDrawOrder)
    if (open(k) && engine_->covers(roots_[index_of(k)], point)) return true;
  return false;
}

void ServiceWindows::draw_bubbles() {
  if (!bubbles_) return;
  const std::int64_t now = service_.millis();
  for (const ChatBubble& b : bubbles_()) {
    if (b.text.empty()) continue;
    // Message times must be on the same clock as millis(); a time in the future gives a negative
    // age and no bubble.
    const double age = static_cast<double>(now - b.time_ms);
    // Fades in over 500 ms, stays full until 8000 and fades out by 9000: ages 250 and 8500 both
    // give 0.5.
    double alpha = 0;
    if (age >= 0 && age < 500)
      alpha = age / 500;
    else if (age >= 500 && age <= 8000)
      alpha = 1;
    else if (age > 8000 && age < 9000)
      alpha = (9000 - age) / 1000;
    if (alpha <= 0) continue;
    // Escaped before measuring, so the box fits the text that is really drawn.
    const std::string text = escape_for_drawing(b.text);
    // The extra 12 and 8 are padding. A text 88 wide gets a box of 100, from b.x - 50 to b.x + 50,
    // standing on b.y.
    const double w = screen_.text_width(text) + 12;
    const double h = screen_.text_height(text, -1) + 8;
    screen_.set_alpha(alpha * 0.8);
    screen_.set_colour(Colour(0xFFFFFF));
    screen_.rectangle(b.x - w / 2, b.y - h, b.x + w / 2, b.y, false);
    screen_.set_alpha(alpha);
    screen_.set_colour(Colour(0));
    screen_.text_centred(b.x, b.y - h / 2, text);
  }
}

}  // namespace cf::windows
