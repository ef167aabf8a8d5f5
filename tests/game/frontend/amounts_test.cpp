// Prices and catalogue numbers as the remote configuration holds them.
#include <gtest/gtest.h>

#include "game/common/skins.h"
#include "game/frontend/context.h"

namespace cf::front {
namespace {

TEST(Amounts, OnlyWholeNumbersOfZeroOrMoreArePrices) {
  struct Case {
    Value v;
    std::optional<double> want;
  };
  // Leading zeros are accepted, so "0042" gives 42, and zero itself is a price. Empty text, digits
  // followed by other text, a negative number and a fraction each give no value at all rather than
  // a rounded or partial one.
  for (const Case& c : {Case{Value("0042"), 42}, Case{Value(7), 7}, Case{Value(""), std::nullopt},
                        Case{Value("4x"), std::nullopt}, Case{Value(-1), std::nullopt},
                        Case{Value(2.5), std::nullopt}, Case{Value("0"), 0}})
    EXPECT_EQ(whole_amount(c.v), c.want) << to_display(c.v);
}

TEST(Amounts, CatalogueNumbersOutsideTheirCatalogueNameNothing) {
  using skins::catalogue_skin;
  EXPECT_EQ(catalogue_skin(skins::Cube, 1), skins::id_of("spr_pibbet"));
  EXPECT_EQ(catalogue_skin(skins::Cube, 22)->value, skins::kGemCube);
  EXPECT_EQ(catalogue_skin(skins::Parachute, 6)->value, skins::kGemParachute);
  EXPECT_FALSE(catalogue_skin(skins::Cube, 0));
  EXPECT_FALSE(catalogue_skin(skins::Cube, 23));
  // 22 is the gem cube's number in the cube catalogue, yet it names nothing among the parachutes:
  // each catalogue has its own range.
  EXPECT_FALSE(catalogue_skin(skins::Parachute, 22));
  // A fraction is refused, not cut down to number 1.
  EXPECT_FALSE(catalogue_skin(skins::Cube, 1.5));
}

}  // namespace
}  // namespace cf::front
