/*
 * Shows a notice only while its mask bit is set and, achievements aside, no hold is running.
 */
#include "service/core/notices.h"

namespace cf::service {

void Notices::show(Notice notice, std::string_view text) {
  const int bit = static_cast<int>(notice);
  if ((options_.message_reporting() & bit) == 0) return;
  if (notice != Notice::achievement && hide_frames_ > 0) return;
  windows_.show_message(text);
}

}  // namespace cf::service
