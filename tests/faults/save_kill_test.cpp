// A game process killed while it writes its saves leaves each file as it was before that write
// or as the write made it, whole: a child writes every save in a loop, each pass with the next
// number in every key, and is killed with SIGKILL at a random moment, again and again.
// fork and kill -9 are POSIX.
#ifndef _WIN32
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "game/frontend/saves.h"
#include "platform/blocking_socket.h"
#include "platform/ini.h"

namespace cf::test {
namespace {

// One pass of every writer the game has, all with the number n: the owned skins, the balance
// from the shop and from the match, and the remembered account with its sealed password.
void write_saves(front::SaveFiles& saves, int n) {
  front::Progress progress;
  progress.own.fill(n);
  progress.owns.fill(n);
  Profile profile;
  saves.save_owned(progress, profile);
  profile.orbshop = n;
  saves.save_balance(profile);
  profile.orbshop = n - 1;
  save_balance(profile, saves.config_ini(), 1);
  saves.write_account("acct" + std::to_string(n), "pw" + std::to_string(n));
}

// The number every key of the file agrees on; nothing when the file is missing, unreadable or
// holds keys of different passes.
std::optional<int> pass_of_cubes(const std::filesystem::path& file) {
  const IniFile ini(file);
  if (!ini.readable()) return std::nullopt;
  std::optional<int> n;
  for (const auto& [section, count] : {std::pair{"cubes", 40}, std::pair{"paras", 30}}) {
    for (int i = 1; i <= count; ++i) {
      const double v = ini.read_real(section, std::to_string(i), -1);
      if (v < 0 || (n && *n != static_cast<int>(v))) return std::nullopt;
      n = static_cast<int>(v);
    }
  }
  return n;
}

TEST(SaveKill, EverySaveIsTheOldOrTheNewOneWhole) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("cf-savekill-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  // The kills fall anywhere within the first three passes of each child, however slow the
  // disk's syncs are.
  const auto started = std::chrono::steady_clock::now();
  {
    front::SaveFiles saves(dir, false);
    write_saves(saves, 1);
  }
  const auto pass = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  std::mt19937_64 rng(1229);
  // The pass each file held after the last kill.
  int last = 1, last_balance = 1, last_account = 1;
  int advanced = 0;
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      front::SaveFiles saves(dir, false);
      for (int n = last + 1; n < last + 100000; ++n)
        write_saves(saves, n);
      _exit(0);
    }
    // The kill comes while the child writes: once it has stored a pass of its own (a loaded
    // machine may start it late), at a random point of the passes after.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pass_of_cubes(dir / "cubes.ini").value_or(last) <= last &&
           std::chrono::steady_clock::now() < patience) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(rng() % static_cast<std::uint64_t>(3 * pass.count() + 1000)));
    kill(child, SIGKILL);
    blocking::retry_system_call([&] { return waitpid(child, nullptr, 0); });

    const auto cubes = pass_of_cubes(dir / "cubes.ini");
    ASSERT_TRUE(cubes.has_value()) << "cubes.ini is missing or torn after kill " << round;
    const IniFile config(dir / "config.ini");
    const double balance = config.read_real("1", "1", -1);
    ASSERT_TRUE(config.readable() && balance >= last_balance) << "config.ini after kill " << round;
    front::SaveFiles saves(dir, false);
    const auto account = saves.read_account();
    ASSERT_TRUE(account.has_value()) << "account.ini after kill " << round;
    const int n = std::stoi(account->name.substr(4));
    EXPECT_EQ(account->password, "pw" + std::to_string(n)) << "after kill " << round;
    // Each file holds a pass no older than the one it held before, and a file written later
    // in a pass never holds a newer pass than one written earlier.
    EXPECT_GE(*cubes, last);
    EXPECT_GE(n, last_account);
    EXPECT_GE(*cubes, balance);
    EXPECT_GE(balance, n);
    advanced += *cubes > last ? 1 : 0;
    last = *cubes;
    last_balance = static_cast<int>(balance);
    last_account = n;
  }
  // The kills came while writing was going on.
  EXPECT_GT(advanced, 3);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cf::test
#endif
