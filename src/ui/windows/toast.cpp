// The message toast: one text for five seconds, the others queued behind it.
#include "ui/windows/service_windows.h"

namespace cf::windows {

using layout::ElementId;
namespace slot = layout::slot;

namespace {
constexpr const char* kNoTitle =
    "Message screen needs a 'message.title'-element to function properly";
}

void ServiceWindows::show_message(std::string_view text) {
  ensure_loaded(WindowKind::message);
  if (toast_queue_.empty() && (toast_wait_ <= 0 || !open(WindowKind::message))) {
    toast_show_now(std::string(text));
    mark_open(WindowKind::message);
  } else {
    toast_queue_.emplace_back(text);
  }
}

void ServiceWindows::toast_show_now(const std::string& text) {
  const ElementId title = find(WindowKind::message, "message.title");
  if (!title.valid()) service_.fatal(kNoTitle);
  // Plain text: the label shows every character as it is, and fits itself to the new text.
  set_text(title, escape_for_drawing(text));
  toast_wait_ = service_.frame_rate() * 5;
  engine_->show(root(WindowKind::message));
}

void ServiceWindows::toast_countdown() {
  if (toast_wait_ <= 0) return;
  if (--toast_wait_ == 0) close(WindowKind::message);
}

void ServiceWindows::toast_next() {
  if (toast_queue_.empty()) {
    open_[index_of(WindowKind::message)] = false;
    return;
  }
  const std::string text = std::move(toast_queue_.front());
  toast_queue_.pop_front();
  toast_show_now(text);
}

}  // namespace cf::windows
