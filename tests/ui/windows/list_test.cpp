/*
 * Fills the lists and update members with data, shows the matching window, and compares the rows,
 * styles and errors that come out. The list windows build one row of two labels per entry inside a
 * named scroll box, which the rows helper reads back as pairs. The update window works over time
 * instead: it looks at the progress once every 60 steps, so its tests advance from check to check.
 */
#include "windows_fixture.h"

namespace cf::windows::test {
namespace {

namespace slot = layout::slot;

class ListWindows : public WindowsTest {
 protected:
  // The two label texts of every row of a scroll box.
  std::vector<std::pair<std::string, std::string>> rows(WindowKind k, const char* box) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const layout::ElementId row : *store().children(find(k, box))) {
      const auto* labels = store().children(row);
      EXPECT_EQ(labels->size(), 2u);
      // ASSERT cannot be used in a function that returns a value, so a row of the wrong size is
      // reported above and skipped here, before its labels are indexed.
      if (labels->size() != 2) continue;
      out.emplace_back(store().text((*labels)[0], slot::text),
                       store().text((*labels)[1], slot::text));
    }
    return out;
  }
};

// Names holding tags, commas, brackets or a constant's name must not be parsed as layout or
// replaced. Leading spaces are dropped and # is escaped. Whole values are written without
// decimals, 3 as "3", and others with two, 2.5 as "2.50".
TEST_F(ListWindows, DataIsOnlyEverTextInItsRow) {
  lists.highscores[1] = {
      "Best #1",
      {{"", "<b>x</b>,[y]/z\\", 3}, {"", "@txt_login", 2.5}, {"", "  @txt_login#two", 0}}};
  windows.orv_show_highscore(1);
  EXPECT_TRUE(windows.open(WindowKind::highscore));
  EXPECT_EQ(text_of(WindowKind::highscore, "highscores.title"), "Best \\#1")
      << "the title is plain text, as the rows are";
  using Row = std::pair<std::string, std::string>;
  EXPECT_EQ(rows(WindowKind::highscore, "highscores.container"),
            (std::vector<Row>{
                {"<b>x</b>,[y]/z\\", "3"}, {"@txt_login", "2.50"}, {"@txt_login\\#two", "0"}}));

  // Showing another list in the open window must remove the old rows, even when the new list has
  // none.
  lists.highscores[2] = {"Other", {}};
  windows.orv_show_highscore(2);
  EXPECT_EQ(text_of(WindowKind::highscore, "highscores.title"), "Other");
  EXPECT_TRUE(store().children(find(WindowKind::highscore, "highscores.container"))->empty());
}

// The document is loaded before the list is looked up, so the root exists although the window
// stays closed.
TEST_F(ListWindows, AnUnknownHighscoreListLoadsTheDocumentAndOpensNothing) {
  windows.orv_show_highscore(5);
  EXPECT_TRUE(windows.root(WindowKind::highscore).valid());
  EXPECT_FALSE(windows.open(WindowKind::highscore));
  EXPECT_EQ(port.errors,
            std::vector<std::string>{"orv_show_highscore: Highscore list does not exist"});
}

TEST_F(ListWindows, StatesPickTheirStylesAndTexts) {
  lists.achievements = {{"a", "First drop", 0, true}, {"b", "", 0, false}};
  lists.friends = {{"3", "Marlow", 0, true}, {"4", "Tamsin", 0, false}};
  lists.statistics = {{"k", "Kills", 42}};
  // The constant is set before the friends window is first shown, and replaces the text for online
  // friends alone; the offline text keeps its default.
  windows.orv_show_set_constant("txt_online", Value("here"));
  windows.orv_show_achievements();
  windows.orv_show_friends();
  windows.orv_show_statistics();
  using Row = std::pair<std::string, std::string>;
  EXPECT_EQ(rows(WindowKind::achievements, "achievements.container"),
            (std::vector<Row>{{"First drop", "reached"}, {"", "not reached"}}));
  EXPECT_EQ(rows(WindowKind::friends, "friends.container"),
            (std::vector<Row>{{"Marlow", "here"}, {"Tamsin", "offline"}}));
  EXPECT_EQ(rows(WindowKind::statistics, "statistics.container"),
            (std::vector<Row>{{"Kills", "42"}}));
  const auto& friend_rows = *store().children(find(WindowKind::friends, "friends.container"));
  const layout::ElementId online = (*store().children(friend_rows[0]))[0];
  const layout::ElementId offline = (*store().children(friend_rows[1]))[0];
  // These are 0x008000, green, for the online friend and 0xCCCCCC, grey, for the offline one.
  EXPECT_EQ(store().num(online, slot::color), 32768);
  EXPECT_EQ(store().num(offline, slot::color), 13421772);
}

