#pragma once
// The hidden collectibles and magic gems of the match map, and the gem reward display: five
// gems unlock a cube skin, ten a parachute.
#include <optional>

#include "game/frontend/button.h"
#include "game/frontend/skin_grant.h"

namespace cf::front {

class FindPickup final : public FrontInstance {
 public:
  void on_create() override;
  void on_contact(Instance& other) override;
  int number = 1;  // 1..10
  bool gem = false;
};

class GemReward final : public Button {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  GrantState cube_state() const { return cube_->state(); }
  GrantState parachute_state() const { return parachute_->state(); }

 protected:
  void act() override;

 private:
  void pick_picture();
  std::optional<SkinGrant> cube_, parachute_;
};

}  // namespace cf::front
