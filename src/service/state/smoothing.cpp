/*
 * Moves a shown point toward a received target in small steps. receive_target sets the old target
 * aside, stores the new one and calls smoothing_restart, which fixes the start point, the time
 * window and the catch-up speed that later smoothing_step calls read. The steps write only the
 * shown fields and the delay count, and the next restart uses both to measure how far the shown
 * point lags.
 */
#include "service/state/smoothing.h"

#include <algorithm>
#include <cmath>

#include "platform/base/geometry.h"

namespace cf::service {

namespace {

struct P {
  double x, y;
};

// t is not clamped: from 0 to 10, t = 1.5 gives 15. Mode 5 relies on this late in the interval,
// while modes 3, 4 and 8 cap t at 1 first.
P lerp(P a, P b, double t) {
  return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t};
}
P mix(double wa, P a, double wb, P b) {
  return {wa * a.x + wb * b.x, wa * a.y + wb * b.y};
}
P along(P p, double k, double dir) {
  return {p.x + lengthdir_x(k, dir), p.y + lengthdir_y(k, dir)};
}
double dist(P a, P b) {
  return point_distance(a.x, a.y, b.x, b.y);
}
double dir_to(P a, P b) {
  return point_direction(a.x, a.y, b.x, b.y);
}

double now_ms(const SmoothingClock& c) {
  return static_cast<double>(c.micros) / 1000.0;
}

P mode10(const Smoothing& s, P S, P T, P L) {
  const double v = s.speed;
  // A halted target, or one with no restart for more than 15 steps, is not extrapolated. The point
  // walks on by last_speed and lands on the target once it is within one such stride.
  if (std::fabs(v) <= 0.1 || s.delay > 15) {
    if (dist(T, S) > s.last_speed && s.last_speed >= 0.01)
      return along(S, s.last_speed, dir_to(L, T));
    return T;
  }
  // With start and target less than 10 apart the line between them says little about the heading,
  // so the received direction is used.
  double heading = dist(T, L) < 10 ? s.direction : dir_to(L, T);
  double speed_up = s.speed_up;
  if (std::fabs(angle_difference(heading, dir_to(S, T))) > 30) {
    heading = s.direction;
    speed_up = s.speed_up * 0.9;
  }
  return mix(0.99, along(S, v + speed_up, heading), 0.01, T);
}

}  // namespace

void receive_target(Smoothing& s, double x, double y, double speed, double direction,
                    const SmoothingClock& clock) {
  // Must run before x and y are overwritten, because the restart measures the target's jump from
  // this old position.
  s.last_xto = s.x;
  s.last_yto = s.y;
  s.x = x;
  s.y = y;
  s.speed = speed;
  s.direction = direction;
  smoothing_restart(s, clock);
}

void smoothing_restart(Smoothing& s, const SmoothingClock& clock) {
  const P T{s.x, s.y};
  P S{s.shown_x, s.shown_y};
  P start = S;
  const double v = s.speed;
  // Squares are compared, so 10000 means a gap of more than 100 units. The shown point then jumps,
  // and S follows it so that the gap measured below is 0.
  if ((T.x - S.x) * (T.x - S.x) + (T.y - S.y) * (T.y - S.y) > 10000) {
    s.shown_x = T.x;
    s.shown_y = T.y;
    s.shown_speed = v;
    s.shown_direction = s.direction;
    S = T;
  }
  double speed_up = 0;
  if (s.delay > 0) {
    const double cur = dist(T, S);
    const double act = dist(T, P{s.last_xto, s.last_yto});
    // With a target jump of 10, a gap of 15 and speed 4, progress is -0.5 and speed_up becomes 2.
    const double progress = (std::fabs(cur - act) > 1 && act > 1) ? 1 - cur / act : 1;
    if (progress <= 0) {
      speed_up = (std::fabs(v) <= 0.1 || cur / v > 30) ? s.speed_correction : v * -progress;
    }
    // A gap of 40 in the same case gives 12, at least twice the speed, so the catch-up is dropped
    // and the interval starts at the target. Speed 0 also ends here.
    if (std::fabs(speed_up) >= 2 * std::fabs(v)) {
      speed_up = 0;
      start = T;
    }
  }
  // The last real speed survives a halt, since mode10 covers the remaining way with it.
  if (std::fabs(v) > 0.01) s.last_speed = v;
  s.tick_start = now_ms(clock);
  s.tick_end = (static_cast<double>(clock.micros) + clock.interval_us) / 1000.0;
  s.delay = 0;
  s.last_x = start.x;
  s.last_y = start.y;
  s.speed_up = speed_up;
  s.smooth_speed = dist(T, start) / (clock.interval_us / 1000.0);
  // Needs the previous last_direction, so the assignment below has to stay after it.
  s.sharp_turn = std::fabs(s.last_direction - s.direction) > 90;
  s.last_direction = s.direction;
}

