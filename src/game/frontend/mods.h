#pragma once
// The moderators' panel: sets the shop's offers and prices for every player and bans players.
#include "game/frontend/box_field.h"
#include "game/frontend/button.h"

namespace cf::front {

inline constexpr int kFirstPriceBox = 10;
inline constexpr int kBanBox = 14;

// A box of the panel: one of the four prices (digits) or the ban name.
class PanelBox final : public BoxField {
 public:
  PanelBox() : BoxField(kFirstPriceBox, 32, "") {}
  void on_create() override;
  void on_draw() override;
};

class SkinPicker final : public FrontInstance {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  bool parachute = false;
  int number = 1;
  std::string title;
};

class PickerArrow final : public Button {
 public:
  std::string_view picker;
  int delta = 1;

 protected:
  void act() override;
};

struct SendRow {
  std::string_view button;
  int box;
  std::string_view price_key;
  std::string_view offer_section, offer_key;
  std::string_view picker;
};
// Each price goes with its own offer, under the keys the shop reads for that offer.
inline constexpr std::array kSendRows{
    SendRow{"send1", 10, "price1", "cubes", "cube1", "cube1mod"},
    SendRow{"send2", 11, "price1B", "cubes", "cube2", "cube2mod"},
    SendRow{"send3", 12, "price2", "paras", "para", "para1mod"},
    SendRow{"send4", 13, "price2B", "paras", "para2", "para2mod"},
};

class SendButton final : public Button {
 public:
  int row = 0;

 protected:
  void act() override;
};

class BanButton final : public Button {
 public:
  void on_create() override { line_ = "Enter an existing user name"; }
  void on_step() override;
  void on_draw() override;
  const std::string& line() const { return line_; }

 protected:
  void act() override;

 private:
  void decide(int answer);
  std::string line_;
  std::string waiting_;  // a name whose has-account answer is awaited
};

}  // namespace cf::front
