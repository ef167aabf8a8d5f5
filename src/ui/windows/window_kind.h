#pragma once
// The nine built-in windows and their default documents, which the build embeds from
// assets/windows so that a window never depends on a loose file.
#include <array>
#include <string_view>

namespace cf::windows {

enum class WindowKind : int {
  highscore = 0,
  achievements = 1,
  statistics = 2,
  update = 3,
  friends = 4,
  reg = 5,
  login = 6,
  message = 7,
  keyboard = 8,
};
inline constexpr int kWindowKinds = 9;

inline constexpr int index_of(WindowKind k) {
  return static_cast<int>(k);
}

// The order in which the open windows are drawn: a later one covers an earlier one.
inline constexpr std::array<WindowKind, kWindowKinds> kDrawOrder = {
    WindowKind::login,        WindowKind::reg,        WindowKind::highscore,
    WindowKind::achievements, WindowKind::statistics, WindowKind::friends,
    WindowKind::update,       WindowKind::message,    WindowKind::keyboard};

// The order in which the open windows are ticked after the keyboard and the toast.
inline constexpr std::array<WindowKind, 7> kTickOrder = {
    WindowKind::login,  WindowKind::reg,          WindowKind::friends,  WindowKind::statistics,
    WindowKind::update, WindowKind::achievements, WindowKind::highscore};

// The default document of a kind, chrome included.
std::string_view default_document(WindowKind kind);

}  // namespace cf::windows
