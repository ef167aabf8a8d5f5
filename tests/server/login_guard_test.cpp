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
  for (int i = 0; i < 200; ++i) {
    std::this_thread::sleep_for(milliseconds(50));
    if (c.login(name, "secret1", kSalt) == 0) return true;
  }
  return false;
}

class Guessing : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    settings_.wrong_password_wait = milliseconds(1000);
    start();
  }
  void register_all(const std::vector<std::string>& names) {
    auto c = from(server_->port(), "127.0.0.9");
    for (const auto& name : names)
      ASSERT_EQ(c->register_account(name, "secret1", "secret1", name + "@example.org"), 1);
  }
};

TEST_F(Guessing, AfterAFewMistypesTheAccountWaitsWhereverTheOwnerComesFrom) {
  register_all({"Victim"});
  auto owner = from(server_->port(), "127.0.0.2");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(owner->login("Victim", "mistyped", kSalt), kWrong);
  EXPECT_EQ(owner->login("Victim", "secret1", kSalt), 0) << "three mistypes are free";
  owner->send(wire::msg::kLogout, {});

  auto guesser = client();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(guesser->login("Victim", "guess" + std::to_string(i), kSalt), kWrong);
  EXPECT_TRUE(logs_in_after_a_wait(*owner, "Victim"));
}

TEST_F(Guessing, AfterManyWrongPasswordsTheAddressWaitsForEveryAccount) {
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

TEST_F(Guessing, ABurstOfGuessesFromOneAddressHoldsAShareOfTheHashing) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i)
    names.push_back("Target" + std::to_string(i));
  register_all(names);
  std::vector<std::unique_ptr<TestClient>> guessers;
  for (std::size_t i = 0; i < names.size(); ++i)
    guessers.push_back(client());
  for (std::size_t i = 0; i < names.size(); ++i)
    guessers[i]->send_login(names[i], "guess", kSalt);
  // Hashed one after another, the guesses would be answered a hash apart; those beyond the
  // share are answered unchecked, all at once, with the first.
  std::vector<bool> answered(guessers.size(), false);
  const auto look = [&] {
    for (std::size_t i = 0; i < guessers.size(); ++i) {
      if (answered[i]) continue;
      if (const auto reply = guessers[i]->wait_for(wire::msg::kLoginReply, milliseconds(1))) {
        EXPECT_EQ(reply->payload[1], kWrong);
        answered[i] = true;
      }
    }
    return std::count(answered.begin(), answered.end(), true);
  };
  const auto until = std::chrono::steady_clock::now() + TestClient::kArrives;
  while (look() == 0 && std::chrono::steady_clock::now() < until) {
  }
  EXPECT_GE(look(), 5);
  while (look() < static_cast<long>(guessers.size()) && std::chrono::steady_clock::now() < until) {
  }
  EXPECT_EQ(look(), static_cast<long>(guessers.size()));
}

}  // namespace
}  // namespace cf::server::test
