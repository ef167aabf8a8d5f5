/*
 * Loads the keyboard window on first use, shows it and marks it open.
 */
#include "ui/windows/service_windows.h"

namespace cf::windows {

void ServiceWindows::orv_show_keyboard() {
  ensure_loaded(WindowKind::keyboard);
  engine_->show(root(WindowKind::keyboard));
  mark_open(WindowKind::keyboard);
}

}  // namespace cf::windows
