/*
 * Feeds action records to a client that stands on a fake host and fake windows, and checks what
 * reaches them. A test queues records, calls orv_step to have them performed, then reads the
 * errors, script calls, messages or debug lines that the fakes collected. Those collections grow
 * over a test, so the checks either count from its start or clear them first. The later tests add
 * a temporary downloads folder, since their records name files that the client reads and deletes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "fakes.h"
#include "service/core/core_messages.h"

namespace cf::service::test {
namespace {

// Compared as a whole with the logged errors, so it has to match the client's text to the letter.
constexpr const char* kHung = "Aplication hung on retrieving DLL action-info.";

// Starts from a connected client whose handler for type 12 does nothing but count, so the count
// tells how many queued records a frame performed.
struct Actions : ClientFixture {
  int performed = 0;
  void SetUp() override {
    ClientFixture::SetUp();
    start_connected();
    client->actions.on(12, [this](const ActionRecord&) { ++performed; });
  }
  // Only queues; nothing is performed until the next orv_step.
  void queue(int n, int type = 12) {
    for (int i = 0; i < n; ++i)
      client->actions.orv_action_push(type, 0);
  }
  int hung_errors() const {
    return static_cast<int>(std::count(host.errors.begin(), host.errors.end(), kHung));
  }
};

TEST_F(Actions, LimitOfTenThousandAFrame) {
  struct Case {
    int queued;
    int first_frame;
    int errors;
  };
  // Reaching the limit is what gets reported, even when it empties the queue: 10000 records give
  // one error with none left over. Of 10001, the first frame performs 10000 and the second the
  // last one, with no further error.
  for (const Case c : {Case{0, 0, 0}, Case{10000, 10000, 1}, Case{10001, 10000, 1}}) {
    // The cases share one client, so the count and the errors start afresh; the second step of the
    // case before has already emptied the queue.
    performed = 0;
    host.errors.clear();
    queue(c.queued);
    client->orv_step();
    EXPECT_EQ(performed, c.first_frame) << c.queued;
    EXPECT_EQ(hung_errors(), c.errors) << c.queued;
    client->orv_step();
    EXPECT_EQ(performed, c.queued) << c.queued;
    EXPECT_EQ(hung_errors(), c.errors) << c.queued;
  }
}

TEST_F(Actions, UnknownIdIsReportedAndRemoved) {
  queue(1, 33);
  client->orv_step();
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "Unknown action ID: 33");
  // The record is gone although nothing performed it, so it cannot block those queued behind it or
  // be reported again in the next frame.
  EXPECT_EQ(client->actions.size(), 0u);
}

TEST_F(Actions, ACallbackThatRunsTheFrameAgainGetsNoSecondLoopAndItsActionsRunInThisOne) {
  // Starts at -1 so that a 0 afterwards proves that the script ran and saw nothing performed.
  int nested_seen = -1;
  host.scripts[70] = [&](const std::vector<Value>&) {
    client->actions.orv_action_push(12, 0);
    // This inner step returns without performing the type 12 record just queued. The outer loop,
    // still busy with type 37, takes it next, so the count is 0 here and 1 when the outer step
    // ends.
    client->orv_step();
    nested_seen = performed;
    return Value();
  };
  client->actions.on(37, [&](const ActionRecord&) { client->callbacks.run_script(70); });
  queue(1, 37);
  client->orv_step();
  EXPECT_EQ(nested_seen, 0);
  EXPECT_EQ(performed, 1);
}

TEST_F(Actions, AccessorsReadTheHeadRecordWhileItIsPerformed) {
  std::vector<std::string> seen;
  client->actions.on(38, [&](const ActionRecord&) {
    auto& a = client->actions;
    seen.push_back(std::to_string(a.orv_action_get_id()) + " " +
                   std::to_string(a.orv_action_get_sender()) + " " +
                   a.orv_action_get_argument_string(0) + " " + a.orv_action_get_argument_name(0) +
                   " " + std::to_string(a.action_get_argument_isreal(1)) + " " +
                   a.orv_action_get_argument_string(1) + " " + a.orv_action_get_argument_string(5));
  });
  // The sender is 2^53 + 1, which a double cannot hold: passed through one it would come back as
  // 9007199254740992.
  client->actions.push(ActionRecord{
      38, 9007199254740993, {ActionArgument{"x", Value(2.5)}, ActionArgument{"", Value("t")}}});
  client->orv_step();
  ASSERT_EQ(seen.size(), 1u);
  // In order: id, sender, the real 2.5 as text with two decimals, its name, 0 because "t" is no
  // real, "t" itself, and "0" for the argument at index 5, which the record does not have.
  EXPECT_EQ(seen[0], "38 9007199254740993 2.50 x 0 t 0");
  // With the queue empty there is no head record, and the id reads as 0.
  EXPECT_EQ(client->actions.orv_action_get_id(), 0);
}

TEST_F(Actions, PeerToPeerNeedsItsCallbackAndPassesTheValues) {
  // The second argument, 2, is the number of values that follow it. The script gets the first
  // argument, then the sender, then the values, without the count: 145, 5, 1.5, "hi".
  client->actions.push(ActionRecord{action::kP2p, 5, {{"", 145}, {"", 2}, {"", 1.5}, {"", "hi"}}});
  client->orv_step();
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_NE(host.errors[0].find("orv_script_set_p2p(script)"), std::string::npos);
  host.add_script(44);
  client->callbacks.orv_script_set_p2p(44);
  client->actions.push(ActionRecord{action::kP2p, 5, {{"", 145}, {"", 2}, {"", 1.5}, {"", "hi"}}});
  client->orv_step();
  const std::vector<Value> expected = {145, 5, 1.5, "hi"};
  // One call, not two: the record performed before the callback was set has been dropped, not kept
  // for it.
  ASSERT_EQ(host.calls_of(44).size(), 1u);
  EXPECT_EQ(host.calls_of(44)[0], expected);
  // A count beyond the values held passes only those held.
  client->actions.push(ActionRecord{action::kP2p, 5, {{"", 145}, {"", 5}, {"", 1.5}, {"", "hi"}}});
  client->orv_step();
  ASSERT_EQ(host.calls_of(44).size(), 2u);
  EXPECT_EQ(host.calls_of(44)[1], expected);
}

TEST_F(Actions, CallbackActionsRunTheirSlotsOnlyWhenSet) {
  host.add_script(80);
  host.add_script(81);
  client->callbacks.orv_script_set_vs_end(80);
  client->callbacks.orv_script_set_authentication_token_received(81);
  client->actions.orv_action_push(action::kVsEnd, 0);
  client->actions.orv_action_push(action::kVsBegin, 0);  // no callback: nothing
  client->actions.orv_action_push1(action::kAuthToken, 0, "abc");
  // Has no callback either. Unlike a peer-to-peer record without one, this is no error.
  client->actions.orv_action_push(action::kSessionChange, 3);
  client->orv_step();
  EXPECT_EQ(host.calls_of(80).size(), 1u);
  ASSERT_EQ(host.calls_of(81).size(), 1u);
  EXPECT_EQ(host.calls_of(81)[0][0], Value("abc"));
  EXPECT_TRUE(host.errors.empty());
}

TEST_F(Actions, ChatLinesCarryTheSendersNameAndReachTheCallback) {
  host.add_script(90);
  client->callbacks.orv_script_set_chat_receive(90);
  client->chat.player_name = [](PlayerId id) {
    return id == PlayerId(7) ? std::string("Seven") : std::string();
  };
  std::vector<std::string> over;
  client->chat.show_over_sender = [&](PlayerId id, const std::string& text, std::uint32_t) {
    over.push_back(std::to_string(id.value) + ":" + text);
  };
  // In microseconds; the chat line carries it as 2000 ms.
  host.micros_ = 2'000'000;
  const auto chat = [&](std::int64_t from, std::string text) {
    client->actions.push(ActionRecord{action::kChat, from, {{"", 255}, {"", text}, {"", 2}}});
  };
  chat(kChatSenderServer, "hi");
  chat(7, "yo");
  // No player has the id 8, so the lookup gives an empty name; the line is still shown and still
  // reaches the callback.
  chat(8, "who");
  chat(kChatSenderUnnamed, "anon");
  client->orv_step();
  ASSERT_EQ(windows.chat.size(), 4u);
  EXPECT_EQ(windows.chat[0].sender_name, "SERVER");
  EXPECT_EQ(windows.chat[1].sender_name, "Seven");
  EXPECT_EQ(windows.chat[2].sender_name, "");
  EXPECT_EQ(windows.chat[3].sender_name, "");
  EXPECT_EQ(windows.chat[1].time_ms, 2000);
  EXPECT_EQ(windows.chat[1].colour, 255u);
  EXPECT_EQ(over.size(), 4u);
  const auto calls = host.calls_of(90);
  ASSERT_EQ(calls.size(), 4u);
  // The callback gets sender, text and colour, while the record holds the colour first and the
  // sender apart from its arguments.
  EXPECT_EQ(calls[1], (std::vector<Value>{7, "yo", 255}));
  client->orv_settings(0, 1, KindId(1), KindId(2));
  chat(7, "plain");
  client->orv_step();
  EXPECT_EQ(over.size(), 4u);  // simple mode off: nothing over the sender
}

TEST_F(Actions, NoticesFollowTheMaskAndTheLoginHoldBack) {
  client->actions.orv_action_push1(action::kAchievement, 0, "First blood");
  client->orv_step();
  EXPECT_EQ(windows.messages, std::vector<std::string>{"Achievement unlocked: First blood"});
  client->login.orv_login_execute(-1);
  // These 59 steps stop just short of the end of the hold-back: the login notice is still
  // suppressed while an achievement passes. One more step, the 60th, and the friend notice is
  // shown.
  for (int i = 0; i < 59; ++i)
    client->orv_step();
  client->notices.show(Notice::login, "held");
  client->notices.show(Notice::achievement, "shown");
  client->orv_step();
  client->notices.show(Notice::friend_online, "after");
  client->options.orv_message_reporting(0);
  client->notices.show(Notice::achievement, "masked");
  // "held" is missing even after the hold-back has ended, so a notice held back is dropped, not
  // delayed. "masked" is missing because the mask was 0 by then.
  const std::vector<std::string> expected = {"Achievement unlocked: First blood", "shown", "after"};
  EXPECT_EQ(windows.messages, expected);
}

// Action 27 takes a file from the downloads folder, hands it to a sprite or a sound and deletes
// it; a name that leads anywhere else is refused and nothing is deleted.
struct ResourceLoaded : Actions {
  // Only makes up the name; SetUp creates the folders. The two paths below are built from it, so
  // it has to be declared before them.
  std::filesystem::path root = [] {
    std::mt19937_64 names(std::random_device{}());
    return std::filesystem::temp_directory_path() / ("cf-downloads-" + std::to_string(names()));
  }();
  std::filesystem::path downloads = root / "downloads";
  std::filesystem::path outside = root / "outside";

  void SetUp() override {
    Actions::SetUp();
    std::filesystem::create_directories(downloads / "sub");
    std::filesystem::create_directories(outside);
    host.resources = downloads;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a step
  // reads it.
  static void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
  }
  // The debug lines of one type-27 record.
  std::vector<std::string> load(int kind, int index, const std::string& name) {
    // Cleared first, so that the lines returned are those of this one record.
    host.debug_lines.clear();
    // Kind 0 is a sprite, 1 a sound and 2 a background; the index says which one to replace.
    client->actions.push(
        ActionRecord{action::kResourceLoaded, 0, {{"", kind}, {"", index}, {"", name}}});
    client->orv_step();
    return host.debug_lines;
  }
};

TEST_F(ResourceLoaded, AFileInTheDownloadsFolderReplacesTheResourceAndIsDeleted) {
  write(downloads / "skin.svg", "<svg/>");
  EXPECT_EQ(load(0, 3, "skin.svg"),
            (std::vector<std::string>{"Resource locked & loaded", "Index: 3", "Sprite...",
                                      "Resource loaded."}));
  EXPECT_FALSE(std::filesystem::exists(downloads / "skin.svg"));
  write(downloads / "sub" / "beep.wav", "RIFF");
  // An absolute path is accepted as long as it leads into the downloads folder, subfolders
  // included.
  const auto sound = load(1, 4, (downloads / "sub" / "beep.wav").string());
  // Skips the two lines that come before the kind is named. The "1" after "Sound..." says that the
  // sound was replaced.
  EXPECT_EQ(std::vector<std::string>(sound.begin() + 2, sound.end()),
            (std::vector<std::string>{"Sound...", "1", "Resource loaded."}));
  EXPECT_FALSE(std::filesystem::exists(downloads / "sub" / "beep.wav"));
  write(downloads / "none.wav", "RIFF");
  EXPECT_EQ(load(1, 12, "none.wav")[3], "0") << "no sound 12 to replace";
  write(downloads / "back.svg", "<svg/>");
  EXPECT_EQ(load(2, 1, "back.svg")[2], "Background...");
  // Two entries for four files: there was no sound 12 to replace, and the background is logged and
  // its file deleted without anything being replaced.
  EXPECT_EQ(host.replaced, (std::vector<std::string>{"sprite 3 <svg/>", "sound 4 RIFF"}));
  EXPECT_TRUE(std::filesystem::is_empty(downloads / "sub"));
  EXPECT_FALSE(std::filesystem::exists(downloads / "back.svg"));
  EXPECT_TRUE(host.errors.empty());
}

TEST_F(ResourceLoaded, AFileOverTheBoundIsRefusedUnreadAndDeleted) {
  for (const int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    write(downloads / "big", "<svg/>");
    // One byte past the bound, 16777217, is the smallest size that must be refused.
    std::filesystem::resize_file(downloads / "big", kMaxResourceFileBytes + 1);  // sparse
    const auto lines = load(kind, 3, "big");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Resource file refused, it is larger than 16777216 bytes: big");
    // Too large a file is still deleted, because its name is a proper one; a name that is itself
    // refused leaves its file alone.
    EXPECT_FALSE(std::filesystem::exists(downloads / "big"));
  }
  EXPECT_TRUE(host.replaced.empty());
}

TEST_F(ResourceLoaded, ANameLeadingOutOfTheDownloadsFolderIsRefusedAndNothingIsDeleted) {
  write(outside / "x.svg", "<svg/>");
  write(downloads / "sub" / "kept.svg", "<svg/>");
  std::vector<std::string> names = {
      (outside / "x.svg").string(),  // an absolute path elsewhere
      "../outside/x.svg",
      "sub/../sub/kept.svg",  // ".." even where it would come back
      "sub",                  // a folder
      "missing.svg",
      "",
  };
  // Links, where the system lets this user make them.
  std::error_code no_file_link, no_folder_link;
  // With an error code the call does not throw where the system forbids links; the name is then
  // left out of the list.
  std::filesystem::create_symlink(outside / "x.svg", downloads / "link.svg", no_file_link);
  if (!no_file_link) names.emplace_back("link.svg");  // a link to a file outside
  std::filesystem::create_directory_symlink(outside, downloads / "linked", no_folder_link);
  if (!no_folder_link) names.emplace_back("linked/x.svg");  // through a folder link leading out
  for (const std::string& name : names) {
    const auto lines = load(0, 3, name);
    // The refusal is the third line and the last: it comes before the kind is named, so no
    // resource has been touched.
    ASSERT_EQ(lines.size(), 3u) << name;
    EXPECT_EQ(lines[2], "Resource file refused, it is not a file in the downloads folder: " + name);
  }
  EXPECT_TRUE(host.replaced.empty());
  EXPECT_TRUE(std::filesystem::exists(outside / "x.svg"));
  EXPECT_TRUE(std::filesystem::exists(downloads / "sub" / "kept.svg"));
  // Looks at the link itself, not at its target, so a deleted link would show here. Where none
  // could be made, false is expected.
  EXPECT_EQ(std::filesystem::is_symlink(downloads / "link.svg"), !no_file_link);
  EXPECT_EQ(std::filesystem::is_symlink(downloads / "linked"), !no_folder_link);
  host.resources.clear();  // a game without a downloads folder takes no file at all
  write(downloads / "skin.svg", "<svg/>");
  EXPECT_EQ(load(0, 3, "skin.svg").size(), 3u);
  EXPECT_TRUE(std::filesystem::exists(downloads / "skin.svg"));
}

}  // namespace
}  // namespace cf::service::test
