/*
 * Describes hazards as data: damage_source maps an instance's kind to its row in a constexpr
 * table, and Damage::touch carries that row out on the cube. A new hazard of a known sort
 * therefore needs only a new row.
 */
#pragma once
// The cube's damage rules, one row per kind of hazard: shield first, then health; the hit that
// kills is announced in the chat, published and credited to its owner.
#include <array>
#include <string_view>

#include "game/common/kinds.h"

namespace cf {
class Instance;
}

namespace cf::match {

class Cube;

// What touch does beyond the damage. Only FlashAndNumber destroys the other instance, so the other
// hazards can hurt again on a later contact.
enum class OnHit : std::uint8_t { Nothing, FlashAndNumber, FleshHit, SpikeNumber };

struct DamageSource {
  KindId kind;
  double damage;
  std::string_view text;
  // The owner's name is appended straight to text, so such a text has to end in a space.
  bool names_killer;
  // Sends kKillCredit to the owner; nothing is sent when the instance has no owner.
  bool credits;
  bool publishes_death = true;  // "imdie"
  bool needs_visible = true;
  // The contact counts only while the projectile's dohit is 1.
  bool punch = false;  // needs the punch's hit flag
  OnHit on_hit = OnHit::Nothing;
  // The kind created where the hit landed; a FlashAndNumber row has to set it.
  KindId number{};  // for FlashAndNumber
};

inline constexpr std::string_view kKilledBy = " was killed by ";
// The rows are positional: after text come names_killer, credits, publishes_death, needs_visible
// and punch, all bool, so swapping two of them still compiles and changes the rule. Damage is per
// contact: at 0.2, hurtstorm needs about 500 contacts to use up 100 health without a shield.
inline constexpr std::array kDamageSources{
    DamageSource{kinds::hurtstorm, 0.2, " was killed by the storm", false, false},
    DamageSource{kinds::explosion, 5, " just exploded", false, false},
    DamageSource{kinds::explo2, 5, " just exploded", false, false},
    DamageSource{kinds::bullet3, 3, kKilledBy, true, true, true, true, false, OnHit::FlashAndNumber,
                 kinds::damage3},
    DamageSource{kinds::bullet5, 5, kKilledBy, true, true, true, true, false, OnHit::FlashAndNumber,
                 kinds::damage},
    DamageSource{kinds::bullet7, 7, kKilledBy, true, true, true, true, false, OnHit::FlashAndNumber,
                 kinds::damage7},
    DamageSource{kinds::bullet10, 10, kKilledBy, true, true, true, true, false,
                 OnHit::FlashAndNumber, kinds::damage10},
    DamageSource{kinds::bullet15, 15, kKilledBy, true, true, true, true, false,
                 OnHit::FlashAndNumber, kinds::damage15},
    DamageSource{kinds::bullet20, 20, kKilledBy, true, true, true, true, false,
                 OnHit::FlashAndNumber, kinds::damage20},
    DamageSource{kinds::bullet30, 30, kKilledBy, true, true, true, true, false,
                 OnHit::FlashAndNumber, kinds::damage30},
    DamageSource{kinds::bullet40, 40, kKilledBy, true, true, true, true, false,
                 OnHit::FlashAndNumber, kinds::damage40},
    DamageSource{kinds::bullet50, 50, kKilledBy, true, true, true, true, false,
                 OnHit::FlashAndNumber, kinds::damage50},
    DamageSource{kinds::bullet75, 75, kKilledBy, true, true, true, true, false,
                 OnHit::FlashAndNumber, kinds::damage75},
    DamageSource{kinds::spell, 30, " was bewitched by ", true, true, true, true, false,
                 OnHit::FlashAndNumber, kinds::damage30},
    DamageSource{kinds::bkunai, 3, " was chopped up by ", true, true, true, true, false,
                 OnHit::FleshHit},
    DamageSource{kinds::bshuriken, 5, " was chopped up by ", true, true, true, true, false,
                 OnHit::FleshHit},
    DamageSource{kinds::handp1, 5, " was punched to dead by ", true, false, true, true, true},
    DamageSource{kinds::handp2, 5, " was punched to dead by ", true, false, true, true, true},
    DamageSource{kinds::handp3, 5, " was punched to dead by ", true, false, true, true, true},
    DamageSource{kinds::knifehit2, 0.5, kKilledBy, true, false, false, false},
    DamageSource{kinds::spike, 5, " was spiked to death", false, true, true, true, false,
                 OnHit::SpikeNumber},
};

// A linear search in which the first row of a kind wins, so a second row for the same kind would
// have no effect. Null means the kind is no hazard.
constexpr const DamageSource* damage_source(KindId kind) {
  for (const DamageSource& s : kDamageSources)
    if (s.kind == kind) return &s;
  return nullptr;
}

class Damage final {
 public:
  // Keeps a reference only: the Cube owns this object and passes itself while it is still being
  // built, so nothing may be read from it here.
  explicit Damage(Cube& c) : c_(c) {}
  // A contact with a hazard; false when the kind is none.
  bool touch(Instance& other);
  void outside_room();
  // Shield first, then health; true when the hit is to be announced.
  bool apply(double d);

 private:
  // Both arguments are null for a fall out of the room, which has neither row nor killer.
  void announce(const DamageSource* source, const Instance* other);
  Cube& c_;
};

}  // namespace cf::match
