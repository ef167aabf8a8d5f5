// The update window: a bar that follows the update's progress once a second, and the update
// applied once the bar stands at its full width.
#include "ui/windows/service_windows.h"

namespace cf::windows {

using layout::ElementId;
namespace slot = layout::slot;

void ServiceWindows::orv_show_update() {
  if (updates_.check() != 1) return;
  ensure_loaded(WindowKind::update);
  updates_.start();
  engine_->show(root(WindowKind::update));
  mark_open(WindowKind::update);
}

void ServiceWindows::update_progress_step() {
  ++timer_;
  const auto rate = static_cast<std::uint64_t>(std::max(1, service_.frame_rate()));
  if (timer_ % rate != 0 || !open(WindowKind::update)) return;
  const ElementId box = find(WindowKind::update, "update.progressbox");
  if (!box.valid()) return;
  const ElementId bar = engine_->find(box, "update.progress");
  if (!bar.valid()) return;
  layout::ElementStore& store = engine_->store();
  if (store.flag(bar, slot::tween)) return;
  const double full = store.num(box, slot::x2) - store.num(box, slot::x1);
  const double target = full * updates_.progress();
  const ElementId to = engine_->tween(bar);
  store.set(to, slot::tween_type, 2.0);
  store.set(to, slot::tween_speed, 0.8);
  store.set(to, slot::width, target);
  if (updates_.progress() >= 1 && store.num(bar, slot::width) >= target - 5) updates_.apply();
}

}  // namespace cf::windows