void smoothing_step(Smoothing& s, double mode, const SmoothingClock& clock) {
  const P T{s.x, s.y};
  const P S{s.shown_x, s.shown_y};
  const P L{s.last_x, s.last_y};
  const double span = s.tick_end - s.tick_start;
  const bool interval = span > 0;
  const double raw_t = interval ? (now_ms(clock) - s.tick_start) / span : 0;
  // Without a time window each mode names its own t: 2 counts as past the end, 1 as exactly at the
  // end.
  auto t_or = [&](double none) { return interval ? raw_t : none; };
  const double interval_ms = clock.interval_us / 1000.0;
  const double dir = s.direction;
  P next = S;
  if (mode == 0) {
    const double t = t_or(2);
    next = t <= 1 ? lerp(L, T, t) : T;
  } else if (mode == 1) {
    const double d = dist(T, S);
    // A gap of 20 closes by 7 in one step; gaps up to 2 or from 64 close at once.
    next = (d > 2 && d < 64) ? mix(0.35, T, 0.65, S) : T;
  } else if (mode == 2) {
    next = T;
  } else if (mode == 3) {
    const double t = std::min(t_or(1), 1.0);
    next = mix(0.35, T, 0.65, lerp(L, S, t));
  } else if (mode == 4) {
    // The interval's progress along the way from the start point to the target.
    const double t = std::min(t_or(1), 1.0);
    next = lerp(L, T, t);
  } else if (mode == 5) {
    const double t = t_or(1);
    if (t > 1 && t < 1.5) {
      next = S;
    } else if (s.sharp_turn) {
      next = mix(0.35, S, 0.65, lerp(L, T, t));
    } else if (s.smooth_speed > 0.15) {
      next = mix(0.35, T, 0.65, S);
    } else {
      next = mix(0.5, S, 0.5, lerp(L, T, t));
    }
  } else if (mode == 6) {
    const double t = t_or(2);
    // Past the interval the target is carried on by one interval's worth of its speed.
    const double e6 = s.smooth_speed * interval_ms;
    next = t <= 1 ? mix(0.2, S, 0.8, lerp(L, T, t)) : mix(0.2, S, 0.8, along(T, e6, dir));
  } else if (mode == 7) {
    const double t = t_or(2);
    const double e7 = s.smooth_speed * t * interval_ms;
    const P q = t < 1.1 ? mix(0.35, S, 0.65, lerp(along(L, e7, dir), T, 0.3 * t)) : T;
    // S enters twice: before t = 1.1 its total weight is 0.6 * 0.35 + 0.4 = 0.61.
    next = mix(0.6, q, 0.4, S);
  } else if (mode == 8) {
    const double t = std::min(t_or(1), 1.0);
    next = mix(0.5, S, 0.5, lerp(L, T, t));
  } else if (mode == 9) {
    // delay is still the count before this step, so the first step after a restart aims at the
    // target itself.
    next = std::fabs(s.speed) > 0.1
               ? mix(0.6, S, 0.4, along(T, s.delay * (s.speed + s.speed_correction), dir))
               : mix(0.6, S, 0.4, T);
  } else if (mode == 10) {
    next = mode10(s, S, T, L);
  }
  // Counts for an unknown mode too, where next is still S and the point stays put.
  ++s.delay;
  s.shown_x = next.x;
  s.shown_y = next.y;
  s.shown_speed = 0;
  s.shown_direction = dir;
}

}  // namespace cf::service
