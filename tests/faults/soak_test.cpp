// Eight games on seeded random input through one service, straight and through a slow link
// that cuts the stream at random. CF_SOAK_SECONDS sets the game time of a run and CF_SOAK_SEED
// its seed; the default is a short run.
#include <gtest/gtest.h>

#ifdef __linux__
#include <unistd.h>
#endif

#include <fstream>
#include <iostream>
#include <thread>

#include "delay_proxy.h"
#include "soak.h"

namespace cf::test {
namespace {

// The resident memory of the test process in MiB, for the record of a long run; 0 where
// unknown.
double resident_mib() {
#ifdef __linux__
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
#else
  return 0;
#endif
}

class SoakRun : public ::testing::Test {
 protected:
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("cf-soak-" + std::to_string(std::random_device{}()));
  std::unique_ptr<server::Server> server;

  // The countdown runs in real time, which the games outrun: three players make a match at once.
  void SetUp() override { server = Games::start_service(root / "service", 3); }
  void TearDown() override {
    server->stop();
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Plays `seconds` of game time; with `paced`, no faster than real time, as a slow link
  // needs.
  void play(std::uint16_t port, int seconds, bool paced) {
    const std::uint64_t seed = soak_seed();
    SoakFindings f;
    {
      Soak soak(root, port, 8, seed);
      const auto start = std::chrono::steady_clock::now();
      const std::uint64_t ticks = static_cast<std::uint64_t>(seconds) * 30;
      // Memory once the games have met, and at every further ten minutes of game time.
      std::string memory;
      while (soak.ticks() < ticks) {
        soak.tick();
        if (soak.ticks() % 18000 == 1800)
          memory += " " + std::to_string(static_cast<int>(resident_mib())) + " MiB";
        if (paced)
          std::this_thread::sleep_until(start +
                                        std::chrono::milliseconds(soak.ticks() * 1000 / 30));
      }
      f = soak.finish();
      std::cout << "resident memory:" << memory << "\n";
    }
    std::cout << "seed " << seed << ", " << seconds << " s of game time: " << f.lives
              << " lives in matches, " << f.deaths << " deaths, " << f.quits << " quits, " << f.wins
              << " wins, " << f.full_storms << " whole storms; " << f.storms_compared
              << " storm and " << f.pieces_compared << " piece comparisons; the longest stay "
              << f.longest_stay / 30 << " s; stays by the storm's furthest phase:";
    for (int n : f.phases)
      std::cout << " " << n;
    std::cout << "\n";
    for (const std::string& m : f.log.messages)
      std::cout << "  " << m << "\n";
    for (const std::string& fault : f.log.faults)
      ADD_FAILURE() << fault;
    for (const std::string& d : f.disagreements)
      ADD_FAILURE() << d;
    // The run proves something only once its games met in matches, and its players' storms and
    // pieces were compared.
    EXPECT_GE(f.lives, 2);
    EXPECT_GT(f.storms_compared, 0);
    EXPECT_GT(f.pieces_compared, 0);
  }
};

TEST_F(SoakRun, EightGamesPlayThroughOneService) {
  play(server->port(), soak_seconds(30), false);
}

TEST_F(SoakRun, EightGamesPlayThroughASlowLinkThatCutsTheStream) {
  DelayProxy proxy(server->port(), std::chrono::milliseconds(150), soak_seed());
  play(proxy.port(), soak_seconds(30), true);
}

}  // namespace
}  // namespace cf::test
