#pragma once
// The cube's own numbers, apart from what it holds.
namespace cf::match {

struct CubeState {
  double vida = 100;
  double shield = 0;
  double orbs = 200;
  double kills = 0;
  int ship = 1;
  double parachute = 3;  // the gravity while airborne: 3 falling, 0.25 gliding
  double pararot = 0;
  int dowin = 2;  // 2 not armed, 1 armed, 0 celebrated
  int hit = 0;
  int canshoot = 1;
  int rech = 0;  // a reload or drink is pending
  int makeknife = 1;
  int jump = 0;  // 0 none, 1 normal, 2 high
  int ramp = 0;  // 0 none, 1 rising to the right, 2 rising to the left
  int rampb = 0;
  double col = 10;  // horizontal step
  int mode = 1;     // facing: 1 right, 0 left
  double drop = -48;
  bool die = false;
  int left = 1;  // players still in the match
  bool master = false;
  double msangle = 0;
  double msxscale = 1;
  double distm = 0;
  double posx = 0;
  int cangot = 1;
};

inline constexpr double kGlide = 0.25;
inline constexpr double kFall = 3;

}  // namespace cf::match
