// The minimap picture follows the map it is made from and the window that the HUD cuts from it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "game/match/minimap/minimap_picture.h"
#include "test_paths.h"

namespace cf::test {
namespace {

using minimap::Look;

// A map of 9,600 by 2,400 with two grounds (one in a shifted group), a wide block, a tree and
// things the minimap leaves out: a loot point and a hidden find.
constexpr const char* kSmallMap = R"({
  "width": 100, "height": 50, "tilewidth": 48, "tileheight": 48,
  "properties": [{"name": "room_width", "type": "int", "value": 9600}],
  "layers": [
    {"type": "imagelayer", "image": "../art/spr_sky_day.svg"},
    {"type": "group", "offsetx": 480, "layers": [
      {"type": "objectgroup", "objects": [{"type": "ground", "x": 240, "y": 1992}]}]},
    {"type": "objectgroup", "objects": [
      {"type": "ground", "x": 4560, "y": 1800},
      {"type": "floor", "x": 2448, "y": 1800,
       "properties": [{"name": "xscale", "type": "float", "value": 2}]},
      {"type": "tree1", "x": 3600, "y": 1900},
      {"type": "spawner", "x": 3000, "y": 1900},
      {"type": "tumbra_pickup3", "x": 3100, "y": 1900}]}]})";

class MinimapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        std::filesystem::temp_directory_path() /
        ("cf_minimap_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root_ / "rooms");
    std::ofstream(root_ / "rooms" / "room0.json") << kSmallMap;
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_F(MinimapTest, TheSmallMapGivesItsCellsWhereTheHudShowsThem) {
  const RoomData room = minimap::read_match_map(root_);
  ASSERT_EQ(room.width, 9600);
  const minimap::Picture p = minimap::picture_of(room);
  ASSERT_EQ(p.cells.size(), 4u) << "the loot point and the hidden find are left out";

  // Columns: a room x in the middle of a view stands in the middle of the window's shown part,
  // wherever the view is; the grounds are 480 wide, the block 96, the tree 96.
  const double per_room_pixel = minimap::kWindowStep * 100 / 9600;
  for (double view_left : {0.0, 1000.0, 9600.0 - 1280}) {
    const double start = minimap::kWindowStep * 100 * view_left / 9600;
    EXPECT_NEAR(p.map.column(view_left + 640) - start, minimap::kShown / 2, 1e-9) << view_left;
  }
  struct Expected {
    Look look;
    double room_x1, room_x2;
  };
  const Expected expected[] = {{Look::Ground, 480, 960},
                               {Look::Ground, 4320, 4800},
                               {Look::Block, 2400, 2496},
                               {Look::Tree, 3552, 3648}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.cells[i].look, expected[i].look);
    EXPECT_NEAR(p.cells[i].x1, p.map.column(0) + per_room_pixel * expected[i].room_x1, 1e-9);
    EXPECT_NEAR(p.cells[i].x2, p.map.column(0) + per_room_pixel * expected[i].room_x2, 1e-9);
  }
  EXPECT_NEAR(p.room_right - p.room_left, minimap::kWindowStep * 100, 1e-9);

  // Rows: the lowest ground's top (1968) sits just above the clock's band, the hill's (1776)
  // higher by twice as many rows as a room pixel takes columns; the block is 96 by 48.
  const minimap::Cell &low = p.cells[0], &hill = p.cells[1], &block = p.cells[2];
  EXPECT_NEAR(low.y1, minimap::kLowestSurfaceRow, 1e-9);
  EXPECT_LT(low.y1, minimap::kClockBandTop);
  EXPECT_NEAR(low.y1 - hill.y1, 2 * per_room_pixel * (1968 - 1776), 1e-9);
  EXPECT_NEAR(block.y2 - block.y1, block.x2 - block.x1, 1e-9);
  EXPECT_NEAR(block.y2, hill.y1 + 2 * per_room_pixel * 48, 1e-9);
  // The tree's top is 96 above its origin.
  EXPECT_NEAR(low.y1 - p.cells[3].y1, 2 * per_room_pixel * (1968 - 1804), 1e-9);
}

// Every number attribute `name` of the elements `tag` in the SVG text.
std::vector<double> attributes(const std::string& svg, const std::string& tag,
                               const std::string& name) {
  std::vector<double> out;
  const std::regex element("<" + tag + " [^>]*>");
  const std::regex attribute(" " + name + "=\"([-0-9.]+)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
       it != std::sregex_iterator(); ++it) {
    const std::string e = it->str();
    std::smatch m;
    if (std::regex_search(e, m, attribute)) out.push_back(std::stod(m[1]));
  }
  return out;
}

TEST_F(MinimapTest, TheDrawingShowsTheTreeAndKeepsTheStormBeyondTheRoomsEnds) {
  const minimap::Picture p = minimap::picture_of(minimap::read_match_map(root_));
  const std::string svg = minimap::svg_of(p);
  EXPECT_NE(svg.find("width=\"1986\" height=\"271\""), std::string::npos);
  const std::vector<double> crowns = attributes(svg, "ellipse", "cx");
  ASSERT_EQ(crowns.size(), 1u);
  EXPECT_NEAR(crowns[0], p.map.column(3600), 0.01);
  // The storm's streaks are cut at the walls where the room ends.
  const std::vector<double> x1 = attributes(svg, "line", "x1"), x2 = attributes(svg, "line", "x2");
  ASSERT_EQ(x1.size(), x2.size());
  ASSERT_FALSE(x1.empty());
  bool west = false, east = false;
  for (std::size_t i = 0; i < x1.size(); ++i) {
    SCOPED_TRACE(i);
    const double lo = std::min(x1[i], x2[i]), hi = std::max(x1[i], x2[i]);
    EXPECT_GE(lo, -0.01);
    EXPECT_LE(hi, minimap::kWidth + 0.01);
    EXPECT_TRUE(hi <= p.room_left + 0.01 || lo >= p.room_right - 0.01) << lo << " to " << hi;
    west = west || hi <= p.room_left + 0.01;
    east = east || lo >= p.room_right - 0.01;
  }
  EXPECT_TRUE(west && east);
}

TEST(ShippedMinimap, EveryThingOfTheMatchRoomStandsInsideTheRoomAndAboveTheClock) {
  const minimap::Picture p = minimap::picture_of(minimap::read_match_map(source_dir() / "assets"));
  ASSERT_FALSE(p.cells.empty());
  for (const minimap::Cell& c : p.cells) {
    EXPECT_GE(c.x1, p.room_left - 1e-9);
    EXPECT_LE(c.x2, p.room_right + 1e-9);
    EXPECT_LE(c.y1, minimap::kClockBandTop) << "a thing of the map under the clock";
  }
}

}  // namespace
}  // namespace cf::test
