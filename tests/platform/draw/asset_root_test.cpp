#include "platform/asset_root.h"

#include <gtest/gtest.h>
#include "test_paths.h"

namespace cf {
namespace {

TEST(AssetRoot, IsShareCubefallBesideTheProgramsFolder) {
  // This test program is built into bin/, beside the share/ folder of the build.
  std::filesystem::path root = asset_root(nullptr);
  // The same folder, however the system spells it (a drive letter under Windows).
  EXPECT_TRUE(std::filesystem::equivalent(root, test::binary_dir() / "share" / "cubefall"));
  EXPECT_TRUE(std::filesystem::exists(root / "fonts" / "DejaVuSans.ttf"));
}

}  // namespace
}  // namespace cf
