/*
 * Draws and drives the buttons and text lines of the menu, news and update screens. Their shared
 * state is progress(): drawing ServerStatus sets its connection number, which
 * service_ready_or_explain reads when a button asks whether it may go on, and the sound button and
 * the volume knob meet in its audio value. The play button passes that gate first and then leads
 * to the lobby, to a message or to the update room. Texts, links and versions come from
 * remote(section, key), and the fullscreen and logout buttons go through the save files.
 */
#include "game/frontend/menu.h"

#include "game/common/front_kinds.h"
#include "game/common/front_rooms.h"
#include "game/frontend/art.h"
#include "game/frontend/saves.h"

namespace cf::front {

void ServerStatus::on_draw() {
  Progress& p = progress();
  // The number kept is 0 for no connection, 1 for a connection whose ready flag is not set, and 2
  // for ready. The old one is held so that the log gets a line on a change of number and not on
  // each draw.
  const int before = p.connection;
  std::string_view text;
  Colour c;
  if (!connected()) {
    p.connection = 0;
    text = "connection status: Disconected";
    c = colours::red;
  } else if (!remote("game", "stater").truthy()) {
    p.connection = 1;
    text = "connection status: Connecting to server";
    c = colours::yellow;
    // The ready flag comes with the login's reply, so before the login it can never be set:
    // there being connected is all the line can tell.
    if (engine().room().id == rooms::rm_login) {
      text = "connection status: Conected!";
      c = colours::lime;
    }
  } else {
    p.connection = 2;
    text = "connection status: Conected!";
    c = colours::lime;
  }
  if (p.connection != before) engine().log().debug(text);
  shown_ = text;
  centred_text(engine().draw(), x, y, text, art::pusab, c);
}

bool service_ready_or_explain(FrontInstance& self) {
  Engine& e = self.engine();
  if (!self.connected()) {
    e.dialogs().message("Error: you are not connected to the server");
    // Only a login connects again: the game starts again, and its login waits for the service.
    e.request_restart();
    return false;
  }
  // This is the number left by the last drawn status line, while connected() above is asked
  // afresh. Answering no to the question also refuses, just without a restart.
  if (self.progress().connection == 1) {
    if (e.dialogs().question(
            "Error: You hace connection but the server is not responding, would you REFRESH?"))
      e.request_restart();
    return false;
  }
  return true;
}

void PlayButton::on_step() {
  // Without a connection the last version read stays, so a short drop does not turn a matching
  // version into a mismatch.
  if (connected()) remote_version_ = remote("game", "version");
}

void PlayButton::act() {
  if (!service_ready_or_explain(*this)) return;
  // The version gate comes before the status: a client that differs is sent to the update room
  // below, whatever the status says. The initial empty text counts as a difference too.
  if (remote_version_ == Value(kPlayGateVersion)) {
    if (remote("game", "status") == Value(1)) {
      image_xscale = image_yscale = 1;
      engine().audio().play(art::sound("s_play"), 0, false);
      engine().goto_room(rooms::rm_lobby);
    } else {
      engine().dialogs().message(to_display(remote("game", "mesage")));
    }
    return;
  }
  engine().goto_room(rooms::rm_update);
}

void SoundButton::on_create() {
  image_speed = 0;
  // Each creation of the button puts the volume back to full, so a knob created after it starts at
  // the top of its track.
  progress().audio = 1;
}

void SoundButton::on_step() {
  sprite = progress().audio < 0.1 ? art::id_of("spr_sound_off") : art::id_of("spr_sound_on");
}

void SoundButton::act() {
  const KindId bar = front_kinds::id_of("soundbar");
  // The presence of the bar is the open or closed state, so both instances must be created and
  // destroyed together.
  if (engine().exists(bar)) {
    engine().destroy_all(bar);
    engine().destroy_all(front_kinds::id_of("scontrol"));
    return;
  }
  engine().create(bar, x, y + 56);
  engine().create(front_kinds::id_of("scontrol"), x, y + 56);
}

void VolumeKnob::on_create() {
  top_ = y;
  // The track is 100 high with full volume at the top: audio 0.75 puts the knob 25 below top_.
  y = top_ + (1 - progress().audio) * 100;
}

void VolumeKnob::on_mouse(MouseEvent e) {
  if (e == MouseEvent::LeftPressed) following_ = true;
  if (e == MouseEvent::GlobalLeftReleased) following_ = false;
}

void VolumeKnob::on_step() {
  const double my = engine().mouse_room().y;
  // A pointer beyond the track leaves the knob where it was. With the knob 30.6 below top_, the
  // floor gives 30 and the volume becomes 0.7.
  if (following_ && my > top_ && my < top_ + 100) y = my;
  progress().audio = 1 - std::floor(y - top_) / 100;
  engine().audio().set_master_gain(progress().audio);
}

void FullscreenToggle::on_create() {
  if (engine().os_type() == OsType::Android) {
    // The return matters: the rest would set up a button that has just been destroyed.
    destroy();
    return;
  }
  image_speed = 0;
  sprite = engine().backend().fullscreen() ? art::id_of("spr_fullscreen_on")
                                           : art::id_of("spr_fullscreen_off");
}

void FullscreenToggle::act() {
  Backend& b = engine().backend();
  b.set_fullscreen(!b.fullscreen());
  // What the system made of the request: a refused fullscreen stays windowed.
  const bool on = b.fullscreen();
  sprite = on ? art::id_of("spr_fullscreen_on") : art::id_of("spr_fullscreen_off");
  ctx().saves.save_fullscreen(on);
}

void LogoutButton::on_draw() {
  Button::on_draw();
  if (std::filesystem::exists(ctx().saves.account_ini()))
    centred_text(engine().draw(), x, y + 56, "Logout", art::pusab, colours::white);
}

void LogoutButton::act() {
  ctx().saves.forget_account();
}

void DonationButton::on_create() {
  image_speed = 0;
  if (engine().os_type() == OsType::Windows) {
    const Value badge = remote("donate", "sprite");
    // Any other badge number leaves the sprite the button already had.
    if (badge == Value(1)) sprite = art::id_of("spr_googleplay");
    if (badge == Value(2)) sprite = art::id_of("spr_donating");
    url_ = to_display(remote("donate", "url"));
  } else {
    url_ = to_display(remote("donate", "urlandroid"));
    sprite = art::id_of("spr_googleplay");
  }
}

void DonationButton::act() {
  if (!url_.empty()) engine().system().open_url(url_);
}

void NewsLine::on_create() {
  text_ = to_display(remote("notice", std::to_string(line)));
}

void NewsLine::on_draw() {
  centred_text(engine().draw(), x, y, text_, art::pusab, colours::white);
}

void UpdateButton::on_draw() {
  Button::on_draw();
  centred_text(engine().draw(), x, y + 200, "The game version is old", art::pusab, colours::white);
}

void UpdateButton::act() {
  const bool windows = engine().os_type() == OsType::Windows;
  const std::string url = to_display(remote("game", windows ? "update" : "updateandroid"));
  if (!url.empty()) engine().system().open_url(url);
}

}  // namespace cf::front
