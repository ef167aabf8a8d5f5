// A highscore list keeps what it shows, goes out again only when that changes and at most once a
// resend interval, and a connection that floods it with submissions is closed.
#include "server/highscores.h"
#include "server/limits.h"
#include "server/schema.h"
#include "server_fixture.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;

constexpr auto kShown = static_cast<int>(limits::kShownHighscores);
// Submissions that one connection may make in a second.
constexpr int kPerSecond = 5;

std::int64_t rows(Database& db) {
  auto s = db.prepare("SELECT COUNT(*) FROM highscores");
  s.step();
  return s.integer(0);
}

std::int64_t rows_of(Database& db, const std::string& name) {
  auto s = db.prepare("SELECT COUNT(*) FROM highscores WHERE name = ?1");
  s.bind(1, name);
  s.step();
  return s.integer(0);
}

std::size_t lists_since(const TestClient& c, std::size_t from) {
  return static_cast<std::size_t>(
      std::count_if(c.log().begin() + static_cast<std::ptrdiff_t>(from), c.log().end(),
                    [](const Received& r) { return r.id == msg::kHighscoreList; }));
}

TEST_F(ServerFixture, AHighscoreFloodIsCutAndAListSentOnlyWhenItChanges) {
  const std::string file = Server(settings_).database_path();
  {
    // An earlier run kept more than the list shows.
    std::filesystem::create_directories(dir_);
    Database db(file);
    apply_schema(db);
    for (int score = 1; score <= kShown + 50; ++score) {
      db.prepare(
            "INSERT INTO highscores (list_id, player_id, name, score) VALUES (1, 1, 'Old', ?1)")
          .bind(1, static_cast<double>(score))
          .run();
    }
  }
  start();
  Database db(file);
  EXPECT_EQ(rows(db), kShown);

  auto low = client();
  ASSERT_EQ(low->login_guest("Low"), 0);
  std::size_t mark = low->log().size();
  wire::Bytes lows;
  for (int i = 0; i < kPerSecond; ++i)
    lows += submission(50.5 - i);
  low->send_raw(lows);
  ASSERT_EQ(low->has_account("Nobody"), 0);
  EXPECT_EQ(lists_since(*low, mark), 0u) << "no score the list shows";

  auto flooder = client();
  ASSERT_EQ(flooder->login_guest("Flooder"), 0);
  mark = low->log().size();
  wire::Bytes flood;
  for (int i = 0; i < 1000; ++i)
    flood += submission(1000 + i);
  flooder->send_raw(flood);
  EXPECT_TRUE(flooder->closed_within(TestClient::kArrives));
  // The submission past the second's bound closed the flooder before it was stored.
  EXPECT_EQ(rows_of(db, "Flooder"), kPerSecond);
  // What the flood stored before its cut reaches the others, in fewer lists than it has
  // entries: at once, then what came meanwhile at the tick.
  const double best = 1000 + kPerSecond - 1;
  EXPECT_TRUE(low->wait_until([&](const Received& r) {
    if (r.id != msg::kHighscoreEntry) return false;
    wire::Reader rd(r.payload);
    rd.u32();
    return rd.string() == "Flooder" && rd.f64() == best;
  }));
  EXPECT_LT(lists_since(*low, mark), static_cast<std::size_t>(kPerSecond));
  EXPECT_EQ(rows(db), kShown);
}

class HighscoreList : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    apply_schema(*db_);
  }
};

TEST_F(HighscoreList, ASubmissionChangesTheListOnlyWhenItIsShown) {
  Highscores scores(*db_);
  // Players 1 to 100 score their own number.
  for (int p = 1; p <= kShown; ++p)
    ASSERT_TRUE(scores.add(1, PlayerId{p}, "P" + std::to_string(p), p));
  struct Step {
    const char* what;
    bool replace;
    std::int64_t player;
    double score;
    bool changed;
    std::int64_t rows;
  };
  const Step steps[] = {
      {"below the last shown", false, 200, 0.5, false, kShown},
      {"a tie with the last shown comes after it", false, 201, 1, false, kShown},
      {"a better one pushes the last out", false, 202, 50, true, kShown},
      {"a replaced entry makes room for its new score", true, 5, 0.1, true, kShown},
      {"a replacement below the last shown", true, 300, 0.05, false, kShown},
      {"a replacement of the last shown", true, 5, 0.05, true, kShown},
      {"another list is a list of its own", false, 200, 0.5, true, kShown + 1},
  };
  std::uint32_t list = 1;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (std::string(s.what).starts_with("another")) list = 2;
    const PlayerId player{s.player};
    EXPECT_EQ(s.replace ? scores.replace(list, player, "X", s.score)
                        : scores.add(list, player, "X", s.score),
              s.changed);
    EXPECT_EQ(rows(*db_), s.rows);
  }
  const auto top = scores.top(1);
  ASSERT_EQ(top.size(), limits::kShownHighscores);
  EXPECT_EQ(top.front().score, kShown);
  EXPECT_EQ(top.back().score, 0.05);
}

}  // namespace
}  // namespace cf::server::test
