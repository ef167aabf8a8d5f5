#include "platform/font_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace cf {
namespace {

class FontFilesTest : public ::testing::Test {
 protected:
  FontFilesTest() {
    std::filesystem::remove_all(root_);
    for (auto f :
         {"bundled/CherryBomb-Regular.otf", "bundled/DejaVuSans.ttf", "bundled/DejaVuSans-Bold.ttf",
          "system/a/Verdana.ttf", "system/b/Verdana Bold.TTF", "system/b/Plain-Regular.otf",
          "system/b/notes.txt"}) {
      std::filesystem::create_directories((root_ / f).parent_path());
      std::ofstream(root_ / f) << "x";
    }
  }
  ~FontFilesTest() override { std::filesystem::remove_all(root_); }
  // Of this process alone: other runs of the tests on the machine make their own.
  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("cf_font_files_test-" + std::to_string(::getpid()));
};

TEST_F(FontFilesTest, FindsBundledThenSystemFontsThenTheStandIn) {
  FontLocator fonts(root_ / "bundled", {root_ / "system"});
  struct Case {
    std::string_view family;
    bool bold;
    std::string_view file;
    bool bold_in_file;
  };
  const Case cases[] = {
      {"CherryBomb-Regular.otf", false, "CherryBomb-Regular.otf", false},  // a bundled file
      {"Cherry Bomb", false, "CherryBomb-Regular.otf", false},             // its family
      {"Verdana", false, "Verdana.ttf", false},                            // installed
      {"verdana", true, "Verdana Bold.TTF", true},                         // its bold face
      {"Plain", true, "Plain-Regular.otf", false},  // no bold face: made bold by the device
      {"Missing Family", false, "DejaVuSans.ttf", false},
      {"Missing Family", true, "DejaVuSans-Bold.ttf", true},
      {"notes", false, "DejaVuSans.ttf", false},  // not a font file
  };
  for (const Case& c : cases) {
    FontFile f = fonts.find(c.family, c.bold);
    EXPECT_EQ(f.path.filename(), c.file) << c.family;
    EXPECT_EQ(f.bold_in_file, c.bold_in_file) << c.family;
  }
}

}  // namespace
}  // namespace cf
