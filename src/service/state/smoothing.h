#pragma once
// Smoothing: a record keeps the last received position as its target and a shown position that
// follows it. The restart runs when a new target arrives, the step once a frame; one client-wide
// mode (0 to 10) says how the step moves.
#include <cstdint>

namespace cf::service {

struct Smoothing {
  double x = 0, y = 0, speed = 0, direction = 0;  // the target and its motion
  double last_xto = 0, last_yto = 0;              // the target before
  double speed_correction = 0;                    // gap per step measured on arrival
  double shown_x = 0, shown_y = 0, shown_speed = 0, shown_direction = 0;
  double last_x = 0, last_y = 0;  // start point of the current interval
  double last_speed = 0, last_direction = 0;
  double speed_up = 0, smooth_speed = 0;
  bool sharp_turn = false;
  double tick_start = 0, tick_end = 0;  // ms
  int delay = 0;                        // steps since the last restart
};

struct SmoothingClock {
  std::int64_t micros = 0;
  double interval_us = 0;  // the expected interval between positions
};

// Stores a new target (the previous one is kept as last_xto/yto) and restarts.
void receive_target(Smoothing& s, double x, double y, double speed, double direction,
                    const SmoothingClock& clock);
void smoothing_restart(Smoothing& s, const SmoothingClock& clock);
void smoothing_step(Smoothing& s, double mode, const SmoothingClock& clock);

}  // namespace cf::service
