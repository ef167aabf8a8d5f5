/*
 * Runs the hidden finds and the reward for gems. A pickup touched by the cube marks its number in
 * the shared progress, raises the matching count and passes both to the saves; an existing mark
 * makes a pickup remove itself on creation. The reward reads the gem count and drives two grants,
 * one over the owned cubes and one over the parachutes.
 */
#include "game/frontend/finds.h"

#include "game/common/kinds.h"
#include "game/frontend/art.h"
#include "game/frontend/saves.h"

namespace cf::front {

void FindPickup::on_create() {
  const Progress& p = progress();
  if ((gem ? p.gem_found : p.tumbra_found)[static_cast<std::size_t>(number)] == 1) destroy();
}

void FindPickup::on_contact(Instance& other) {
  // A contact that arrives after destroy() must not count the find twice.
  if (!alive() || other.kind() != kinds::cube) return;
  Progress& p = progress();
  (gem ? p.gem_found : p.tumbra_found)[static_cast<std::size_t>(number)] = 1;
  int& count = gem ? p.tumbras : p.tumbra;
  ++count;
  engine().audio().play(art::sound("s_chest"), 0, false);
  ctx().saves.save_find(gem, number, count);
  destroy();
}

void GemReward::on_create() {
  image_speed = 0;
  cube_.emplace(std::span<int>(progress().own), skins::kEmptyCube);
  parachute_.emplace(std::span<int>(progress().owns), skins::kEmptyParachute);
  pick_picture();
}

void GemReward::pick_picture() {
  // The parachute shows only from 6 gems on, once the cube is no longer open; at half scale its 96
  // by 72 frame draws as 48 by 36.
  const bool five = progress().tumbras < 6 || cube_->state() == GrantState::Open;
  sprite = five ? SpriteId{skins::kGemCube} : SpriteId{skins::kGemParachute};
  const double scale = (five ? 1.0 : 0.5) * (pressed() ? 1.1 : 1.0);
  image_xscale = image_yscale = scale;
  // The reward pictures are the skins themselves, one frame each: pressed, the picture is
  // shaded as the buttons' pressed frames are.
  image_blend = pressed() ? colours::silver : colours::white;
}

void GemReward::on_step() {
  pick_picture();
  cube_->scan(skins::kGemCube);
  parachute_->scan(skins::kGemParachute);
  cube_->insert(skins::kGemCube);
  parachute_->insert(skins::kGemParachute);
}

void GemReward::act() {
  const int gems = progress().tumbras;
  // The cube goes first: with 10 gems and both open, a press grants the cube, and the parachute
  // waits for a later one.
  if (gems >= 5 && cube_->state() == GrantState::Open)
    cube_->grant();
  else if (gems == 10 && parachute_->state() == GrantState::Open)
    parachute_->grant();
}

void GemReward::on_draw() {
  draw_self();
  const int gems = progress().tumbras;
  std::string text = "OWNED";
  if (cube_->state() == GrantState::Open)
    text = "Find at least 5 magic gems: " + std::to_string(gems) + "/5";
  else if (parachute_->state() == GrantState::Open)
    text = "Find at least 10 magic gems: " + std::to_string(gems) + "/10";
  centred_text(engine().draw(), x, y + 96, text, art::pusab, colours::white);
}

}  // namespace cf::front
