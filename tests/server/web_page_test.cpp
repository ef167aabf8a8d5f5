// The registration page: the same rules and texts as the game's registration, what it echoes
// escaped, and only passwords that the game's login form can type.
#include <httplib.h>

#include <array>
#include <asio.hpp>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/blocking_socket.h"

#include "server/web_front.h"
#include "server/web_page.h"
#include "server_fixture.h"

namespace cf::server::test {
namespace {

struct WebFixture : ServerFixture {
  void SetUp() override {
    ServerFixture::SetUp();
    settings_.web_enabled = true;
    settings_.web_port = 0;
    start();
  }
  std::string post(const std::string& name, const std::string& password, const std::string& again,
                   const std::string& mail) {
    httplib::Client http("127.0.0.1", server_->web_port());
    const httplib::Params form{
        {"name", name}, {"password", password}, {"again", again}, {"mail", mail}};
    const auto res = http.Post("/en/register/", form);
    return res ? res->body : "";
  }
};

TEST_F(WebFixture, RegistersWithTheGamesRulesAndTexts) {
  httplib::Client http("127.0.0.1", server_->web_port());
  const auto page = http.Get("/en/register/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<form method=\"post\""), std::string::npos);

  EXPECT_NE(
      post("WebUser", "pass#word", "pass#word", "w@example.org").find("Registration succesful"),
      std::string::npos);
  EXPECT_NE(post("webuser", "secret1", "secret1", "x@example.org")
                .find("Username has already been taken"),
            std::string::npos);
  EXPECT_NE(post("Other", "secret1", "secret2", "o@example.org")
                .find("The passwords aren&#39;t the same"),
            std::string::npos);
  // The game's form sends the password as typed, "#" included.
  auto c = client();
  EXPECT_EQ(c->login("WebUser", "pass#word", kSalt), 0);
}

TEST_F(WebFixture, EscapesWhatItEchoesAndRefusesWhatTheGameCannotType) {
  const std::string body = post("<script>x</script>", "secret1", "secret1", "\"><b>@x.y");
  EXPECT_EQ(body.find("<script>"), std::string::npos);
  EXPECT_NE(body.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(body.find("&quot;&gt;&lt;b&gt;"), std::string::npos);
  EXPECT_NE(body.find("Username contains invalid characters"), std::string::npos);
  for (const std::string password : {"two  spaces",
                                     "caf\xC3\xA9"
                                     "abc",
                                     "twenty-one-characters"}) {
    EXPECT_NE(post("Typist", password, password, "t@example.org").find("at most 20 characters"),
              std::string::npos)
        << password;
  }
  auto c = client();
  EXPECT_EQ(c->has_account("Typist"), 0);
}

// A connection to the page that sends what it is given and reads what comes back.
class RawHttp {
 public:
  explicit RawHttp(std::uint16_t port) {
    blocking::connect(socket_, {asio::ip::make_address("127.0.0.1"), port});
  }
  // False once the connection is gone: a byte sent to a closed one is answered with a reset.
  bool send(const std::string& bytes) {
    asio::error_code ec;
    blocking::write(socket_, asio::buffer(bytes), ec);
    return !ec;
  }
  // What the page answered before it closed the connection, or before `patience` ran out.
  std::string answer(std::chrono::milliseconds patience) {
    std::string got;
    std::array<char, 4096> buf{};
    std::function<void()> next = [&] {
      socket_.async_read_some(asio::buffer(buf), [&](const asio::error_code& ec, std::size_t n) {
        if (ec) return;
        got.append(buf.data(), n);
        next();
      });
    };
    next();
    io_.restart();
    io_.run_for(patience);
    if (!io_.stopped()) {
      // Still waiting: the read ends, aborted, before its buffer goes.
      asio::error_code ignored;
      socket_.close(ignored);
      io_.restart();
      io_.run();
    }
    return got;
  }

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_{io_};
};

// The answer comes at once; the page's own deadline for a request is 10 s, and a sender that
// still waits for one then has been taken to send the body announced.
TEST_F(WebFixture, AHugeBodyIsRefusedFromItsLengthAlone) {
  for (const std::size_t sent : {std::size_t{0}, std::size_t{65536}}) {
    SCOPED_TRACE(sent);
    RawHttp huge(server_->web_port());
    huge.send(
        "POST /en/register/ HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 300000000\r\n\r\n" +
        std::string(sent, 'a'));
    EXPECT_EQ(huge.answer(std::chrono::seconds(5)).substr(0, 12), "HTTP/1.1 413");
  }
}

TEST_F(WebFixture, SlowSendersHoldNoOneElsesPage) {
  // More of them than the page has threads, each sending a byte of its request now and then.
  std::vector<std::unique_ptr<RawHttp>> slow;
  for (int i = 0; i < 100; ++i) {
    slow.push_back(std::make_unique<RawHttp>(server_->web_port()));
    slow.back()->send("GET /en/register/ HTTP/1.1\r\n");
  }
  std::atomic<bool> answered = false;
  std::thread reader([&] {
    httplib::Client http("127.0.0.1", server_->web_port());
    http.set_read_timeout(std::chrono::seconds(60));
    const auto page = http.Get("/en/register/");
    answered = page && page->status == 200;
  });
  for (int round = 0; round < 600 && !answered; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (auto& s : slow)
      s->send("X");
  }
  reader.join();
  EXPECT_TRUE(answered);
}

TEST_F(WebFixture, ByteRangesAreAnsweredWithTheWholePage) {
  const auto get = [&](const std::string& headers) {
    RawHttp c(server_->web_port());
    c.send("GET /en/register/ HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n");
    return c.answer(std::chrono::seconds(10));
  };
  const std::string whole = get("");
  ASSERT_EQ(whole.substr(0, 12), "HTTP/1.1 200");
  std::string many = "bytes=0-";
  for (int i = 1; i < 2700; ++i)
    many += ",0-";
  struct Case {
    const char* what;
    std::string headers;
  };
  const Case cases[] = {
      {"one range", "Range: bytes=0-9\r\n"},
      {"2,700 ranges of the whole page", "range:  " + many + "\r\n"},
      {"a range folded over two lines", "Accept: */*\r\nRange: bytes=0-9,\r\n 20-29\r\n"},
      {"a range that cannot be read", "Range: pages=1\r\n"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(get(k.headers), whole) << k.what;
}

// The page's front alone, with an answer larger than the system takes in for a reader who does
// not read.
struct BigAnswerFront : ::testing::Test {
  static constexpr std::size_t kBig = 8 << 20;
  void SetUp() override {
    routes_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kBig, 'b'), "text/plain");
    });
    routes_.Get("/small", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("small", "text/plain");
    });
    ASSERT_FALSE(front_.bind("127.0.0.1", 0));
    front_.run_in_background();
  }
  std::uint16_t port() const { return static_cast<std::uint16_t>(front_.port()); }
  WebRoutes routes_;
  WebFront front_{routes_};
};

