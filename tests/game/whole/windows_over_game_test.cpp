// The service's windows over the game's rooms: where the match shows them, which of the two
// takes a press, and the phone's way in.
#include <optional>

#include "game/common/kinds.h"
#include "game/match/cube/cube.h"
#include "games.h"

namespace cf::test {
namespace {

using windows::WindowKind;

// Where the last recorded frame drew that text, and in which view.
std::optional<DrawCall> drawn_text(const Draw& d, std::string_view text) {
  for (const DrawCall& c : d.recorded())
    if (c.op == DrawCall::Op::Text && c.text == text) return c;
  return std::nullopt;
}

Vec2 centre_of(windows::ServiceWindows& w, WindowKind k, std::string_view name) {
  const layout::ElementStore& s = w.engine().store();
  const layout::ElementId e = w.engine().find(w.root(k), name);
  return {(s.num(e, layout::slot::x1) + s.num(e, layout::slot::x2)) / 2,
          (s.num(e, layout::slot::y1) + s.num(e, layout::slot::y2)) / 2};
}

// A point of the room where the picture shows it through that view.
Vec2 in_picture(Vec2 room, Rect view) {
  const double scale = 1280 / view.width();
  return {(room.x - view.x1) * scale, (room.y - view.y1) * scale};
}

Rect box_of(windows::ServiceWindows& w, WindowKind k, std::string_view name) {
  const layout::ElementStore& s = w.engine().store();
  const layout::ElementId e = w.engine().find(w.root(k), name);
  return {s.num(e, layout::slot::x1), s.num(e, layout::slot::y1), s.num(e, layout::slot::x2),
          s.num(e, layout::slot::y2)};
}

// The toast and a list window in a match, on the ship (a view that moves 20 pixels a frame) and
// on the ground far from the room's corner with the sniper's wider view: each stands in the
// picture where its layout in the view being drawn puts it.
TEST_F(Games, AMatchShowsTheServicesWindowsInsideTheViewItDraws) {
  Player& p = start("vera");
  ASSERT_TRUE(log_in(p, "vera"));
  frames(5);
  p.click(640, 300);  // play
  ASSERT_TRUE(until([&] { return p.room() == rooms::room0; }));
  frames(30);  // the ship carries the view away from the room's corner
  auto* cube = dynamic_cast<match::Cube*>(p.engine().first(kinds::cube));
  ASSERT_NE(cube, nullptr);
  windows::ServiceWindows& w = p.game->windows();
  struct Case {
    const char* what;
    bool ship;
    bool toast;
  };
  for (const Case& c :
       {Case{"the toast on the ship", true, true}, Case{"a list on the ship", true, false},
        Case{"the toast with the sniper", false, true},
        Case{"a list with the sniper", false, false}}) {
    SCOPED_TRACE(c.what);
    if (!c.ship && cube->st.ship == 1) {
      cube->movement.leave_ship();
      cube->x = 9600;  // the middle of the room
      cube->y = 1400;
      cube->inv.selected = 10;  // the sniper widens the view to 1600 by 900
      frames(90);               // down on the ground
    }
    if (c.toast)
      w.show_message("Quenby logged out");
    else
      w.orv_show_achievements();
    frames(30);  // the window slides in
    Draw& d = p.engine().draw();
    d.set_recording(true);
    frames(1);
    d.set_recording(false);
    const Rect v = p.engine().room().views[0].area;
    ASSERT_EQ(v.width(), c.ship ? 1280 : 1600);
    ASSERT_GT(v.x1, 600);
    const WindowKind k = c.toast ? WindowKind::message : WindowKind::achievements;
    const std::string title = c.toast ? "message.title" : "titlebar.title";
    const std::optional<DrawCall> text =
        drawn_text(d, c.toast ? "Quenby logged out" : "Achievements");
    d.clear_recorded();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->view, 0);
    const Vec2 label = centre_of(w, k, title);
    EXPECT_NEAR(text->rect.x1, label.x, 1) << "drawn where it is laid out";
    EXPECT_NEAR(text->rect.y1, label.y, 1);
    const Rect box = box_of(w, k, "window");
    const double scale = v.height() / 720;  // of the GUI layer, in the room
    if (c.toast) {
      // At the view's left edge, below the bars and the kill count of the HUD (to 116 on the
      // GUI layer), which is drawn over the view.
      EXPECT_NEAR(box.x1, v.x1 + 20, 1);
      EXPECT_GT(box.y1, v.y1 + 116 * scale);
      EXPECT_LT(box.y2, v.y1 + 240 * scale);
    } else {
      // In the middle of the view.
      EXPECT_NEAR((box.x1 + box.x2) / 2, (v.x1 + v.x2) / 2, 1);
      EXPECT_GT(box.y1, v.y1);
      EXPECT_LT(box.y2, v.y2);
      const Vec2 close =
          in_picture(centre_of(w, WindowKind::achievements, "achievements.close"), v);
      p.click(close.x, close.y);
      ASSERT_TRUE(until([&] { return !w.open(WindowKind::achievements); }, 60))
          << "its close arrow is in the picture and takes the press";
    }
    ASSERT_TRUE(until([&] { return !w.open(WindowKind::message); }, 300));
  }
}

// A point of the element's box over an instance of the kind, if one is.
std::optional<Vec2> over(Player& p, windows::ServiceWindows& w, WindowKind k,
                         std::string_view element, KindId kind) {
  const layout::ElementStore& s = w.engine().store();
  const layout::ElementId e = w.engine().find(w.root(k), element);
  for (double y = s.num(e, layout::slot::y1) + 1; y < s.num(e, layout::slot::y2); y += 2)
    for (double x = s.num(e, layout::slot::x1) + 1; x < s.num(e, layout::slot::x2); x += 2)
      if (p.engine().collision_point({x, y}, kind) != nullptr) return Vec2{x, y};
  return std::nullopt;
}

// The window on top takes a press, and what lies beneath it in the room sees nothing of it: not
// the menu's buttons, which act on a press over them, nor a match's cube, which builds at a
// press anywhere.
TEST_F(Games, APressOnAWindowOverTheMenuIsTheWindowsAlone) {
  Player& p = start("wanda");
  ASSERT_TRUE(log_in(p, "wanda"));
  frames(5);
  windows::ServiceWindows& w = p.game->windows();
  struct Case {
    const char* what;
    WindowKind kind;
    const char* element;  // pressed where it lies over the control
    const char* control;
  };
  for (const Case& c :
       {Case{"the login window's close arrow over News", WindowKind::login, "login.close",
             "newsbt"},
        Case{"a list's contents over Play", WindowKind::achievements, "contents", "play_button"}}) {
    SCOPED_TRACE(c.what);
    if (c.kind == WindowKind::login)
      w.orv_show_login({[] { return true; }, [](int) {}});
    else
      w.orv_show_achievements();
    frames(20);
    const std::optional<Vec2> at = over(p, w, c.kind, c.element, front_kinds::id_of(c.control));
    ASSERT_TRUE(at.has_value()) << "the window stands over the control";
    p.click(at->x, at->y);
    frames(10);
    EXPECT_EQ(p.room(), rooms::rm_menus);
    if (c.kind == WindowKind::achievements) {
      EXPECT_TRUE(w.open(c.kind));
      const Vec2 close = centre_of(w, c.kind, "achievements.close");
      p.click(close.x, close.y);
    }
    EXPECT_TRUE(until([&] { return !w.open(c.kind); }, 60)) << "the window took its press";
    EXPECT_EQ(p.room(), rooms::rm_menus);
  }
  // With the windows gone the menu takes its presses again.
  p.click(640, 300);
  EXPECT_TRUE(until([&] { return p.room() == rooms::rm_lobby; }));
  ASSERT_TRUE(until([&] { return p.room() == rooms::room0; }));
  auto* cube = dynamic_cast<match::Cube*>(p.engine().first(kinds::cube));
  ASSERT_NE(cube, nullptr);
  cube->movement.leave_ship();
  cube->x = 9600;  // the middle of the room
  cube->y = 1400;
  cube->inv.selected = 0;  // a wall, built where the press is
  w.orv_show_achievements();
  frames(90);  // down on the ground, and the window slid in
  const Vec2 beneath{cube->x, cube->y};
  ASSERT_TRUE(w.covers(beneath));
  const Vec2 at = in_picture(beneath, p.engine().room().views[0].area);
  p.at(at.x, at.y, InputEvent::Type::MouseMove);
  ASSERT_TRUE(until([&] { return cube->st.distm < 144; }, 60)) << "near enough to build";
  const int walls = p.engine().count(kinds::floor);
  const double orbs = cube->st.orbs;
  p.click(at.x, at.y);
  frames(10);
  EXPECT_EQ(p.engine().count(kinds::floor), walls) << "no wall, nor its ghost";
  EXPECT_EQ(cube->st.orbs, orbs);
  EXPECT_TRUE(w.open(WindowKind::achievements));
}

// The windows take their text from a keyboard alone: a phone asked to log in through the
// service's window logs in through the form, whose boxes ask the system's text entry.
TEST_F(Games, APhoneAskedForTheLoginWindowLogsInThroughTheForm) {
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Player& p = start(phone ? "phoebe" : "desmond", phone);
    p.options.front.login_window = true;
    restart(p);
    ASSERT_TRUE(until([&] { return p.room() == rooms::rm_login; }));
    frames(5);
    EXPECT_EQ(p.game->windows().open(WindowKind::login), !phone);
    EXPECT_EQ(p.engine().exists(kinds::nickname_field), phone);
    if (!phone) continue;
    p.backend.script_dialog({-1, true, "phoebe", 0});
    p.click(640, 300);
    frames(6);
    p.click(640, 560);
    EXPECT_TRUE(until([&] { return p.room() == rooms::rm_menus; }));
    EXPECT_EQ(p.game->client().identity.name, "phoebe");
  }
}

}  // namespace
}  // namespace cf::test
