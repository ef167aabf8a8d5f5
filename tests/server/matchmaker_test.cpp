// The match rules under shuffled orders of login, lobby entry and departure. Each player is
// modelled as his game would be: his lobby reads the master and the master's "xstorm" once, at
// its creation, from what he has been told so far.
#include "server/matchmaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace cf::server {
namespace {

constexpr double kLobby = 7;
constexpr double kMenu = 5;
constexpr double kMatchRoom = 9;

struct Game {
  bool logged_in = false;
  std::set<PlayerId> visible;
  std::optional<PlayerId> master;
  std::map<PlayerId, double> xstorm_of;  // "xstorm" of the others, as received
  std::optional<double> published_xstorm;
  double xstorm = 0;  // the game's global, fixed at lobby creation
  double room = -1;
  std::optional<std::pair<int, int>> range;
  bool began = false;
};

class World {
 public:
  World(MatchRules rules, unsigned seed) : mm_(rules), rng_(seed) {}

  void apply() {
    began_.clear();
    for (const MatchEffect& effect : mm_.take_effects()) {
      std::visit([this](const auto& e) { on(e); }, effect);
    }
  }

  void login(PlayerId p) {
    games_[p] = Game{};
    games_[p].logged_in = true;
    mm_.login(p);
    apply();
  }
  void logout(PlayerId p) {
    games_[p] = Game{};
    mm_.logout(p);
    apply();
  }
  void enter_lobby(PlayerId p) {
    Game& g = games_[p];
    if (g.master == p) {
      static constexpr double kStarts[] = {0, -5000, -10000};
      g.xstorm = kStarts[std::uniform_int_distribution<int>(0, 2)(rng_)];
      // The game sends a variable only when it changed.
      if (g.published_xstorm != g.xstorm) {
        g.published_xstorm = g.xstorm;
        mm_.set_xstorm(p, g.xstorm);
        apply();
      }
    } else {
      g.xstorm = g.master && g.xstorm_of.count(*g.master) ? g.xstorm_of[*g.master] : 0;
    }
    set_room(p, kLobby);
  }
  void set_room(PlayerId p, double room) {
    games_[p].room = room;
    mm_.set_room(p, room);
    apply();
  }
  void tick() {
    mm_.tick();
    apply();
  }

  std::map<PlayerId, Game>& games() { return games_; }
  Matchmaker& mm() { return mm_; }
  const std::vector<PlayerId>& began() const { return began_; }

 private:
  void on(const ShowPlayer& e) {
    games_[e.viewer].visible.insert(e.subject);
    if (relayed_.count(e.subject)) games_[e.viewer].xstorm_of[e.subject] = relayed_[e.subject];
  }
  void on(const HidePlayer& e) {
    games_[e.viewer].visible.erase(e.subject);
    games_[e.viewer].xstorm_of.erase(e.subject);
  }
  void on(const TellMaster& e) { games_[e.viewer].master = e.master; }
  void on(const TellVsTime&) {}
  void on(const TellVsBegin& e) {
    games_[e.viewer].began = true;
    began_.push_back(e.viewer);
  }
  void on(const TellSyncRange& e) { games_[e.viewer].range = {e.start, e.max}; }
  void on(const TellSession&) {}
  void on(const SetXstorm& e) {
    // The service relays the variable to the subject's viewers as they stand; each of them must
    // have been shown the subject already, or his game meets a variable of an unknown player.
    for (PlayerId viewer : mm_.viewers(e.subject))
      EXPECT_TRUE(games_[viewer].visible.count(e.subject))
          << "player " << viewer.value << " gets the \"xstorm\" of player " << e.subject.value
          << " before his presence";
    relayed_[e.subject] = e.value;
    for (auto& [id, g] : games_) {
      if (g.visible.count(e.subject)) g.xstorm_of[e.subject] = e.value;
    }
  }

