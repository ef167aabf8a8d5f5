/*
 * Lets a panel's user set the shop's offers and prices and ban a player by name. A SkinPicker
 * holds a catalogue number, a PickerArrow finds its picker by kind and moves that number, and a
 * SendButton joins the number with the price typed in a PanelBox according to its row of
 * kSendRows. A ban takes two phases, since the answer on whether the account exists may come some
 * steps after the press.
 */
#include "game/frontend/mods.h"

#include "game/common/front_kinds.h"
#include "game/frontend/art.h"
#include "game/frontend/login_form.h"
#include "game/frontend/text_box.h"

namespace cf::front {
namespace {

const BoxLook kPanelLook{32, 256, 6, colours::black, colours::gray};

}  // namespace

void PanelBox::on_create() {
  TextBoxes& b = ctx().boxes;
  if (box == kBanBox) {
    b.create(box, x, y, InputType::Any, "Ban player");
    b[box].max_chars = 26;
  } else {
    // The label counts from the first price box: box 12 shows "price3".
    b.create(box, x, y, InputType::Digits, "price" + std::to_string(box - kFirstPriceBox + 1));
    b[box].max_chars = 5;
  }
}

void PanelBox::on_draw() {
  draw_box(engine(), ctx().boxes, box, art::pusabig, kPanelLook, colours::white);
}

void SkinPicker::on_create() {
  number = 1;
}

void SkinPicker::on_step() {
  // A number that the catalogue does not know leaves the last sprite in place.
  if (auto s = skins::catalogue_skin(parachute ? skins::Parachute : skins::Cube, number))
    sprite = *s;
  image_xscale = image_yscale = parachute ? 0.4 : 1;
}

void SkinPicker::on_draw() {
  draw_self();
  centred_text(engine().draw(), x, y - 64, title, art::pusab, colours::white);
}

void PickerArrow::act() {
  auto* p = dynamic_cast<SkinPicker*>(engine().first(front_kinds::id_of(picker)));
  if (p == nullptr) return;
  const int last = p->parachute ? static_cast<int>(skins::kParachuteCatalogue.size())
                                : static_cast<int>(skins::kCubeCatalogue.size());
  p->number += delta;
  // The number runs from 1 to last and wraps: from 1 with delta -1 it becomes 0 and then last.
  if (p->number < 1) p->number = last;
  if (p->number > last) p->number = 1;
}

void SendButton::act() {
  // The row is used unchecked as an index, so it must be a valid position in kSendRows.
  const SendRow& r = kSendRows[static_cast<std::size_t>(row)];
  const std::string price = ctx().boxes.get(r.box, false);
  if (price.empty() || !connected()) return;
  auto* p = dynamic_cast<SkinPicker*>(engine().first(front_kinds::id_of(r.picker)));
  auto& stores = client().stores;
  stores.orv_ini_game_write(Value("prices"), Value(r.price_key), Value(price));
  ctx().boxes.reset(r.box);
  // What is sent is the catalogue number and not a sprite id, because the shop's Offer looks it up
  // with catalogue_skin. Without a picker the offer becomes number 1.
  stores.orv_ini_game_write(Value(r.offer_section), Value(r.offer_key),
                            Value(p != nullptr ? p->number : 1));
  engine().audio().play(art::sound("s_achiv"), 0, false);
}

void BanButton::act() {
  waiting_ = ctx().boxes.get(kBanBox, true);
  decide(client().login.orv_login_player_has_account(waiting_));
}

void BanButton::on_step() {
  // A non-empty waiting_ means that a ban is pending, so the question is repeated on each step
  // until decide takes the name out.
  if (!waiting_.empty()) decide(client().login.orv_login_player_has_account(waiting_));
}

void BanButton::decide(int answer) {
  if (answer == -1 && connected()) return;  // wait for the service's answer
  // The name is taken out before the dialogs and on every path below, which ends the polling: one
  // press gives at most one ban.
  const std::string name = std::exchange(waiting_, std::string());
  if (answer <= 0) {
    line_ = "User do not exists";
    return;
  }
  Dialogs& d = engine().dialogs();
  const std::string reason = d.get_text("Reason", "").value_or("");
  const double days = d.get_number("Days", std::nullopt).value_or(0);
  // Asked again because the connection may have gone while the dialogs were open.
  if (!connected()) {
    line_ = "Error: you are not connected to the server";
    return;
  }
  service::Client& c = client();
  PlayerId player = c.others.orv_other_find_by_name(name);
  // A positive answer from the account check serves as the player's id when the search by name
  // finds nobody.
  if (player.value <= 0) player = PlayerId(answer);
  c.admin.orv_admin_ban(player, reason, static_cast<int>(days));
  line_ = "User banned succesfully";
}

void BanButton::on_draw() {
  Button::on_draw();
  centred_text(engine().draw(), x, y + 64, line_, art::pusab, colours::white);
}

}  // namespace cf::front
