/*
 * Turns engine events into the local player's match. Keys and mouse go to movement, firing and the
 * inventory, timers open and close short states, and contacts are offered to damage, then pickups,
 * then movement. The step event ties it together: it refreshes position, aim and counts in st,
 * publishes them to the match service, and only then limits health and decides death or victory.
 * The pieces share st and inv directly, so on_create resets both before anything else uses them.
 */
#include "game/match/cube/cube.h"

#include <cmath>
#include <string>

#include "game/common/connection.h"
#include "game/common/fonts.h"
#include "game/match/cube/knife_zone.h"
#include "game/match/items/pickup.h"
#include "game/match/world/piece.h"
#include "game/match/world/storm.h"

namespace cf::match {

namespace {
constexpr Colour kChatText{0};
constexpr Colour kChatBack{16777215};
constexpr double kChatAlpha = 0.25;
}  // namespace

Cube::Cube() = default;

// The probe is looked up by handle on each call, so a probe that has gone or was not created
// counts as not blocked and firing goes on.
bool Cube::shootvec() const {
  const auto* p = dynamic_cast<const AimProbe*>(engine().find(probe));
  return p != nullptr && p->blocked;
}

void Cube::on_create() {
  MatchContext& c = ctx();
  st = CubeState{};
  inv = Inventory{};
  sprite = c.profile.sprite;
  // Every sound stops, the menu's music among them; sound numbers stay below 256.
  for (int n = 0; n < 256; ++n)
    engine().audio().stop_all(SoundId{n});
  engine().audio().listener_orientation(0, 1, 0, 0, 0, 1);
  if (Instance* p = engine().create(kinds::shootchecker, x, y)) probe = p->handle();
  // Victory stays off until this timer runs out: st.dowin starts at 2, case 10 of on_timer makes
  // it 1, and on_step wants 1. Without the delay a player who is first in the match would win at
  // once, as st.left is then 1.
  timer[10] = 300;
  c.service.self_set("name", c.service.self_name());
  c.chat.chat_toggle(false);
  c.chat.chat_set_font(fonts::id_of("pusabchat"));
  c.chat.chat_colors(kChatText, kChatBack, kChatAlpha);
  c.service.self_set("imdie", 0);
  // The kill count lives in the service, where on_p2p raises it; on_step copies it back into
  // st.kills, so it has to be zeroed there and not only in st.
  c.service.statistic_set("kills", 0);
  st.master = c.service.self_is_master();
  Room& room = engine().room();
  room.views_enabled = true;
  room.views[0].visible = true;
  room.views[0].follow = handle();
}

void Cube::on_room_start() {
  service().set_p2p_script(kP2pScript);
}

void Cube::on_game_end() {
  service().self_set("imdie", 1);
  service().logout();
}

// Timer 0 closes the chat that a death line opened, 1 ends the cooldown set by Firing::fire, 10
// arms the victory and 11 turns falling into gliding. The other numbers are passed to
// Firing::timer, which uses 2 to 9, so a new timer needs a number outside these.
void Cube::on_timer(int index) {
  switch (index) {
    case 0:
      ctx().chat.chat_toggle(false);
      return;
    case 1:
      st.canshoot = 1;
      st.hit = 0;
      return;
    case 10:
      st.dowin = 1;
      return;
    case 11:
      // The speed gained while falling is cleared first, as the lower gravity alone would not slow
      // the cube down.
      motion.set_vspeed(0);
      st.parachute = kGlide;
      return;
    default:
      firing.timer(index);
  }
}

void Cube::on_key_held(Key k) {
  switch (k) {
    case Key::D:
      movement.move_right();
      break;
    case Key::A:
      movement.move_left();
      break;
    case Key::W:
    case Key::Space:
      movement.jump(false);
      break;
    case Key::Up:
      movement.jump(true);
      break;
    case Key::P:
      firing.fire();
      break;
    default:
      break;
  }
}

void Cube::on_key_pressed(Key k) {
  switch (k) {
    // Space is also handled in on_key_held: the press leaves the ship, holding it jumps.
    case Key::Space:
      movement.leave_ship();
      return;
    case Key::Enter:
      ctx().chat.chat_toggle(true);
      return;
    case Key::R:
      firing.key_r();
      return;
    case Key::Num1:
    case Key::Num2:
    case Key::Num3:
    case Key::Num4:
      // The subtraction relies on Num1 to Num4 being consecutive in Key: Num3 gives cell 2. The F
      // keys below rely on the same.
      inv.select_weapon_cell(static_cast<int>(k) - static_cast<int>(Key::Num1));
      break;
    case Key::F1:
    case Key::F2:
    case Key::F3:
      inv.select_build_cell(kFirstBuildCell + static_cast<int>(k) - static_cast<int>(Key::F1));
      break;
    case Key::Q:
      inv.toggle_mode();
      break;
    case Key::X: {
      engine().audio().play(sounds::id_of("snd_drop"), 1, false);
      const int code = inv.selected;
      const ItemRow* row = item(code);
      // Codes below 4 and items without a pickup kind leave nothing on the ground. The pickup is
      // made before the cell is emptied, because its amount is read from that cell.
      if (code >= 4 && row != nullptr && row->pickup) {
        const bool carries = row->cls == ItemClass::Firearm || row->cls == ItemClass::Throwable;
        const double amount = carries ? inv.gunbull[static_cast<std::size_t>(inv.using_cell)] : 0;
        drop_pickup(ctx(), engine(), row->pickup, x + st.drop, y, static_cast<int>(amount));
      }
      if (inv.slot_cell(inv.using_cell)) {
        inv.empty_slot(inv.using_cell);
        inv.selected = -1;
      }
      break;
    }
    default:
      return;
  }
  // The selected item has changed, so a reload or drink begun for the old one must not complete on
  // the new one. Keys that leave the selection alone return before this.
  firing.cancel();
}

void Cube::on_key_released(Key k) {
  if (k == Key::D || k == Key::A) movement.stop_slide();
}

void Cube::on_mouse(MouseEvent e) {
  if (e == MouseEvent::GlobalLeftHeld && engine().os_type() == OsType::Windows) {
    firing.fire();
  } else if (e == MouseEvent::WheelUp || e == MouseEvent::WheelDown) {
    inv.wheel(e == MouseEvent::WheelUp);
    firing.cancel();
  } else if (e == MouseEvent::GlobalLeftPressed) {
    const int code = inv.selected;
    // The range check also guards the index into pieces and shuts out -1, the empty selection.
    // Building needs the mouse within 144 px of the cube and at least 10 orbs.
    if (code >= 0 && code <= 2 && st.distm < 144 && st.orbs > 9) {
      static constexpr std::array pieces{kinds::floor, kinds::spike, kinds::orb};
      const Vec2 m = engine().mouse_room();
      // The piece is snapped to a 24 px grid: a mouse x of 100 gives floor(4.17) * 24 = 96, and
      // floor keeps this right for negative positions, where -5 gives -24.
      if (auto* ghost = dynamic_cast<Piece*>(engine().create(pieces[static_cast<std::size_t>(code)],
                                                             std::floor(m.x / 24) * 24,
                                                             std::floor(m.y / 24) * 24)))
        ghost->make_ghost();
    }
  }
}

void Cube::publish() {
  MatchService& s = service();
  s.self_set("pararot", st.pararot);
  s.self_set("parachute", st.parachute);
  s.self_set("ship", st.ship);
  s.self_set("cangot", st.cangot);
  s.self_set("msangle", st.msangle);
  s.self_set("selected", inv.selected);
  s.self_set("die", st.die ? 1 : 0);
}

// While code 7 is selected the steps alternate: one creates knifehit and clears makeknife, the
// next destroys it and sets makeknife again. With another item selected the second branch runs
// each step, so no knifehit is left over.
void Cube::step_knife() {
  if (inv.selected == 7 && st.makeknife == 1) {
    st.makeknife = 0;
    engine().create(kinds::knifehit, x, y);
  } else {
    st.makeknife = 1;
    engine().destroy_all(kinds::knifehit);
  }
  service().self_set("knife", st.makeknife);
}

// A storm wall that does not exist sets no limit on its side. The exists check keeps a single
// hurtstorm while the cube is outside, and coming back inside removes it.
void Cube::step_storm() {
  const Instance* l = engine().first(kinds::storml);
  const Instance* r = engine().first(kinds::stormr);
  const bool outside = (r != nullptr && x > r->x) || (l != nullptr && x < l->x);
  if (outside) {
    if (!engine().exists(kinds::hurtstorm)) {
      const Rect& v = engine().room().views[0].area;
      engine().create(kinds::hurtstorm, v.x1 - 32, v.y1 - 32);
    }
  } else {
    engine().destroy_all(kinds::hurtstorm);
  }
}

// Only the right and bottom edges are derived, from the current left and top. Borders of half the
// view keep the followed cube in the middle, so they must change along with the size.
void Cube::step_view() {
  Room& room = engine().room();
  View& v = room.views[0];
  const bool zoom = inv.selected == 10;
  const double w = zoom ? 1600 : 1280, h = zoom ? 900 : 720;
  v.area.x2 = v.area.x1 + w;
  v.area.y2 = v.area.y1 + h;
  v.hborder = w / 2;
  v.vborder = h / 2;
  for (std::size_t i = 0; i < room.backgrounds.size() && i < 3; ++i)
    room.backgrounds[i].xscale = room.backgrounds[i].yscale = zoom ? 1.5 : 1;
}

void Cube::step_connection() {
  // Nothing brings a lost connection back while the match runs, and the others' cubes stand
  // still: the player is told, and his match ends as the quit button ends it. The login of the
  // restarted game waits for the service's return.
  if (service().connected() || st.die) {
    lost_steps_ = 0;
    return;
  }
  if (lost_steps_ == 0) ctx().chat.show_message("Connecion lost");
  // The equality makes the quit happen once, even if further steps run before the restart.
  if (++lost_steps_ == kLostConnectionPatience) quit_match(*this);
}

// The order matters: the ship sets the position before distance and aim are taken from it, publish
// sends those fresh values, and the clamps come before the death test.
void Cube::on_step() {
  step_connection();
  Engine& e = engine();
  MatchService& s = service();
  Room& room = e.room();
  const Rect& view = room.views[0].area;
  // The view's left edge as a percentage of the room: 1200 in a room 4800 wide gives 25.
  st.posx = 100.0 / room.width * view.x1;
  inv.gunbull[4] = inv.gunbull[5] = inv.gunbull[6] = 0;
  st.left = s.other_count() + 1;
  s.self_set("sprite", ctx().profile.sprite.value);
  s.self_set("sprite2", ctx().profile.sprite2.value);
  s.self_set("hit", st.hit);
  if (st.ship == 1) {
    if (const Instance* ship = e.first(kinds::drop_ship)) {
      x = ship->x;
      y = ship->y;
    }
    gravity = 0;
  } else if (!st.die) {
    visible = true;
  }
  e.audio().listener_position(x, y, 0);
  // Nobody rides the ship to the end: in a room 5000 wide the cube is put off once x passes 4770.
  if (st.ship == 1 && x > room.width - 230) {
    e.input().simulate_press(Key::Space);
    movement.leave_ship();
    e.input().simulate_release(Key::Space);
  }
  const Vec2 m = e.mouse_room();
  st.distm = point_distance(x, y, m.x, m.y);
  st.msangle =
      e.os_type() == OsType::Android ? e.joystick().direction(1) : point_direction(x, y, m.x, m.y);
  st.cangot = inv.all_full() ? 0 : 1;
  st.msxscale = (st.msangle < 90 || st.msangle > 270) ? 1 : -1;
  const double kills = s.statistic_get("kills");
  if (kills != st.kills) e.log().debug("kills " + std::to_string(static_cast<long long>(kills)));
  st.kills = kills;
  publish();
  for (std::size_t i = 0; i < room.backgrounds.size() && i < 3; ++i)
    room.backgrounds[i].y = view.y1 - 20;
  step_knife();
  if (st.ramp == 0 && st.rampb == 1 && motion.speed() >= 11.31) {
    st.rampb = 0;
    motion.set_speed(0);
  }
  movement.gravity_step();
  movement.roll_step();
  // Damage and potions change these without limits, so this is where they are brought back to 0 to
  // 100: a health of 90 with a gain of 25 ends at 100.
  st.vida = std::clamp(st.vida, 0.0, 100.0);
  st.shield = std::clamp(st.shield, 0.0, 100.0);
  // Death is decided here and not where the damage is applied; st.die makes it happen once.
  if (st.vida <= 0 && !st.die) death.die();
  if (st.left == 1 && st.dowin == 1) death.victory();
  step_storm();
  step_view();
}

void Cube::on_contact(Instance& other) {
  // True also means a hazard that did no harm, such as a hidden one, so hazards never reach the
  // pickup or movement code.
  if (damage.touch(other)) return;
  if (auto* p = dynamic_cast<Pickup*>(&other)) {
    if (st.die || !p->free_for(*this, service().self_id())) return;
    const PickupRow& row = p->row();
    const int amount = p->amount();
    switch (row.cls) {
      case PickupClass::Slot:
        // A refused item stays on the ground for another try; ammunition and orbs are accepted
        // without such a test.
        if (inv.take(row, amount)) p->destroy();
        return;
      case PickupClass::Ammo:
        inv.stock(row.stock) += amount;
        p->destroy();
        return;
      case PickupClass::Orbs:
        st.orbs += amount;
        p->destroy();
        return;
    }
  }
  movement.touch(other);
}

}  // namespace cf::match
