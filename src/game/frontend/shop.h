#pragma once
// The shop: two cube skins and two parachutes on offer for orbs, as the remote configuration
// names them; the back button that saves the owned lists and the balance; and the balance.
#include <optional>

#include "game/frontend/button.h"
#include "game/frontend/skin_grant.h"

namespace cf::front {

// Saves the owned skins and the balance and returns to the menu: the only way back to it.
class BackButton final : public Button {
 protected:
  void act() override;
};

// One column of the shop: its offer, its price and its buy button.
struct Column {
  std::string_view offer, price_label, buy;
  std::string_view offer_key_section, offer_key;
  std::string_view price_key;
  skins::SkinKind kind;
};
inline constexpr std::array kColumns{
    Column{"cubes_offer", "price1", "buy", "cubes", "cube1", "price1", skins::Cube},
    Column{"cubes2_offer", "price1B", "buyB", "cubes", "cube2", "price1B", skins::Cube},
    Column{"paras_offer", "price2", "buy2", "paras", "para", "price2", skins::Parachute},
    Column{"paras2_offer", "price2B", "buy2B", "paras", "para2", "price2B", skins::Parachute},
};

class Offer final : public FrontInstance {
 public:
  void on_create() override;
  int column = 0;
  // The skin on sale; nothing when the configuration names no catalogue entry.
  std::optional<SpriteId> skin;
};

class BuyButton;

class PriceLabel final : public FrontInstance {
 public:
  void on_create() override;
  void on_draw() override;
  int column = 0;
  Value price;
};

class BuyButton final : public Button {
 public:
  void on_create() override;
  void on_step() override;
  int column = 0;
  GrantState state() const { return grant_ ? grant_->state() : GrantState::Open; }
  // A skin paid for lands before the screen is left, so that it is saved with its charge.
  void finish() {
    if (auto s = skin()) grant_->finish(*s);
  }

 protected:
  void act() override;

 private:
  std::optional<int> skin() const;
  std::optional<SkinGrant> grant_;
};

class BalanceLabel final : public FrontInstance {
 public:
  void on_draw() override;
};

}  // namespace cf::front
