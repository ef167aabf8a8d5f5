/*
 * Plays scripted input and dialog answers to the engine and records what it asked for. Events wait
 * in a map ordered by frame number until poll_events reaches that number. Dialogs take the queued
 * answers in order and fall back to defaults, and both dialogs and opened pages are kept for later
 * inspection.
 */
#include "platform/headless/headless_backend.h"

namespace cf {

std::vector<InputEvent> HeadlessBackend::poll_events() {
  // Counts polls, not time. The engine polls once per frame, so the first poll serves frame 1, and
  // an extra poll would shift the script.
  ++polled_;
  std::vector<InputEvent> out;
  // Events scripted for frames that have passed still arrive, late rather than never.
  while (!script_.empty() && script_.begin()->first <= polled_) {
    auto& events = script_.begin()->second;
    out.insert(out.end(), events.begin(), events.end());
    script_.erase(script_.begin());
  }
  return out;
}

void HeadlessBackend::script(std::uint64_t frame, InputEvent event) {
  script_[frame].push_back(std::move(event));
}

void HeadlessBackend::script_typing(std::uint64_t frame, std::string_view text) {
  for (char c : text) {
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    // Both cases share one key: 'a' becomes 'A', as does a typed 'A', and only the text event
    // keeps the difference.
    if (c >= 'a' && c <= 'z') down.key = static_cast<Key>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) down.key = static_cast<Key>(c);
    if (c == ' ') down.key = Key::Space;
    if (c == '\n') down.key = Key::Enter;
    if (c == '\t') down.key = Key::Tab;
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    if (down.key != Key::None) script(frame, down);
    if (c != '\n' && c != '\t') {
      InputEvent typed;
      typed.type = InputEvent::Type::Text;
      typed.text = std::string(1, c);
      script(frame, std::move(typed));
    }
    if (down.key != Key::None) script(frame, up);
  }
}

std::optional<DialogResult> HeadlessBackend::scripted_dialog(const DialogRequest& request) {
  // Recorded before an answer is chosen, so scripted and default answers leave the same trace.
  dialogs_.push_back(request);
  if (!answers_.empty()) {
    DialogResult r = std::move(answers_.front());
    answers_.pop_front();
    return r;
  }
  DialogResult r;
  switch (request.kind) {
    case DialogKind::Question:
      r.ok = false;
      break;
    case DialogKind::Text:
      r.ok = true;
      r.text = request.default_text;
      break;
    case DialogKind::Number:
      r.ok = true;
      r.number = request.default_number.value_or(0);
      break;
    default:
      r.ok = true;
      break;
  }
  return r;
}

bool HeadlessBackend::launch_browser(std::string_view url) {
  // A refused page is not recorded, so opened_ lists only launches that were reported as
  // successful.
  if (refuse_browser) return false;
  opened_.emplace_back(url);
  return true;
}

}  // namespace cf
