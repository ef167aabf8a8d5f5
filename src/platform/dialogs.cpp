/*
 * Answers dialog requests from a script, with a default when nobody can answer, or from a
 * DialogBox in a loop that blocks the caller. The public calls build a request and pass it through
 * run(), which picks among those three. Once the window is closed during a dialog, quit_ stays set
 * and later unscripted requests get the default, unaccepted answer at once.
 */
#include "platform/dialogs.h"

#include <iostream>

#include "platform/backend.h"
#include "platform/dialog_box.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/shape_mesh.h"

namespace cf {

DialogResult Dialogs::run(const DialogRequest& request) {
  if (request.kind == DialogKind::Error || request.kind == DialogKind::FatalError) {
    std::cerr << (request.kind == DialogKind::FatalError ? "fatal error: " : "error: ")
              << request.text << '\n';
  }
  // Recorded before an answer is sought, so scripted and headless dialogs appear in the history as
  // well.
  history_.push_back(request);
  if (auto scripted = backend_.scripted_dialog(request)) return *scripted;
  // Nobody is there to answer: no window, or it is closing.
  if (quit_ || backend_.headless()) return {};
  return run_in_window(request);
}

DialogResult Dialogs::run_in_window(const DialogRequest& request) {
  RenderDevice& device = draw_.device();
  Draw::State saved = draw_.save_state();
  // Recording is kept by hand because Draw::State does not hold it; it is switched off so that the
  // dialog's own drawing stays out of the recorded calls.
  bool recording = draw_.recording();
  draw_.set_recording(false);
  draw_.reset_to_picture();
  // Captured before the loop's first clear, which would wipe the interrupted picture. A negative
  // id leaves a plain black backdrop.
  TextureId backdrop = device.capture_picture();
  DialogBox box(request);
  std::optional<DialogResult> result;
  std::vector<Vertex> quad;
  while (!result) {
    device.clear(colours::black, 1);
    if (backdrop >= 0) {
      quad.clear();
      const Rect p = kPictureRect;
      mesh::quad(quad, {Vec2{p.x1, p.y1}, Vec2{p.x2, p.y1}, Vec2{p.x2, p.y2}, Vec2{p.x1, p.y2}},
                 {colours::white, colours::white, colours::white, colours::white}, 1);
      device.draw_triangles(backdrop, quad);
    }
    box.draw(draw_);
    device.present();
    backend_.wait_next_frame();
    for (const InputEvent& e : backend_.poll_events()) {
      if (e.type == InputEvent::Type::Quit) {
        quit_ = true;
        result = DialogResult{};
        break;
      }
      if ((result = box.handle(e))) break;
    }
  }
  if (backdrop >= 0) device.free_texture(backdrop);
  draw_.restore_state(saved);
  draw_.set_recording(recording);
  input_.release_all();
  input_.clear_last_key();
  return *result;
}

void Dialogs::message(std::string_view text) {
  run({DialogKind::Message, std::string(text), "", {}});
}

bool Dialogs::question(std::string_view text) {
  return run({DialogKind::Question, std::string(text), "", {}}).ok;
}

std::optional<std::string> Dialogs::get_text(std::string_view prompt, std::string_view def) {
  DialogResult r = run({DialogKind::Text, std::string(prompt), std::string(def), {}});
  // nullopt keeps a cancelled dialog apart from an empty text that was accepted.
  if (!r.ok) return std::nullopt;
  return r.text;
}

std::optional<double> Dialogs::get_number(std::string_view prompt, std::optional<double> def) {
  DialogResult r = run({DialogKind::Number, std::string(prompt), "", def});
  if (!r.ok) return std::nullopt;
  return r.number;
}

void Dialogs::error(std::string_view text, bool fatal) {
  run({fatal ? DialogKind::FatalError : DialogKind::Error, std::string(text), "", {}});
  // Thrown after run() returns, however the answer came, so headless runs end here too.
  if (fatal) throw FatalGameError(std::string(text));
}

int Dialogs::get_text_async(std::string_view prompt, std::string_view def) {
  int id = next_async_++;
  // The desktop has no system text entry: the answer comes from the dialog in the window, and
  // still reaches the game as an asynchronous event in a later frame.
  DialogResult r = run({DialogKind::Text, std::string(prompt), std::string(def), {}});
  r.id = id;
  // A cancelled dialog is queued too, with ok false, so its id still gets a result.
  async_done_.push_back(std::move(r));
  return id;
}

std::vector<DialogResult> Dialogs::take_async_results() {
  std::vector<DialogResult> out;
  out.swap(async_done_);
  return out;
}

}  // namespace cf
