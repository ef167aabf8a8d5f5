/*
 * Sells the offered skins for orbs. Each column of kColumns ties together an offer, a price label
 * and a buy button, which find one another by kind through column_part. A purchase lowers the
 * shown balance at once and starts a grant, which the button's steps carry on in the owned list.
 * Nothing is written to disk until Back, which finishes the grants, saves the skins and then the
 * balance.
 */
#include "game/frontend/shop.h"

#include "game/common/front_kinds.h"
#include "game/common/front_rooms.h"
#include "game/frontend/art.h"
#include "game/frontend/saves.h"

namespace cf::front {
namespace {

template <class T>
T* column_part(Engine& e, std::string_view kind) {
  // The result is null when the instance found is not a T, so callers check it before use.
  return dynamic_cast<T*>(e.first(front_kinds::id_of(kind)));
}

// The span refers to the lists inside Progress and copies nothing, so a grant working on it
// changes what save_owned later writes.
std::span<int> list_of(Progress& p, skins::SkinKind k) {
  if (k == skins::Cube) return std::span<int>(p.own);
  return std::span<int>(p.owns);
}

}  // namespace

void BackButton::act() {
  // Finished before the saves, so that the lists are written with whatever finish() still changes
  // in them.
  for (const Column& c : kColumns)
    if (auto* b = column_part<BuyButton>(engine(), c.buy)) b->finish();
  // The skins first: a charge is stored only once its skin is, and the balance written while
  // they are not leaves the charge in.
  ctx().saves.save_owned(progress(), profile());
  ctx().saves.save_balance(profile());
  engine().goto_room(rooms::rm_menus);
}

void Offer::on_create() {
  const Column& c = kColumns[static_cast<std::size_t>(column)];
  const Value v = client().stores.orv_ini_game_read(Value(c.offer_key_section), Value(c.offer_key));
  // An answer that is not a number, or names no skin in the catalogue, leaves the offer without a
  // skin, and BuyButton then refuses to sell.
  skin = v.is_number() ? skins::catalogue_skin(c.kind, v.number()) : std::nullopt;
  if (skin) sprite = *skin;
  if (c.kind == skins::Cube) image_xscale = image_yscale = 2;
}

void PriceLabel::on_create() {
  price = client().stores.orv_ini_game_read(
      Value("prices"), Value(kColumns[static_cast<std::size_t>(column)].price_key));
}

void PriceLabel::on_draw() {
  draw_self();
  const auto* buy =
      column_part<BuyButton>(engine(), kColumns[static_cast<std::size_t>(column)].buy);
  // Any state but Open reads as owned, so the price already gives way while a purchase is under
  // way.
  const bool owned = buy != nullptr && buy->state() != GrantState::Open;
  centred_text(engine().draw(), x + 72, y, owned ? "owned" : to_display(price), art::pusab,
               colours::white);
}

void BuyButton::on_create() {
  // The list and its empty mark must be of the same kind, since cubes and parachutes mark a free
  // slot differently. The column has to be set before this runs.
  grant_.emplace(list_of(progress(), kColumns[static_cast<std::size_t>(column)].kind),
                 kColumns[static_cast<std::size_t>(column)].kind == skins::Cube
                     ? skins::kEmptyCube
                     : skins::kEmptyParachute);
}

std::optional<int> BuyButton::skin() const {
  const auto* offer =
      column_part<Offer>(engine(), kColumns[static_cast<std::size_t>(column)].offer);
  if (offer == nullptr || !offer->skin) return std::nullopt;
  return offer->skin->value;
}

void BuyButton::on_step() {
  if (auto s = skin()) grant_->step(*s);
}

void BuyButton::act() {
  const Column& c = kColumns[static_cast<std::size_t>(column)];
  const auto s = skin();
  const auto* tag = column_part<PriceLabel>(engine(), c.price_label);
  if (!s || tag == nullptr || grant_->state() != GrantState::Open) return;
  // The price is kept as the service sent it and is checked only here: one that is no whole amount
  // sells nothing. A balance equal to the price is enough, so 100 orbs buy a skin for 100 and
  // leave 0.
  const auto price = whole_amount(tag->price);
  if (!price || profile().orbshop < *price) return;
  // Nobody pays for nothing: not for a skin already owned, one that the other offer of the
  // list is inserting, or one for which no slot is left.
  if (!grant_->placeable(*s)) return;
  for (const Column& other : kColumns) {
    // Only another column of the same kind can compete for the same list; the same number in the
    // other kind is a different skin.
    if (other.buy == c.buy || other.kind != c.kind) continue;
    const auto* b = column_part<BuyButton>(engine(), other.buy);
    if (b != nullptr && b->state() == GrantState::Granted && b->skin() == s) return;
  }
  // The two amounts move together, so their sum stays what it was: 500 orbs and a price of 120
  // give 380 and 120. If the skins cannot be stored, the saved balance can still be the full 500.
  profile().orbshop -= *price;
  profile().unstored_charge += *price;
  // Started last, after every refusal and the payment, since leaving the Open state is what blocks
  // a second press from charging again.
  grant_->grant();
}

void BalanceLabel::on_draw() {
  draw_self();
  centred_text(engine().draw(), x + 72, y, to_display(profile().orbshop), art::pusab,
               colours::white);
}

}  // namespace cf::front
