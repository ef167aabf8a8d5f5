// Guessing passwords: a few mistypes are free, then the account and the address wait, told as a
// wrong password; and a burst of guesses holds only a share of the hashing.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "server_fixture.h"
#include "service/wire/message_ids.h"

namespace cf::server::test {
namespace {

using std::chrono::milliseconds;
constexpr int kWrong = 3;

std::unique_ptr<TestClient> from(std::uint16_t port, const std::string& address) {
  return std::make_unique<TestClient>(port, TestClient::Opening{address, std::nullopt});
}

// Logs in once the wait is over; false when the first try already went through.
bool logs_in_after_a_wait(TestClient& c, const std::string& name) {
  if (c.login(name, "secret1", kSalt) != kWrong) return false;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(milliseconds(50));
    if (c.login(name, "secret1", kSalt) == 0) return true;
  }
  return false;
}

class Guessing : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    settings_.wrong_password_wait = first_wait_;
    start();
  }
  void register_all(const std::vector<std::string>& names) {
    auto c = from(server_->port(), "127.0.0.9");
    for (const auto& name : names)
      ASSERT_EQ(c->register_account(name, "secret1", "secret1", name + "@example.org"), 1);
  }

  milliseconds first_wait_{1000};
};

// Every wait lasts a minute, longer than any of these tests.
class GuessingForLong : public Guessing {
 protected:
  GuessingForLong() { first_wait_ = std::chrono::minutes(1); }
};

// The first wait outlasts the password checks that a test makes meanwhile on a loaded machine.
class GuessingForAWhile : public Guessing {
 protected:
  GuessingForAWhile() { first_wait_ = std::chrono::seconds(5); }
};

TEST_F(Guessing, AfterAFewMistypesTheAccountWaits) {
  register_all({"Victim"});
  auto owner = from(server_->port(), "127.0.0.2");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(owner->login("Victim", "mistyped", kSalt), kWrong);
  EXPECT_EQ(owner->login("Victim", "secret1", kSalt), 0) << "three mistypes are free";
  owner->send(wire::msg::kLogout, {});
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(owner->login("Victim", "mistyped", kSalt), kWrong);
  EXPECT_TRUE(logs_in_after_a_wait(*owner, "Victim"));
}

TEST_F(GuessingForLong, AGuesserWaitsWhileTheOwnerLogsInFromElsewhere) {
  register_all({"Victim"});
  auto guesser = client();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(guesser->login("Victim", "guess" + std::to_string(i), kSalt), kWrong);
  EXPECT_EQ(guesser->login("Victim", "secret1", kSalt), kWrong)
      << "the guesser waits, its password unchecked";
  auto owner = from(server_->port(), "127.0.0.2");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(owner->login("Victim", "mistyped", kSalt), kWrong);
  EXPECT_EQ(owner->login("Victim", "secret1", kSalt), 0)
      << "the owner's own mistypes are free beside the guesser's";
  owner->send(wire::msg::kLogout, {});
  ASSERT_GT(owner->has_account("Victim"), 0) << "answered after the logout";
  EXPECT_EQ(guesser->login("Victim", "secret1", kSalt), kWrong)
      << "the owner's login does not end the guesser's wait";
}

TEST_F(Guessing, ALoginThatComesWhileItsAccountIsCheckedFromElsewhereWaitsItsTurn) {
  register_all({"Victim"});
  auto guesser = client();
  auto owner = from(server_->port(), "127.0.0.2");
  guesser->send_login("Victim", "guess", kSalt);
  ASSERT_GT(guesser->has_account("Victim"), 0) << "answered once the guess is taken";
  EXPECT_EQ(owner->login("Victim", "secret1", kSalt), 0);
  guesser->rewind();
  const auto guess = guesser->wait_for(wire::msg::kLoginReply);
  ASSERT_TRUE(guess);
  EXPECT_EQ(guess->payload[1], kWrong);
}

TEST_F(GuessingForLong, PastTheAddressesItTellsApartTheAccountsWaitHoldsEveryone) {
  register_all({"Victim"});
  std::vector<std::unique_ptr<TestClient>> guessers;
  for (int i = 1; i <= 16; ++i) {
    guessers.push_back(from(server_->port(), "127.0.1." + std::to_string(i)));
    EXPECT_EQ(guessers.back()->login("Victim", "guess", kSalt), kWrong);
  }
  EXPECT_EQ(from(server_->port(), "127.0.1.17")->login("Victim", "secret1", kSalt), kWrong)
      << "an address past the sixteenth waits with the account";
  EXPECT_EQ(guessers.back()->login("Victim", "secret1", kSalt), 0)
      << "one mistype of its own is free";
}

TEST_F(GuessingForAWhile, AfterManyWrongPasswordsTheAddressWaitsForEveryAccount) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i)
    names.push_back("Player" + std::to_string(i));
  register_all(names);
  auto guesser = client();
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(guesser->login(names[static_cast<std::size_t>(i)], "guess", kSalt), kWrong);
  EXPECT_EQ(from(server_->port(), "127.0.0.2")->login(names[10], "secret1", kSalt), 0)
      << "another address does not wait";
  EXPECT_TRUE(logs_in_after_a_wait(*client(), names[11]));
}

