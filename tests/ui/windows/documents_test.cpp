// The built-in documents themselves: a state attribute copies one style into its slot, so a
// second name in it would silently replace the first (a button would lose its hover colours).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ui/windows/window_kind.h"

namespace cf::windows {
namespace {

TEST(Documents, EveryStateAttributeNamesOneStyle) {
  const std::regex several(
      R"((^|[\s>])(hover|unhover|open|onopen|close|onclose|special|onspecial|unspecial|)"
      R"(onunspecial|extrawindow|onextrawindow|unextrawindow|onunextrawindow|error|onerror)"
      R"()\[[^\]]*,)");
  for (int k = 0; k < kWindowKinds; ++k) {
    const std::string doc(default_document(static_cast<WindowKind>(k)));
    std::smatch m;
    EXPECT_FALSE(std::regex_search(doc, m, several))
        << "window kind " << k << ": " << (m.empty() ? "" : m.str(0));
  }
}

}  // namespace
}  // namespace cf::windows
