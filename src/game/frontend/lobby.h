#pragma once
// The waiting room before a match: settles the storm's start, shows the chat, the connection,
// the ping and the players, and moves on to the match once the service declares it ready.
#include "game/frontend/context.h"

namespace cf::front {

class Lobby final : public FrontInstance {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_key_pressed(Key k) override;
  void on_game_end() override { client().login.orv_logout(); }

 private:
  int team_ = 0;
};

}  // namespace cf::front