// Each player's login, sent at once from one address, each on a connection of its own;
// answers the login replies' codes in the players' order.
std::vector<int> log_in_together(std::vector<std::unique_ptr<TestClient>>& players,
                                 const std::vector<std::string>& names,
                                 const std::string& password) {
  for (std::size_t i = 0; i < names.size(); ++i)
    players[i]->send_login(names[i], password, kSalt);
  std::vector<int> codes;
  for (auto& p : players) {
    const auto reply = p->wait_for(wire::msg::kLoginReply, TestClient::kArrives);
    codes.push_back(reply ? (reply->payload[0] == 1 ? 0 : reply->payload[1]) : -1);
  }
  return codes;
}

// How many of the guesses from `first` on are not answered yet; then waits for every one of
// them to be told a wrong password.
std::size_t unanswered_then_wrong(std::vector<std::unique_ptr<TestClient>>& guessers,
                                  std::size_t first) {
  std::vector<std::optional<Received>> replies(guessers.size());
  for (std::size_t i = first; i < guessers.size(); ++i)
    replies[i] = guessers[i]->wait_for(wire::msg::kLoginReply, milliseconds(1));
  const auto unanswered = static_cast<std::size_t>(std::count(
      replies.begin() + static_cast<std::ptrdiff_t>(first), replies.end(), std::nullopt));
  for (std::size_t i = first; i < guessers.size(); ++i) {
    if (!replies[i]) replies[i] = guessers[i]->wait_for(wire::msg::kLoginReply);
    EXPECT_TRUE(replies[i]) << "every guess is answered";
    if (replies[i]) {
      EXPECT_EQ(replies[i]->payload[1], kWrong);
    }
  }
  return unanswered;
}

TEST_F(Guessing, PlayersBehindOneRouterWhoPressLoginTogetherAllGetIn) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i)
    names.push_back("Friend" + std::to_string(i));
  register_all(names);
  std::vector<std::unique_ptr<TestClient>> players;
  for (std::size_t i = 0; i < names.size(); ++i)
    players.push_back(client());
  EXPECT_EQ(log_in_together(players, names, "secret1"), std::vector<int>(names.size(), 0))
      << "logins beyond the address's share of the hashing wait their turn";
}

TEST_F(Guessing, ABurstOfGuessesFromOneAddressHoldsAShareOfTheHashing) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i)
    names.push_back("Target" + std::to_string(i));
  register_all({"Owner"});
  register_all(names);
  std::vector<std::unique_ptr<TestClient>> guessers;
  for (std::size_t i = 0; i < names.size(); ++i)
    guessers.push_back(client());
  for (std::size_t i = 0; i < names.size(); ++i)
    guessers[i]->send_login(names[i], "guess", kSalt);
  ASSERT_TRUE(guessers[0]->wait_for(wire::msg::kLoginReply, TestClient::kArrives));
  // Hashed in the order sent, the owner's login would wait for every guess; with the guesses
  // held to their share, it is checked after the few already under way.
  auto owner = from(server_->port(), "127.0.0.2");
  EXPECT_EQ(owner->login("Owner", "secret1", kSalt), 0);
  EXPECT_GE(unanswered_then_wrong(guessers, 1), 4u) << "the owner came before most of the guesses";
}

// The hashing worker takes its checks in turn by address, and an account in use is not checked.
using Hashing = Guessing;

// Guesses from each of the addresses, one account each; answers the guessers once the first
// guess is answered (the rest then wait for the worker).
std::vector<std::unique_ptr<TestClient>> guess_from(std::uint16_t port,
                                                    const std::vector<std::string>& addresses,
                                                    const std::vector<std::string>& names) {
  std::vector<std::unique_ptr<TestClient>> guessers;
  for (std::size_t i = 0; i < names.size(); ++i)
    guessers.push_back(from(port, addresses[i % addresses.size()]));
  for (std::size_t i = 0; i < names.size(); ++i)
    guessers[i]->send_login(names[i], "guess", kSalt);
  EXPECT_TRUE(guessers[0]->wait_for(wire::msg::kLoginReply));
  return guessers;
}

std::vector<std::string> numbered(const std::string& stem, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i)
    names.push_back(stem + std::to_string(i));
  return names;
}

TEST_F(Hashing, ALoginFromAQuietAddressIsCheckedBeforeTheChecksOfBusyOnes) {
  const auto names = numbered("Busy", 16);
  register_all(names);
  register_all({"Owner"});
  auto guessers =
      guess_from(server_->port(), {"127.0.2.1", "127.0.2.2", "127.0.2.3", "127.0.2.4"}, names);
  // Each busy address has its four checks under way: taken in the order sent, the owner's
  // would wait for them all.
  EXPECT_EQ(from(server_->port(), "127.0.0.2")->login("Owner", "secret1", kSalt), 0);
  EXPECT_GE(unanswered_then_wrong(guessers, 1), 8u) << "the owner came before most of them";
}

}  // namespace
}  // namespace cf::server::test
