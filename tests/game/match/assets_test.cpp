// The shipped pictures, sounds and map follow the tables of the match.
#include <gtest/gtest.h>

#include "game/common/kinds.h"
#include "game/common/rooms.h"
#include "game/match/match.h"
#include "hub.h"

namespace cf::test {
namespace {

TEST(ShippedAssets, EveryPictureAndSoundOfTheTablesExists) {
  Assets assets(std::filesystem::path(CF_BINARY_DIR) / "share" / "cubefall");
  match::register_assets(assets);
  EXPECT_NO_THROW(assets.verify_files());
}

TEST(ShippedAssets, TheMatchRoomHoldsWhatAMatchNeeds) {
  Hub hub(1, Hub::shipped_assets());
  Engine& e = hub[0].engine();
  EXPECT_EQ(e.room().width, rooms::kMatchWidth);
  EXPECT_EQ(e.room().height, rooms::kMatchHeight);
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
  ASSERT_TRUE(hub.until([&] { return hub[0].cube()->st.jump == 1; }, 300));
  EXPECT_LE(hub[0].cube()->y, 1944);
}

}  // namespace
}  // namespace cf::test
