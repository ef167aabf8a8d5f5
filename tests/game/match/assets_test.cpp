// The shipped pictures, sounds and map follow the tables of the match.
#include <gtest/gtest.h>

#include "game/common/kinds.h"
#include "game/common/rooms.h"
#include "game/match/match.h"
#include "hub.h"
#include "test_paths.h"

namespace cf::test {
namespace {

TEST(ShippedAssets, EveryPictureAndSoundOfTheTablesExists) {
  Assets assets(test::binary_dir() / "share" / "cubefall");
  // The tables have to be registered first, since they say which files verify_files looks for.
  match::register_assets(assets);
  EXPECT_NO_THROW(assets.verify_files());
}

TEST(ShippedAssets, TheMatchRoomHoldsWhatAMatchNeeds) {
  Hub hub(1, Hub::shipped_assets());
  Engine& e = hub[0].engine();
  EXPECT_EQ(e.room().width, rooms::kMatchWidth);
  EXPECT_EQ(e.room().height, rooms::kMatchHeight);
  // These must stand in the room exactly once; the spawners and trees below need only be present.
  for (const KindId k : {kinds::cube, kinds::storml, kinds::stormr, kinds::drop_ship,
                         kinds::return_button, kinds::shootchecker})
    EXPECT_EQ(e.count(k), 1) << kinds::name_of(k);
  EXPECT_GT(e.count(kinds::spawner), 0);
  EXPECT_GT(e.count(kinds::tree1), 0);
  EXPECT_GE(e.room().backgrounds.size(), 3u);
  // A cube dropped anywhere lands on the ground.
  hub[0].key_down(Key::Space);
  hub.frames(1);
  hub[0].key_up(Key::Space);
  // Waits up to 300 frames for the cube's jump state to become 1, and only then looks at its
  // height. As y grows downwards, a cube that fell through the ground would be past 1944.
  ASSERT_TRUE(hub.until([&] { return hub[0].cube()->st.jump == 1; }, 300));
  EXPECT_LE(hub[0].cube()->y, 1944);
}

TEST(ShippedAssets, EveryHiddenFindOfTheMapStandsOnOrAboveGroundNotInsideIt) {
  Hub hub(1, Hub::shipped_assets());
  Engine& e = hub[0].engine();
  const double half = 16;  // the finds' pictures are 32 by 32 around their origin
  for (int i = 0; i < kinds::kCollectibleCount; ++i) {
    for (const KindId k : {kinds::tumbra_pickup(i), kinds::gem_pickup(i)}) {
      const std::vector<Instance*> found = e.all(k);
      // Each find must be on the map exactly once. The test stops here otherwise, because the next
      // line reads the first entry.
      ASSERT_EQ(found.size(), 1u) << k.value;
      const Instance& f = *found[0];
      // The far edges are one less because the box includes its last pixel: a find at x 100 covers
      // 84 to 115, which is 32 pixels.
      const Rect box{f.x - half, f.y - half, f.x + half - 1, f.y + half - 1};
      for (const KindId ground : {kinds::floor, kinds::ramp1, kinds::ramp2})
        EXPECT_EQ(e.collision_rectangle(box, ground), nullptr)
            << k.value << " at " << f.x << ", " << f.y << " is inside " << kinds::name_of(ground);
      // A line straight down from the find to the bottom of the room must meet a floor. Ramps
      // don't count here, though the find may not overlap them either.
      EXPECT_NE(
          e.collision_line({f.x, f.y}, {f.x, static_cast<double>(e.room().height)}, kinds::floor),
          nullptr)
          << k.value << " at " << f.x << ", " << f.y << " has no ground under it";
    }
  }
}

}  // namespace
}  // namespace cf::test
