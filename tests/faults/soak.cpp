#include "soak.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>

#include "game/common/kinds.h"
#include "game/match/context.h"
#include "game/match/cube/cube.h"
#include "game/match/world/piece.h"
#include "game/match/world/storm.h"

namespace cf::test {
namespace {

using Clock = std::chrono::steady_clock;
// The storm is compared at every this many of each player's own steps into the match.
constexpr std::uint64_t kStormProbeSteps = 150;
// A piece must reach every player who stayed in the match this long around its making, in
// ticks and in time. A run paced by a slow link is bound by the ticks; the time is for a run
// that outruns the clock, where it leaves the service room for its relay.
constexpr std::uint64_t kPieceTicksBefore = 60, kPieceTicksAfter = 300;
constexpr auto kPieceTimeBefore = std::chrono::milliseconds(100),
               kPieceTimeAfter = std::chrono::milliseconds(300);
constexpr std::array kPieceKinds{kinds::floor, kinds::spike, kinds::orb};

}  // namespace

int soak_seconds(int fallback) {
  const char* v = std::getenv("CF_SOAK_SECONDS");
  return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

std::uint64_t soak_seed() {
  const char* v = std::getenv("CF_SOAK_SEED");
  return v != nullptr ? std::strtoull(v, nullptr, 10) : 20261229;
}

struct Soak::Driver {
  Driver(const std::string& name, const std::filesystem::path& saves, std::uint16_t port,
         std::uint64_t seed)
      : road(name, saves, port, seed) {}
  RoadDriver road;
  std::optional<std::size_t> stay;
  bool dead = false, won = false, full_storm = false;
  int phase = 0;  // the storm's furthest phase in this stay
  std::string lobby_note;
};

Soak::Soak(std::filesystem::path root, std::uint16_t port, int games, std::uint64_t seed)
    : root_(std::move(root)) {
  std::mt19937_64 seeds(seed);
  for (int i = 0; i < games; ++i) {
    const std::string name = "soak" + std::to_string(i);
    drivers_.push_back(std::make_unique<Driver>(name, root_ / name, port, seeds()));
  }
}

Soak::~Soak() = default;

void Soak::tick() {
  ++tick_;
  for (std::size_t i = 0; i < drivers_.size(); ++i) {
    Driver& d = *drivers_[i];
    const bool restarted = d.road.step(tick_, findings_.log);
    const RoomId now = d.road.player().room();
    if (d.stay && (restarted || now != rooms::room0)) {
      Stay& s = stays_[*d.stay];
      s.left = tick_;
      s.left_at = Clock::now();
      findings_.longest_stay = std::max(findings_.longest_stay, s.left - s.entered);
      findings_.full_storms += d.full_storm ? 1 : 0;
      ++findings_.phases[static_cast<std::size_t>(d.phase)];
      findings_.wins += d.won ? 1 : 0;
      (d.dead ? findings_.deaths : findings_.quits) += 1;
      d.stay.reset();
    }
    if (!restarted && now == rooms::rm_lobby && d.road.room_ticks() == 0) {
      auto& c = d.road.player().game->client();
      d.lobby_note = "lobby master " + std::to_string(c.self.orv_master_player().value) + " me " +
                     std::to_string(c.self.orv_self_playerid().value) + " xstorm " +
                     std::to_string(d.road.player().game->profile().xstorm) + " tick " +
                     std::to_string(tick_);
    }
    if (restarted || now != rooms::room0) continue;
    Engine& e = d.road.player().engine();
    if (!d.stay) {
      Stay s;
      s.player = static_cast<int>(i);
      s.session = d.road.player().game->client().sessions.orv_session_current_id();
      s.entered = tick_;
      s.entered_at = Clock::now();
      s.xstorm = d.road.player().game->profile().xstorm;
      s.note = d.lobby_note;
      d.stay = stays_.size();
      stays_.push_back(std::move(s));
      ++findings_.lives;
      d.dead = d.won = d.full_storm = false;
      d.phase = 0;
      // Half the lives stay for the whole storm; the others quit after a while.
      d.road.quit_at = d.road.chance(0.5)
                           ? RoadDriver::kNever
                           : tick_ + 150 +
                                 static_cast<std::uint64_t>(std::exponential_distribution<double>(
                                     1.0 / 900)(d.road.rng()));
    }
    Stay& s = stays_[*d.stay];
    if (const auto* cube = dynamic_cast<const match::Cube*>(e.first(kinds::cube))) {
      d.dead = d.dead || cube->st.die;
      // A winner who meant to stay plays on alone until the storm has closed.
      if (cube->st.left == 1 && cube->st.dowin == 0 && !d.won) {
        d.won = true;
        if (d.road.quit_at != RoadDriver::kNever)
          d.road.quit_at = std::min(d.road.quit_at, tick_ + 60 + d.road.rng()() % 150);
      }
    }
    if (const auto* storm = dynamic_cast<const match::StormLeft*>(e.first(kinds::storml))) {
      d.phase = std::clamp(storm->fase, d.phase, 6);
      if (const std::uint64_t step = d.road.room_ticks(); step > 0 && step % kStormProbeSteps == 0)
        s.storm.try_emplace(step, std::lround(storm->x), storm->fase);
      // The storm has closed: the survivors leave a little later.
      if (storm->fase == 6 && !d.full_storm) {
        d.full_storm = true;
        d.road.quit_at = std::min(d.road.quit_at, tick_ + 300);
      }
    }
    for (KindId k : kPieceKinds) {
      for (Instance* inst : e.all(k)) {
        const auto* piece = dynamic_cast<const match::Piece*>(inst);
        const PlayerId owner = match::owner_of(*inst);
        if (piece == nullptr || inst->kind() != k || piece->ghost() || owner.value == 0) continue;
        s.pieces.try_emplace(
            PieceKey{k.value, std::lround(inst->x), std::lround(inst->y), owner.value},
            Stay::Seen{tick_, Clock::now()});
      }
    }
  }
}

void Soak::compare(SoakFindings& f) const {
  for (const Stay& a : stays_) {
    for (const Stay& b : stays_) {
      if (&a == &b || a.session != b.session || a.player == b.player) continue;
      const std::string match = "match " + std::to_string(a.session) + ": ";
      if (a.xstorm != b.xstorm) {
        f.disagreements.push_back(match + "the storm starts at " + std::to_string(a.xstorm) +
                                  " and at " + std::to_string(b.xstorm) + " | " + a.note + " | " +
                                  b.note);
      }
      for (const auto& [step, wall] : a.storm) {
        const auto other = b.storm.find(step);
        if (other == b.storm.end()) continue;
        ++f.storms_compared;
        if (wall != other->second)
          f.disagreements.push_back(
              match + std::to_string(step) + " steps in, the storm's wall stands at " +
              std::to_string(wall.first) + " and at " + std::to_string(other->second.first));
      }
      for (const auto& [key, seen] : a.pieces) {
        const bool b_was_there =
            b.entered + kPieceTicksBefore <= seen.tick && seen.tick + kPieceTicksAfter <= b.left &&
            b.entered_at + kPieceTimeBefore <= seen.at && seen.at + kPieceTimeAfter <= b.left_at;
        if (!b_was_there) continue;
        ++f.pieces_compared;
        if (!b.pieces.count(key)) {
          f.disagreements.push_back(match + "a piece of kind " + std::to_string(std::get<0>(key)) +
                                    " at " + std::to_string(std::get<1>(key)) + "," +
                                    std::to_string(std::get<2>(key)) + " reached soak" +
                                    std::to_string(a.player) + " but not soak" +
                                    std::to_string(b.player));
        }
      }
    }
  }
}

SoakFindings Soak::finish() {
  for (auto& d : drivers_) {
    if (!d->stay) continue;
    stays_[*d->stay].left = tick_;
    stays_[*d->stay].left_at = Clock::now();
  }
  SoakFindings f = findings_;
  compare(f);
  return f;
}

}  // namespace cf::test