  Matchmaker mm_;
  std::mt19937 rng_;
  std::map<PlayerId, Game> games_;
  std::map<PlayerId, double> relayed_;
  std::vector<PlayerId> began_;
};

// The rules that must hold for the players who just began a match.
void check_match(World& w, const std::vector<PlayerId>& began, int max_players) {
  std::map<SessionId, std::vector<PlayerId>> by_session;
  for (PlayerId p : began)
    by_session[w.mm().session_of(p)].push_back(p);
  for (const auto& [session, members] : by_session) {
    ASSERT_NE(session, kMainSession);
    ASSERT_EQ(w.mm().session_members(session).size(), members.size());
    ASSERT_LE(static_cast<int>(members.size()), max_players);
    const std::set<PlayerId> all(members.begin(), members.end());
    const PlayerId master = *w.games()[members.front()].master;
    EXPECT_TRUE(all.count(master)) << "the master is one of the match";
    const double xstorm = w.games()[master].xstorm;
    std::set<int> starts;
    for (PlayerId p : members) {
      Game& g = w.games()[p];
      std::set<PlayerId> others = all;
      others.erase(p);
      EXPECT_EQ(g.visible, others) << "player " << p.value << " sees exactly his match";
      EXPECT_EQ(g.master, master);
      EXPECT_EQ(g.xstorm, xstorm) << "player " << p.value;
      ASSERT_TRUE(g.range);
      EXPECT_TRUE(starts.insert(g.range->first).second) << "sync ranges overlap";
    }
  }
}

TEST(Matchmaker, ShuffledArrivalsAndDeparturesKeepEveryMatchSound) {
  int matches = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    std::mt19937 rng(seed);
    const MatchRules rules{kLobby, 1 + static_cast<int>(seed % 3), 2 + static_cast<int>(seed % 5),
                           static_cast<int>(seed % 3)};
    World w(rules, seed);
    const int players = 3 + static_cast<int>(seed % 7);
    for (int step = 0; step < 250; ++step) {
      const PlayerId p(1 + std::uniform_int_distribution<int>(0, players - 1)(rng));
      Game& g = w.games()[p];
      switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0:
          if (!g.logged_in) w.login(p);
          break;
        case 1:
          if (g.logged_in && !g.began && g.room != kLobby) w.enter_lobby(p);
          break;
        case 2:
          if (g.logged_in && !g.began && g.room == kLobby) w.set_room(p, kMenu);
          break;
        case 3:
          if (g.logged_in) w.logout(p);
          break;
        case 4:
          if (g.began && g.room != kMatchRoom) w.set_room(p, kMatchRoom);
          break;
        default:
          w.tick();
      }
      if (!w.began().empty()) {
        ++matches;
        check_match(w, w.began(), rules.max_players);
      }
      // Nobody in a match sees anyone outside it, and nobody outside sees into it.
      for (auto& [id, game] : w.games()) {
        if (!game.logged_in) continue;
        for (PlayerId other : game.visible) {
          EXPECT_EQ(w.mm().session_of(id), w.mm().session_of(other));
        }
      }
      if (HasFailure()) FAIL() << "seed " << seed << " step " << step;
    }
  }
  EXPECT_GT(matches, 200);
}

TEST(Matchmaker, CountsDownOnlyWhileEnoughPlayersWait) {
  World w(MatchRules{kLobby, 2, 64, 3}, 1);
  std::vector<int> times;
  w.login(PlayerId(1));
  w.login(PlayerId(2));
  w.enter_lobby(PlayerId(1));
  for (const auto& e : w.mm().take_effects())
    (void)e;
  EXPECT_EQ(w.games()[PlayerId(2)].master, PlayerId(1)) << "the first to enter is master for all";
  w.enter_lobby(PlayerId(2));
  w.tick();
  w.tick();
  EXPECT_TRUE(w.began().empty());
  w.set_room(PlayerId(2), kMenu);  // one leaves: the countdown stops
  w.tick();
  w.tick();
  w.tick();
  EXPECT_TRUE(w.began().empty());
  w.enter_lobby(PlayerId(2));
  w.tick();
  w.tick();
  EXPECT_TRUE(w.began().empty());
  w.tick();
  EXPECT_EQ(w.began().size(), 2u);
}

TEST(Matchmaker, MenuPlayersSeeTheLobbyButNotEachOther) {
  World w(MatchRules{kLobby, 3, 64, 10}, 2);
  for (int i = 1; i <= 3; ++i)
    w.login(PlayerId(i));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(w.games()[PlayerId(i)].visible.empty());
    EXPECT_EQ(w.games()[PlayerId(i)].master, PlayerId(i)) << "an empty lobby: each is master";
  }
  w.enter_lobby(PlayerId(2));
  EXPECT_EQ(w.games()[PlayerId(1)].visible, std::set<PlayerId>{PlayerId(2)});
  EXPECT_TRUE(w.games()[PlayerId(2)].visible.empty());
  EXPECT_EQ(w.games()[PlayerId(3)].master, PlayerId(2));
  // The master leaves: the next to have entered takes over, with the same "xstorm".
  w.enter_lobby(PlayerId(3));
  const double xstorm = w.games()[PlayerId(2)].xstorm;
  w.logout(PlayerId(2));
  EXPECT_EQ(w.games()[PlayerId(1)].master, PlayerId(3));
  w.enter_lobby(PlayerId(1));
  EXPECT_EQ(w.games()[PlayerId(1)].xstorm, xstorm);
}

}  // namespace
}  // namespace cf::server
