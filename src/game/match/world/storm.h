#pragma once
// The storm: two walls that close in during phases 1, 3 and 5, each phase 76 seconds long. Every
// client runs its own from the same start, so the walls agree without messages.
#include "game/match/context.h"

namespace cf::match {

inline constexpr int kPhaseSeconds = 76;
inline constexpr double kWallStep = 2;       // pixels per step in a moving phase
inline constexpr double kSafeExtra = 10000;  // the safe stretch is the room width plus this

class StormLeft final : public MatchInstance {
 public:
  int temp = 0, sec = 15, mins = 1;
  int fase = 0;
  InstanceHandle right;

  void on_create() override;
  void on_step() override;
};

class StormRight final : public MatchInstance {
 public:
  void on_create() override;
};

// The pulsing overlay over the view while the cube is outside the walls; touching it hurts.
class StormOverlay final : public MatchInstance {
 public:
  int mode = 0;
  void on_create() override;
  void on_step() override;
  void on_destroy() override;

 private:
  SoundHandle loop_;
};

// The aim probe: blocks firing while the reach in front of the cube is inside a wall, tree or
// rock.
class AimProbe final : public MatchInstance {
 public:
  bool blocked = false;  // the shootvec flag
  void on_step() override;
};

}  // namespace cf::match
