#include "game/frontend/lobby.h"

#include "game/common/rooms.h"
#include "game/frontend/art.h"
#include "game/frontend/button.h"

namespace cf::front {

void Lobby::on_create() {
  service::Client& c = client();
  team_ = c.teams.orv_team_get_current();
  if (c.self.orv_self_ismaster()) {
    static constexpr std::array<double, 3> kStarts{0, -5000, -10000};
    profile().xstorm = kStarts[static_cast<std::size_t>(engine().random().integer_range(0, 2))];
  } else {
    profile().xstorm = c.others.orv_other_get(c.self.orv_master_player(), "xstorm").number();
  }
  // Every lobby tells what it settled on, the master's pick or what it read of the master's,
  // before the room change reaches the service: the service puts together only players who
  // hold the same start, and what a player has read of the master cannot be known otherwise
  // while the master's value or a change of master is still on its way.
  c.self.orv_self_set("xstorm", Value(profile().xstorm));
  const Rect v = engine().room().views[0].area;
  windows::Chat& chat = ctx().windows.chat();
  chat.orv_chat_bind_pos(Value(v.x1), Value(v.y1 + 280), Value(v.x1 + 320), Value(v.y1 + 400));
  chat.orv_chat_toggle(Value(1));
  chat.orv_chat_set_font(fonts::id_of("pusabchat"));
  chat.orv_chat_colors(Value(static_cast<double>(colours::black.bgr)),
                       Value(static_cast<double>(colours::white.bgr)), Value(0.25));
}

void Lobby::on_step() {
  if (client().versus.orv_vs_ready()) {
    client().teams.orv_team_auto_join();
    engine().goto_room(rooms::room0);
  }
}

void Lobby::on_key_pressed(Key k) {
  if (k == Key::Enter) ctx().windows.chat().orv_chat_toggle(Value(1));
}

void Lobby::on_draw() {
  service::Client& c = client();
  Draw& d = engine().draw();
  d.text(16, 16, c.login.orv_info_isconnected() ? "Connected successfully" : "Connecion lost");
  // The ping as shown is never below 0.
  if (c.login.orv_info_isloggedin())
    d.text(16, 48,
           "Ping: " + to_display(std::max(0.0, static_cast<double>(c.identity.ping_ms) - 100.0)));
  team_ = c.teams.orv_team_get_current();
  const int players = c.teams.orv_team_player_count(team_) + 1;
  const double left = c.versus.orv_vs_time();
  if (left == -1) {
    centred_text(d, x, y - 48, "Waiting for people: " + std::to_string(players), art::pusab,
                 colours::white);
  } else {
    centred_text(d, x, y - 96, "time left: " + to_display(left), art::pusab, colours::white);
    centred_text(d, x, y - 48, "Players count : " + std::to_string(players), art::pusab,
                 colours::white);
  }
}

}  // namespace cf::front
