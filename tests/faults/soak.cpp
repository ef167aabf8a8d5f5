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

// The storm is compared at every this many of each player's own steps into the match.
constexpr std::uint64_t kStormProbeSteps = 150;
// Every game publishes the run's tick as a player variable at every this many ticks. The
// service relays a player's messages to each viewer in the order they were sent, so a viewer
// who has seen a stamp sent after a piece has been sent the piece too, unless it came to see
// the player only after the piece went: how late the link delivers never matters.
constexpr std::uint64_t kStampTicks = 10;
constexpr const char* kStamp = "soak_stamp";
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

void Soak::end_stay(Driver& d) {
  Stay& s = stays_[*d.stay];
  s.left = tick_;
  findings_.longest_stay = std::max(findings_.longest_stay, s.left - s.entered);
  findings_.full_storms += d.full_storm ? 1 : 0;
  ++findings_.phases[static_cast<std::size_t>(d.phase)];
  findings_.wins += d.won ? 1 : 0;
  (d.dead ? findings_.deaths : findings_.quits) += 1;
  d.stay.reset();
}

void Soak::begin_stay(Driver& d, int player) {
  auto& client = d.road.player().game->client();
  Stay s;
  s.player = player;
  s.id = client.self.orv_self_playerid().value;
  s.session = client.sessions.orv_session_current_id();
  s.entered = tick_;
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
                             static_cast<std::uint64_t>(
                                 std::exponential_distribution<double>(1.0 / 900)(d.road.rng()));
}

void Soak::watch(Driver& d) {
  Stay& s = stays_[*d.stay];
  Engine& e = d.road.player().engine();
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
  auto& client = d.road.player().game->client();
  for (PlayerId other : client.others.order()) {
    const Value stamp = client.others.orv_other_get(other, kStamp);
    if (!stamp.is_number() || stamp.number() <= 0) continue;
    auto [it, first] = s.stamps.try_emplace(other.value);
    if (first) it->second.first = stamp.number();
    it->second.last = stamp.number();
  }
  for (KindId k : kPieceKinds) {
    for (Instance* inst : e.all(k)) {
      const auto* piece = dynamic_cast<const match::Piece*>(inst);
      const PlayerId owner = match::owner_of(*inst);
      if (piece == nullptr || inst->kind() != k || piece->ghost() || owner.value == 0) continue;
      s.pieces.try_emplace(
          PieceKey{k.value, std::lround(inst->x), std::lround(inst->y), owner.value}, tick_);
    }
  }
}

void Soak::tick() {
  ++tick_;
  for (std::size_t i = 0; i < drivers_.size(); ++i) {
    Driver& d = *drivers_[i];
    const bool restarted = d.road.step(tick_, findings_.log);
    const RoomId now = d.road.player().room();
    if (d.stay && (restarted || now != rooms::room0)) end_stay(d);
    if (!restarted && now == rooms::rm_lobby && d.road.room_ticks() == 0) {
      auto& c = d.road.player().game->client();
      d.lobby_note = "lobby master " + std::to_string(c.self.orv_master_player().value) + " me " +
                     std::to_string(c.self.orv_self_playerid().value) + " xstorm " +
                     std::to_string(d.road.player().game->profile().xstorm) + " tick " +
                     std::to_string(tick_);
    }
    if (restarted) continue;
    auto& client = d.road.player().game->client();
    if (tick_ % kStampTicks == 0 && client.login.logged_in())
      client.self.orv_self_set(kStamp, Value(static_cast<double>(tick_)));
    if (now != rooms::room0) continue;
    if (!d.stay) begin_stay(d, static_cast<int>(i));
    watch(d);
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
      // `b` must hold a piece that `a` made (seen by `a` at the end of the tick that made it)
      // once `b` has seen a stamp of that tick or later, which `a` sent after the piece, and if
      // `b` came to see `a` before the piece went: the first stamp `b` saw is the one the
      // service held then, so the piece followed the next stamp when it is a whole interval
      // and more later.
      const auto stamps = b.stamps.find(a.id);
      if (stamps == b.stamps.end()) continue;
      for (const auto& [key, tick] : a.pieces) {
        const double made = static_cast<double>(tick);
        if (std::get<3>(key) != a.id || stamps->second.first + 2 * kStampTicks > made ||
            stamps->second.last < made) {
          continue;
        }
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
  }
  SoakFindings f = findings_;
  compare(f);
  return f;
}

}  // namespace cf::test
