// The save files: defaults on a fresh folder, damaged values, the remembered account's
// protection and the plain password of an old file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "game/frontend/saves.h"
#include "platform/ini.h"

namespace cf::front {
namespace {

// Each test gets a folder of its own with a random number in its name, so that tests running at
// the same time don't read each other's files. The folder is removed afterwards with all that the
// test left in it.
struct Saves : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("cf-saves-" + std::to_string(std::random_device{}()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Gives the raw text of a save file, past the reading code of SaveFiles, so that a test can see
  // what really stands on the disk.
  std::string file(const char* name) {
    std::ifstream in(dir / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(Saves, AFreshFolderGivesTheDefaults) {
  SaveFiles s(dir, false);
  Progress p;
  EXPECT_FALSE(s.load_cubes(p, Profile{}));
  // Slot 1 of both lists starts filled, with 10 for the cubes and 11 for the parachutes. The empty
  // mark differs between them: 0 in own, but 9 in owns.
  EXPECT_EQ(p.own[1], 10);
  EXPECT_EQ(p.own[40], 0);
  EXPECT_EQ(p.owns[1], 11);
  EXPECT_EQ(p.owns[30], 9);
  EXPECT_EQ(p.tumbras, 0);
  Profile profile;
  s.load_config(profile);
  EXPECT_EQ(profile.orbshop, 0);
  EXPECT_EQ(profile.sprite.value, 0);
  EXPECT_EQ(profile.sprite2.value, 9);
  EXPECT_FALSE(s.account_remembered());
}

// Each value is judged alone. In the cubes, "abc" is no number and 7777 is refused, so slot 1
// falls back to 10 and slot 3 to 0, while the 39 between them is kept. In the config, 4242 gives
// way to sprite 0, but the 250 before it and the 55 after it are read as they stand.
TEST_F(Saves, ADamagedValueGivesItsDefaultAndKeepsTheRest) {
  std::ofstream(dir / "cubes.ini")
      << "[cfg]\nfull=2\n[cubes]\n1=abc\n2=39\n3=7777\n[paras]\n2=55\n";
  std::ofstream(dir / "config.ini") << "[1]\n1=250\n[2]\n2=4242\n[3]\n3=55\n";
  SaveFiles s(dir, false);
  Progress p;
  EXPECT_FALSE(s.load_cubes(p, Profile{}));  // only 1 means fullscreen
  EXPECT_EQ(p.own[1], 10);
  EXPECT_EQ(p.own[2], 39);
  EXPECT_EQ(p.own[3], 0);
  EXPECT_EQ(p.owns[2], 55);
  Profile profile;
  s.load_config(profile);
  EXPECT_EQ(profile.orbshop, 250);
  EXPECT_EQ(profile.sprite.value, 0);
  EXPECT_EQ(profile.sprite2.value, 55);
}

TEST_F(Saves, ThePasswordIsNeverInTheFileAndComesBack) {
  {
    // The writer lives in a scope of its own, so the reader created further down can know the
    // account only from the files.
    SaveFiles s(dir, false);
    s.write_account("alice", "s3cret#pass");
  }
  EXPECT_EQ(file("account.ini").find("s3cret"), std::string::npos);
#ifndef _WIN32  // Windows guards the file by the access lists of the user's folder
  struct stat st {};
  ASSERT_EQ(::stat((dir / "account.key").c_str(), &st), 0);
  // Only the owner may read or write the key file; group and others get no access.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
  SaveFiles again(dir, false);
  auto a = again.read_account();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "alice");
  EXPECT_EQ(a->password, "s3cret#pass");
  // Without its key the password cannot be recovered: no account is remembered.
  std::filesystem::remove(dir / "account.key");
  // The same object is asked again after the key is gone, so the answer must come from the files
  // as they are now and not from the account it read before.
  EXPECT_FALSE(again.account_remembered());
}

TEST_F(Saves, APlainPasswordIsTakenAndRewrittenProtected) {
  std::ofstream(dir / "account.ini") << "[account]\nname=bob\npass=hunter22\n";
  SaveFiles s(dir, false);
  auto a = s.read_account();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->password, "hunter22");
  // Reading is what rewrites the file: no write_account call comes between the plain password and
  // this check.
  EXPECT_EQ(file("account.ini").find("hunter22"), std::string::npos);
  EXPECT_FALSE(IniFile(dir / "account.ini").has("account", "pass"));
  // The second read finds no pass entry any more, so it must recover the password from the
  // protected form that the first read left behind.
  EXPECT_EQ(s.read_account()->password, "hunter22");
}

TEST_F(Saves, AGuestIsRememberedWithoutAPasswordAndForgotten) {
  SaveFiles s(dir, false);
  s.write_account("guest1", "");
  EXPECT_TRUE(s.account_remembered());
  EXPECT_EQ(s.read_account()->password, "");
  s.forget_account();
  EXPECT_FALSE(std::filesystem::exists(dir / "account.ini"));
  // Forgetting when there is no account file left must do no harm.
  s.forget_account();
}

// Each writer, with its file made unwritable (for any user, root too: a folder stands where its
// temporary copy goes), says so, naming the file and the reason, and leaves the file as it was.
TEST_F(Saves, EveryFailedWriteIsToldWithTheFileAndTheReason) {
  // One row for each way of writing: the file it touches and the call that does it. The calls
  // return whether the write succeeded.
  struct Writer {
    const char* file;
    std::function<bool(SaveFiles&)> write;
  };
  Progress progress;
  Profile profile;
  profile.orbshop = 70;
  const Writer writers[] = {
      {"cubes.ini", [&](SaveFiles& s) { return s.save_owned(progress, profile); }},
      {"cubes.ini", [](SaveFiles& s) { return s.save_fullscreen(true); }},
      {"cubes.ini", [](SaveFiles& s) { return s.save_find(true, 3, 1); }},
      {"config.ini", [&](SaveFiles& s) { return s.save_balance(profile); }},
      {"config.ini", [&](SaveFiles& s) { return s.save_worn(profile); }},
      {"account.ini", [](SaveFiles& s) { return s.write_account("guest1", ""); }},
  };
  for (const Writer& w : writers) {
    SaveFiles s(dir, false);
    std::vector<std::string> told;
    // The reporter collects the messages, so that their number can be checked as well as their
    // text.
    s.set_reporter([&](const std::string& text) { told.push_back(text); });
    std::ofstream(dir / w.file) << "[kept]\nkey=1\n";
    // The folder takes the name of the temporary copy, for example cubes.ini.tmp, so that creating
    // the copy fails while the save file itself stays readable.
    std::filesystem::create_directories(dir / (std::string(w.file) + ".tmp"));
    EXPECT_FALSE(w.write(s)) << w.file;
    ASSERT_EQ(told.size(), 1u) << w.file;
    EXPECT_NE(told[0].find((dir / w.file).string() + ": cannot create: "), std::string::npos)
        << told[0];
    EXPECT_EQ(file(w.file), "[kept]\nkey=1\n");
    // With the folder out of the way the same object must write again: one failure doesn't block
    // later writes, and a success adds no message.
    std::filesystem::remove(dir / (std::string(w.file) + ".tmp"));
    EXPECT_TRUE(w.write(s)) << w.file;
    EXPECT_EQ(told.size(), 1u);
    // Several rows share a file name, so each one starts without the file of the row before.
    std::filesystem::remove(dir / w.file);
  }
}

}  // namespace
}  // namespace cf::front
