#pragma once
// The local player's cube. It owns its state and what it holds, and hands each event to the
// piece that deals with it: movement, firing, building, damage, death and the HUD.
#include "game/match/context.h"
#include "game/match/cube/cube_state.h"
#include "game/match/cube/damage.h"
#include "game/match/cube/death.h"
#include "game/match/cube/firing.h"
#include "game/match/cube/hud.h"
#include "game/match/cube/inventory.h"
#include "game/match/cube/movement.h"

namespace cf::match {

inline constexpr ScriptId kP2pScript{44};
inline constexpr int kKillCredit = 145;

// The client writes the own player's id into it.
class Cube final : public MatchInstance, public LocalPlayer, public service::PlayerFields {
 public:
  Cube();
  CubeState st;
  Inventory inv;
  Movement movement{*this};
  Firing firing{*this};
  Damage damage{*this};
  Death death{*this};
  Hud hud{*this};
  InstanceHandle probe;

  // LocalPlayer
  double distm() const override { return st.distm; }
  double orbs() const override { return st.orbs; }
  void pay_orbs(double n) override { st.orbs -= n; }
  double aim() const override { return st.msangle; }
  bool master() const override { return st.master; }
  bool dead() const override { return st.die; }

  bool shootvec() const;  // the aim probe is blocked
  void publish();         // the per-step player variables

  void on_create() override;
  void on_room_start() override;
  void on_game_end() override;
  void on_timer(int index) override;
  void on_key_held(Key k) override;
  void on_key_pressed(Key k) override;
  void on_key_released(Key k) override;
  void on_mouse(MouseEvent e) override;
  void on_step() override;
  void on_contact(Instance& other) override;
  void on_outside_room() override { damage.outside_room(); }
  void on_draw() override { hud.draw_world(); }
  void on_draw_gui() override { hud.draw_gui(); }

 private:
  void step_view();
  void step_knife();
  void step_storm();
  void step_connection();

  int lost_steps_ = 0;  // steps since the connection was found lost
};

}  // namespace cf::match
