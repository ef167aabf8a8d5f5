#pragma once
// The menu's controls and those of the news and update screens: the status line, the play
// gate, the volume knob, the fullscreen switch, the logout, the donation button and the news.
#include <string_view>

#include "game/frontend/button.h"

namespace cf::front {

inline constexpr double kPlayGateVersion = 13;

class ServerStatus final : public FrontInstance {
 public:
  void on_draw() override;
  // The line as last drawn.
  std::string_view shown() const { return shown_; }

 private:
  std::string_view shown_;
};

class PlayButton final : public Button {
 public:
  void on_step() override;

 protected:
  void act() override;

 private:
  Value remote_version_ = Value(std::string());
};

// The shop's gate: the same refusals as the play button's.
bool service_ready_or_explain(FrontInstance& self);

class SoundButton final : public Button {
 public:
  void on_create() override;
  void on_step() override;

 protected:
  void act() override;
};

class VolumeKnob final : public FrontInstance {
 public:
  void on_create() override;
  void on_mouse(MouseEvent e) override;
  void on_step() override;

 private:
  bool following_ = false;
  double top_ = 0;
};

class FullscreenToggle final : public Button {
 public:
  void on_create() override;

 protected:
  void act() override;
};

class LogoutButton final : public Button {
 public:
  void on_draw() override;

 protected:
  void act() override;
};

class DonationButton final : public Button {
 public:
  void on_create() override;

 protected:
  void act() override;

 private:
  std::string url_;
};

class NewsLine final : public FrontInstance {
 public:
  void on_create() override;
  void on_draw() override;
  int line = 1;

 private:
  std::string text_;
};

class UpdateButton final : public Button {
 public:
  void on_draw() override;

 protected:
  void act() override;
};

}  // namespace cf::front