TEST_F(BigAnswerFront, ReadersWhoNeverReadHoldNoWorkerAndAreClosedAtTheDeadline) {
#ifdef _WIN32
  // The test sees the close through the reset that answers a byte sent to a closed connection;
  // the Windows build, run under Wine, was not seen to get one within the minute.
  GTEST_SKIP() << "needs a send to a closed connection to fail";
#endif
  // More of them than the page has threads.
  std::vector<std::unique_ptr<RawHttp>> unread;
  for (int i = 0; i < 8; ++i) {
    unread.push_back(std::make_unique<RawHttp>(port()));
    unread.back()->send("GET /big HTTP/1.1\r\nHost: x\r\n\r\n");
  }
  httplib::Client http("127.0.0.1", port());
  http.set_read_timeout(std::chrono::seconds(60));
  const auto small = http.Get("/small");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->body, "small");
  // The unread answers' connections are closed at their deadline, though never read.
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  bool closed = false;
  while (!closed && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    closed = !unread.front()->send("x");
  }
  EXPECT_TRUE(closed);
}

TEST(WebPage, GameTypedPasswordsAreKeptAsTyped) {
  EXPECT_EQ(game_typed_password("a#b"), "a#b");
  EXPECT_EQ(game_typed_password(" lead"), " lead");
  EXPECT_EQ(game_typed_password("abcdefghijklmnopq##"), std::nullopt) << "each # counts twice";
  EXPECT_EQ(escape_html("<a href='x'>&"), "&lt;a href=&#39;x&#39;&gt;&amp;");
}

}  // namespace
}  // namespace cf::server::test