TEST_F(ListWindows, ACloseArrowClosesAndAShowWhileClosingReopens) {
  windows.orv_show_statistics();
  step(40);
  click(WindowKind::statistics, "statistics.close");
  // Five steps leave the window in the middle of its close tween. Showing it now must cancel the
  // close, or it would be shut well before the 60 steps below are over.
  step(5);
  windows.orv_show_statistics();
  step(60);
  EXPECT_TRUE(windows.open(WindowKind::statistics));
  click(WindowKind::statistics, "statistics.close");
  step(40);
  EXPECT_FALSE(windows.open(WindowKind::statistics));
}

TEST_F(ListWindows, AReplacedDocumentWithoutItsBoxIsReported) {
  const char* bare =
      "<constants></constants><styles>a: { width: max; }</styles><layout>"
      "<canvas open[a] close[a]></canvas></layout>";
  // The list has to exist, or the highscore window would report the missing list instead of the
  // missing elements.
  lists.highscores[1] = {"Best", {}};
  for (WindowKind k : {WindowKind::highscore, WindowKind::achievements, WindowKind::statistics,
                       WindowKind::friends})
    windows.orv_show_replace(index_of(k), bare);
  windows.orv_show_highscore(1);
  windows.orv_show_achievements();
  windows.orv_show_statistics();
  windows.orv_show_friends();
  EXPECT_EQ(
      port.errors,
      (std::vector<std::string>{
          "The highscore screen needs a 'highscore-container' and a 'highscore-title' "
          "element to function properly",
          "The achievement screen needs an 'achievements.container' element to function properly",
          "The statistics screen needs an 'statistics.container' element to function properly",
          "The friends screen needs an 'friends.container' element to function properly"}));
  EXPECT_FALSE(windows.open(WindowKind::friends));
}

class UpdateWindow : public WindowsTest {
 protected:
  double bar() { return store().num(find(WindowKind::update, "update.progress"), slot::width); }
  double box() {
    const layout::ElementId b = find(WindowKind::update, "update.progressbox");
    return store().num(b, slot::x2) - store().num(b, slot::x1);
  }
  // Steps up to the next once-a-second check and through its tween.
  void next_check() {
    // With the timer at 130 this is 60 - 10 = 50 steps, up to 180; exactly on a check it is a full
    // 60. The 55 steps after it finish the tween but stop short of the following check.
    step(static_cast<int>(60 - windows.timer() % 60));
    step(55);
  }
};

TEST_F(UpdateWindow, NothingHappensUntilAnUpdateIsAnnounced) {
  // Both -1 and 0 mean that there is no update to offer, so neither loads the document nor starts
  // a download.
  for (int answer : {-1, 0}) {
    updates.available = answer;
    windows.orv_show_update();
  }
  EXPECT_FALSE(windows.root(WindowKind::update).valid());
  EXPECT_EQ(updates.starts, 0);
}

TEST_F(UpdateWindow, TheBarFollowsTheProgressAndTheUpdateIsAppliedOnceItIsFull) {
  windows.orv_show_update();
  EXPECT_EQ(updates.starts, 1);
  EXPECT_TRUE(windows.open(WindowKind::update));
  next_check();
  EXPECT_EQ(bar(), 0);
  updates.done = 0.5;
  next_check();
  EXPECT_NEAR(bar(), box() * 0.5, 0.01);
  updates.done = 0.25;
  next_check();
  EXPECT_NEAR(bar(), box() * 0.25, 0.01) << "a progress that drops narrows the bar";
  updates.done = 1;
  next_check();
  EXPECT_NEAR(bar(), box(), 0.01);
  // The check compares the bar as it stands, not the reported progress. It found the bar at a
  // quarter and only then began to widen it, so the update is applied one check later, when the
  // bar is full.
  EXPECT_EQ(updates.applies, 0) << "the bar stood short of the full width at that check";
  next_check();
  EXPECT_EQ(updates.applies, 1);
}

}  // namespace
}  // namespace cf::windows::test
