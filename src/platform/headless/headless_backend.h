#pragma once
// The backend of tests and headless runs: a virtual clock that advances exactly one frame per
// frame without sleeping, input scripted per frame, dialogs answered from a script (or with
// default answers) and recorded, and devices that draw and play nothing but remember.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/null_render_device.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/headless/virtual_clock.h"

namespace cf {

class HeadlessBackend final : public Backend {
 public:
  RenderDevice& render() override { return render_; }
  AudioDevice& audio() override { return audio_; }
  Clock& clock() override { return clock_; }
  std::vector<InputEvent> poll_events() override;
  void wait_next_frame() override { clock_.advance_frame(); }
  void set_fullscreen(bool on) override { fullscreen_ = on && !refuse_fullscreen; }
  bool fullscreen() const override { return fullscreen_; }
  std::optional<DialogResult> scripted_dialog(const DialogRequest& request) override;
  bool launch_browser(std::string_view url) override;
  bool headless() const override { return true; }
  std::string title() const override { return window_title; }

  // Queues an event for the frame with this number (the engine's frame counter, from 1).
  void script(std::uint64_t frame, InputEvent event);
  // Queues an ASCII text as a keyboard gives it when typed faster than the frames run: for each
  // character its key down, its text and its key up, all in the one frame. A newline is the
  // Enter key and a tab the Tab key, without text; letters, digits and the space have their
  // keys, any other character only its text.
  void script_typing(std::uint64_t frame, std::string_view text);
  // The next dialog gets this answer; without one, a message is acknowledged, a question is
  // answered no, and an entry returns its default.
  void script_dialog(DialogResult answer) { answers_.push_back(std::move(answer)); }
  const std::vector<DialogRequest>& dialogs() const { return dialogs_; }
  const std::vector<std::string>& opened_urls() const { return opened_; }
  NullRenderDevice& null_render() { return render_; }
  RecordingAudioDevice& recording_audio() { return audio_; }
  VirtualClock& virtual_clock() { return clock_; }
  // Fullscreen refused, as a display without a window manager refuses it.
  bool refuse_fullscreen = false;
  // What a window would show as its title.
  std::string window_title;
  // No browser to open a page with, as on a system without one.
  bool refuse_browser = false;

 private:
  NullRenderDevice render_;
  RecordingAudioDevice audio_;
  VirtualClock clock_;
  std::map<std::uint64_t, std::vector<InputEvent>> script_;
  std::uint64_t polled_ = 0;
  std::deque<DialogResult> answers_;
  std::vector<DialogRequest> dialogs_;
  std::vector<std::string> opened_;
  bool fullscreen_ = false;
};

}  // namespace cf
