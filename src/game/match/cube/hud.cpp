#include "game/match/cube/hud.h"

#include <array>
#include <string>

#include "game/common/fonts.h"
#include "game/common/sprites.h"
#include "game/match/cube/cube.h"
#include "game/match/minimap/minimap_picture.h"
#include "game/match/world/storm.h"
#include "platform/render_device.h"

namespace cf::match {

namespace {
// The HUD's bars and kill count fill the GUI layer's top left corner down to here.
constexpr double kHudTopBand = 124;

SpriteId spr(std::string_view n) {
  return sprites::id_of(n);
}
std::string whole(double v) {
  return std::to_string(static_cast<long long>(v));
}
}  // namespace

void draw_held(Draw& d, int code, double x, double y, double angle, double mirror, bool own) {
  const ItemRow* row = item(code);
  if (row == nullptr || (code == -1 && !own)) return;
  if (row->second_hand)
    d.sprite_ext(spr("spr_hand2"), 0, x, y, 1, mirror, angle, colours::white, 1);
  d.sprite_ext(row->held, 0, x, y, 1, mirror, angle, colours::white, 1);
}

void Hud::draw_world() {
  Draw& d = c_.engine().draw();
  const CubeState& s = c_.st;
  // The chat box is drawn in the room, after the world, at the view's corner: bound here, in the
  // world's pass, it stands where this frame's view is; bound on the GUI layer, which comes after
  // it, it would trail a moving view by a frame (20 px on the ship).
  const Rect& v = c_.engine().room().views[0].area;
  c_.ctx().chat.chat_bind_pos(v.x1, v.y1 + 280, v.x1 + 320, v.y1 + 400);
  // The client's windows and toast are laid out in the room too, by default over the whole room,
  // which is far larger than the view: they are given the view (the sniper's wider one too) below
  // the bars and the kill count, which the GUI layer would draw over the toast.
  const double band = kHudTopBand * v.height() / kPictureRect.height();
  c_.ctx().chat.show_set_position(v.x1, v.y1 + band, v.x2, v.y2);
  d.set_halign(HAlign::Center);
  if (s.parachute == kGlide)
    d.sprite_ext(c_.ctx().profile.sprite2, 0, c_.x, c_.y, 1, 1, s.pararot, colours::white, 1);
  if (s.ship != 0) return;
  c_.draw_self();
  draw_held(d, c_.inv.selected, c_.x, c_.y, s.msangle, s.msxscale, true);
  if (s.hit == 0)
    d.sprite_ext(spr("spr_hand"), 0, c_.x, c_.y, 1, s.msxscale, s.msangle, colours::white, 1);
}

void Hud::draw_gui() {
  Engine& e = c_.engine();
  Draw& d = e.draw();
  const CubeState& s = c_.st;
  const Inventory& inv = c_.inv;
  if (s.left == 1) {
    d.set_font(fonts::id_of("pusabwin"));
    d.set_colour(colours::white);
    d.set_halign(HAlign::Center);
    d.text(640, 275, "Victory");
  }
  // Every other text of the HUD starts at its point, so that a count grows away from its icon
  // and a magazine stays inside its cell.
  d.set_halign(HAlign::Left);
  d.sprite(spr("spr_space2"), 0, 1088, 528);
  d.sprite(spr("spr_space1"), 0, 1040, 528);
  d.sprite(spr("spr_invorb"), 0, 1064, 552);
  d.sprite(spr("spr_space1"), 0, 992, 528);
  d.sprite(spr("spr_invspike"), 0, 1016, 552);
  d.sprite(spr("spr_space1"), 0, 944, 528);
  d.sprite(spr("spr_invwall"), 0, 968, 552);
  if (e.os_type() == OsType::Windows) d.sprite(spr("spr_qtools"), 0, 896, 528);
  d.set_font(fonts::id_of("bullets"));
  d.set_colour(colours::black);
  d.sprite(spr("spr_pspace"), 0, 848, 576);
  for (int n = 1; n <= kSlots; ++n) {
    const double cx = 896 + 48.0 * (n - 1);
    d.sprite(spr("spr_space3"), 0, cx, 576);
    const Slot& slot = inv.slots[static_cast<std::size_t>(n)];
    if (!slot.got) continue;
    d.sprite(slot.invw, 0, cx + 24, 600);
    const Stock st = stock_of_key(slot.recharge);
    if (st != Stock::None)
      d.text(cx + 4, 611,
             whole(inv.gunbull[static_cast<std::size_t>(n)]) + "/" + whole(inv.stock(st)));
  }
  d.sprite(spr("spr_orbs"), 0, 952, 488);
  d.set_font(fonts::id_of("pusab"));
  d.set_colour(colours::white);
  d.text(1024, 492, "x " + to_display(s.orbs));
  d.set_colour(colours::white);
  d.rectangle(30, 30, 262, 68, false);
  d.healthbar(32, 32, 260, 48, s.shield, colours::white, Colour(16776960), Colour(16776960), false,
              true);
  d.healthbar(32, 50, 260, 66, s.vida, colours::white, Colour(65280), Colour(65280), false, true);
  if (!s.die) {
    d.sprite(spr("spr_kills"), 0, 32, 86);
    d.text(56, 86, whole(c_.service().statistic_get("kills")) + " / " + std::to_string(s.left));
  }
  static constexpr std::array<Vec2, 7> marks{
      {{872, 600}, {920, 600}, {968, 600}, {1016, 600}, {968, 552}, {1016, 552}, {1064, 552}}};
  const Vec2 m = marks[static_cast<std::size_t>(std::clamp(inv.using_cell, 0, 6))];
  d.sprite(spr("spr_selected"), 0, m.x, m.y);
  d.sprite_part_ext(spr("spr_minimap"), 0, minimap::kWindowStep * s.posx, 0, minimap::kWindow,
                    minimap::kWindow, minimap::kLeft, minimap::kTop, 1, 1, colours::white, 0.75);
  if (const auto* storm = dynamic_cast<const StormLeft*>(e.first(kinds::storml))) {
    d.set_font(fonts::id_of("pusab"));
    d.set_colour(colours::white);
    d.text(
        1100, 279,
        std::to_string(storm->mins) + (storm->sec <= 9 ? ":0" : ":") + std::to_string(storm->sec));
  }
}

}  // namespace cf::match
