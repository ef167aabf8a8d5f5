/*
 * The button compares the typed text with the code table and marks the matching grant; its later
 * steps then carry the skin into the owned list slot by slot. The reply and the popup appear at
 * once, before the skin has landed. Every attempt, accepted or not, empties the box.
 */
#include "game/frontend/vault.h"

#include "game/common/front_kinds.h"
#include "game/frontend/art.h"
#include "game/frontend/login_form.h"
#include "game/frontend/text_box.h"

namespace cf::front {

void VaultBox::on_create() {
  ctx().boxes.create(kVaultBox, x, y, InputType::Any, "...");
  ctx().boxes[kVaultBox].max_chars = 26;
}

void VaultBox::on_draw() {
  draw_box(engine(), ctx().boxes, kVaultBox, art::pusabig,
           BoxLook{64, 512, 6, colours::black, colours::gray}, colours::white);
}

void VaultButton::on_create() {
  log_ = "welcome soldier";
  for (auto& g : grants_)
    g.emplace(std::span<int>(progress().own), skins::kEmptyCube);
}

void VaultButton::on_step() {
  for (std::size_t i = 0; i < grants_.size(); ++i)
    grants_[i]->scan(kVaultCodes[i].skin);
  // When two grants reach the same empty slot, the earlier table entry fills it and the later one
  // moves on.
  for (std::size_t i = 0; i < grants_.size(); ++i)
    grants_[i]->insert(kVaultCodes[i].skin);
}

void VaultButton::act() {
  image_xscale = image_yscale = 1;
  const std::string typed = ctx().boxes.get(kVaultBox, false);
  bool accepted = false;
  for (std::size_t i = 0; i < grants_.size(); ++i) {
    // A code whose skin is already granted or found in the list counts as no match, so typing it
    // again brings a refusal.
    if (typed != kVaultCodes[i].text || grants_[i]->state() != GrantState::Open) continue;
    grants_[i]->grant();
    log_ = std::string(kVaultCodes[i].reply);
    colour_ = colours::blue;
    if (auto* popup = dynamic_cast<VaultPopup*>(engine().first(front_kinds::id_of("secreter"))))
      popup->show(kVaultCodes[i].skin);
    engine().audio().play(art::sound("s_achiv"), 0, false);
    accepted = true;
    break;
  }
  if (!accepted) {
    log_ = std::string(kRefusals[static_cast<std::size_t>(engine().random().integer_range(0, 4))]);
    colour_ = colours::white;
  }
  ctx().boxes.reset(kVaultBox);
}

void VaultButton::on_draw() {
  Button::on_draw();
  centred_text(engine().draw(), x, y + 154, log_, art::pusabig, colour_);
}

void VaultPopup::on_step() {
  if (phase_ == 1) {
    if (alpha_ < 1)
      alpha_ += 0.02;
    else
      phase_ = 2;
  }
  // Not an else: the step that ends the fade in also starts the fade out. Each takes about 50
  // steps of 0.02.
  if (phase_ == 2) {
    if (alpha_ > 0.02)
      alpha_ -= 0.02;
    else
      phase_ = 0;
  }
}

void VaultPopup::on_draw() {
  Draw& d = engine().draw();
  d.sprite_ext(sprite, 0, x, y, 1, 1, 0, colours::white, alpha_);
  d.sprite_ext(SpriteId{skin_}, 0, x, y + 8, 1, 1, 0, colours::white, alpha_);
  d.set_alpha(1);
}

}  // namespace cf::front
