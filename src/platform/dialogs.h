#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

class Backend;
class Draw;
class Input;
enum class DialogKind : std::uint8_t { Message, Question, Text, Number, Error, FatalError };

struct DialogRequest {
  DialogKind kind = DialogKind::Message;
  std::string text;
  std::string default_text;              // Text
  std::optional<double> default_number;  // Number; none: the field starts empty
};

struct DialogResult {
  int id = -1;      // for the asynchronous form
  bool ok = false;  // Question: yes; Text/Number: not cancelled
  std::string text;
  double number = 0;
};

// Modal dialogs drawn in the game's window. They block the caller until answered, as the game's
// scripts expect; a fatal error ends the game once it is closed (FatalGameError is thrown).
class Dialogs {
 public:
  // Input is told when a dialog closes, so that its keys do not also reach the game.
  Dialogs(Backend& backend, Draw& draw, Input& input)
      : backend_(backend), draw_(draw), input_(input) {}
  void message(std::string_view text);
  bool question(std::string_view text);
  std::optional<std::string> get_text(std::string_view prompt, std::string_view def);
  // Without a default the field starts empty.
  std::optional<double> get_number(std::string_view prompt, std::optional<double> def);
  void error(std::string_view text, bool fatal);
  // The phone's text entry: answered later through Instance::on_dialog.
  int get_text_async(std::string_view prompt, std::string_view def);

  const std::vector<DialogRequest>& history() const { return history_; }
  std::vector<DialogResult> take_async_results();
  // The window was closed while a dialog was open: the game should end.
  bool quit_requested() const { return quit_; }

 private:
  DialogResult run(const DialogRequest& request);
  DialogResult run_in_window(const DialogRequest& request);

  Backend& backend_;
  Draw& draw_;
  Input& input_;
  bool quit_ = false;
  std::vector<DialogRequest> history_;
  std::vector<DialogResult> async_done_;
  int next_async_ = 1;
};

struct FatalGameError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace cf
