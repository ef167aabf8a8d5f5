// Whole games through the bundled service: a new player's road to a match, and a moderator
// whose offer reaches another player's shop and whose ban keeps an account out.
#include <fstream>

#include "game/common/kinds.h"
#include "game/frontend/art.h"
#include "game/frontend/menu.h"
#include "game/frontend/mods.h"
#include "game/frontend/shop.h"
#include "game/frontend/text_box.h"
#include "game/frontend/vault.h"
#include "games.h"
#include "platform/ini.h"

namespace cf::test {
namespace {

TEST_F(Games, ANewPlayerLogsInAsAGuestAndReachesAMatch) {
  Player& p = start("alice");
  ASSERT_TRUE(log_in(p, "alice"));
  EXPECT_EQ(IniFile(p.saves / "account.ini").read_string("account", "name", ""), "alice");
  frames(5);
  p.click(640, 300);  // play
  ASSERT_TRUE(until([&] { return p.room() == rooms::rm_lobby; }));
  ASSERT_TRUE(until([&] { return p.room() == rooms::room0; }));
  frames(3);
  // A gem that the player's own cube touches is recorded at once.
  Instance* cube = p.engine().first(kinds::cube);
  Instance* gem = p.engine().first(kinds::gem_pickup(3));
  ASSERT_NE(cube, nullptr);
  ASSERT_NE(gem, nullptr);
  gem->x = cube->x;
  gem->y = cube->y;
  frames(3);
  EXPECT_EQ(p.game->progress().tumbras, 1);
  EXPECT_EQ(p.game->progress().gem_found[4], 1);
  EXPECT_EQ(IniFile(p.saves / "cubes.ini").read_real("tumbras", "4", 0), 1);
  EXPECT_EQ(IniFile(p.saves / "cubes.ini").read_real("tumbras", "0", 0), 1);
  // The next start logs in by itself as the remembered guest.
  restart(p);
  EXPECT_TRUE(until([&] { return p.room() == rooms::rm_menus; }));
}

TEST_F(Games, AModeratorsOfferReachesAShopAtItsPriceAndABannedAccountIsRefused) {
  Player& mod = start("mod");
  ASSERT_TRUE(until([&] { return mod.game->client().login.orv_info_isconnected(); }));
  auto& login = mod.game->client().login;
  login.orv_register("modder", "secret1", "secret1", "mod@example.com", Value(-5));
  ASSERT_TRUE(until([&] { return login.orv_register_errorcode() == 1; }));
  login.orv_register("carol", "pass12", "pass12", "carol@example.com", Value(-5));
  ASSERT_TRUE(until([&] { return login.orv_register_errorcode() == 1; }));
  ASSERT_TRUE(server::host_make_moderator(root / "service", "modder"));
  ASSERT_TRUE(log_in(mod, "modder", "secret1"));
  ASSERT_TRUE(until([&] { return mod.first("modbt") != nullptr; }, 100));
  mod.click(980, 570);
  ASSERT_TRUE(until([&] { return mod.room() == rooms::rm_mods; }));
  frames(3);
  mod.click(270, 420);  // the first cube picker: 1, 2, 3
  frames(4);
  mod.click(270, 420);
  frames(4);
  mod.click(200, 540);
  frames(3);
  mod.type("120");
  frames(10);
  mod.click(200, 640);  // send
  frames(10);

  Player& bob = start("bob");
  {
    IniFile config(bob.saves / "config.ini");
    config.write_real("1", "1", 500);
    config.close();
  }
  ASSERT_TRUE(log_in(bob, "bob"));
  frames(10);
  bob.click(300, 300);  // shop
  ASSERT_TRUE(until([&] { return bob.room() == rooms::rm_shop; }));
  frames(3);
  auto* price = dynamic_cast<front::PriceLabel*>(bob.first("price1"));
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->price, Value("120"));
  bob.click(200, 500);  // buy
  frames(60);
  EXPECT_EQ(bob.game->profile().orbshop, 380);
  EXPECT_EQ(bob.game->progress().own[2], 3);
  bob.click(200, 500);  // owned now: nothing more is paid
  frames(5);
  EXPECT_EQ(bob.game->profile().orbshop, 380);
  bob.click(80, 40);  // back saves
  ASSERT_TRUE(until([&] { return bob.room() == rooms::rm_menus; }));
  EXPECT_EQ(IniFile(bob.saves / "cubes.ini").read_real("cubes", "2", 0), 3);
  EXPECT_EQ(IniFile(bob.saves / "config.ini").read_real("1", "1", 0), 380);

  mod.click(480, 100);
  frames(3);
  mod.type("carol");
  frames(12);
  DialogResult reason;
  reason.ok = true;
  reason.text = "cheating";
  mod.backend.script_dialog(reason);
  DialogResult days;
  days.ok = true;
  days.number = 3;
  mod.backend.script_dialog(days);
  mod.click(880, 100);  // ban
  auto* ban = dynamic_cast<front::BanButton*>(mod.first("banp"));
  ASSERT_NE(ban, nullptr);
  ASSERT_TRUE(until([&] { return ban->line() != "Enter an existing user name"; }));
  EXPECT_EQ(ban->line(), "User banned succesfully");
  frames(20);

  Player& carol = start("carol");
  EXPECT_FALSE(log_in(carol, "carol", "pass12"));
  bool refused = false;
  for (const DialogRequest& d : carol.backend.dialogs())
    refused = refused || d.text.find("banned") != std::string::npos;
  EXPECT_TRUE(refused);
}

// A drawn box is wider than its owner's picture: a touch on any part of it asks for its text.
TEST_F(Games, OnAPhoneATouchAnywhereOnADrawnBoxAsksForItsText) {
  Player& p = start("toucher", true);
  ASSERT_TRUE(until([&] { return p.room() == rooms::rm_login; }));
  frames(5);  // the box is measured by its first drawing
  p.backend.script_dialog({-1, true, "toucher", 0});
  p.click(640 + 136, 300);  // the name box is drawn 288 wide over a 256-wide picture
  frames(6);
  p.click(640, 560);
  ASSERT_TRUE(until([&] { return p.room() == rooms::rm_menus; }));
  frames(3);
  p.click(300, 480);  // the vault
  ASSERT_TRUE(until([&] { return p.room() == rooms::rm_vault; }));
  frames(3);
  p.backend.script_dialog({-1, true, "plim", 0});
  p.click(640 + 250, 200);  // the code box is drawn 576 wide
  frames(6);
  auto* box = dynamic_cast<front::FrontInstance*>(p.first("vaultbox"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ctx().boxes.get(front::kVaultBox, false), "plim");
}

TEST_F(Games, APasswordWithAHashLogsInThroughTheFormAndIsRememberedProtected) {
  Player& p = start("hashy");
  ASSERT_TRUE(make_account(p, "hashy", "pa#ss12"));
  ASSERT_TRUE(log_in(p, "hashy", "pa#ss12"));
  std::ifstream in(p.saves / "account.ini");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text.find("pa#ss12"), std::string::npos);
  EXPECT_EQ(text.find("ss12"), std::string::npos);
  // The next start logs in by itself with the recovered password.
  restart(p);
  EXPECT_TRUE(until([&] { return p.room() == rooms::rm_menus; }));
}

// A password typed faster than the frames run, its Enter in the same frame: the form logs in
// with every character of it.
TEST_F(Games, APasswordAndItsEnterTypedInOneFrameLogIn) {
  Player& p = start("quick");
  ASSERT_TRUE(make_account(p, "quick", "pw1234"));
  ASSERT_TRUE(until([&] { return p.room() == rooms::rm_login; }));
  frames(2);
  p.click(640, 300);
  frames(3);
  p.type("quick");
  ASSERT_TRUE(until([&] { return p.first("password_field") != nullptr; }));
  p.click(640, 428);
  frames(3);
  p.backend.script_typing(p.engine().frame() + 1, "pw1234\n");
  EXPECT_TRUE(until([&] { return p.room() == rooms::rm_menus; }));
  EXPECT_TRUE(p.backend.dialogs().empty()) << p.backend.dialogs().front().text;
  EXPECT_EQ(p.game->progress().password, "pw1234");
}

TEST_F(Games, OnAPhoneTheFormsFieldsTakeTheirTextFromTheSystemsTextEntry) {
  Player& p = start("touchy", true);
  ASSERT_TRUE(make_account(p, "touchy", "secret12"));
  ASSERT_TRUE(until([&] { return p.room() == rooms::rm_login; }));
  frames(2);
  // A touch on a field asks for its text; the answer fills it, as typing would.
  p.backend.script_dialog({-1, true, "touchy", 0});
  p.click(640, 300);
  ASSERT_TRUE(until([&] { return p.first("password_field") != nullptr; }));
  p.backend.script_dialog({-1, true, "secret12", 0});
  p.click(640, 428);
  frames(4);
  p.click(640, 560);
  EXPECT_TRUE(until([&] { return p.room() == rooms::rm_menus; }));
  std::vector<std::string> asked;
  for (const DialogRequest& r : p.backend.dialogs())
    if (r.kind == DialogKind::Text) asked.push_back(r.default_text);
  EXPECT_EQ(asked, (std::vector<std::string>{"Nick", "Pass"}));
}

// No ready flag can come before the login's reply: in the login room, connected reads as
// connected; in the menu the flag decides.
TEST_F(Games, TheLoginRoomsStatusLineReadsConnectedWhileConnected) {
  Player& p = start("statusy");
  auto shown = [&] {
    auto* line = dynamic_cast<front::ServerStatus*>(p.first("serverstatus"));
    return line != nullptr ? std::string(line->shown()) : std::string();
  };
  ASSERT_TRUE(until([&] {
    return p.room() == rooms::rm_login && p.game->client().login.orv_info_isconnected();
  }));
  frames(2);
  EXPECT_EQ(shown(), "connection status: Conected!");
  EXPECT_EQ(p.game->progress().connection, 1);
  ASSERT_TRUE(log_in(p, "statusy"));
  EXPECT_TRUE(until([&] { return p.game->progress().connection == 2; }, 100));
  frames(1);  // the menu's own line
  EXPECT_EQ(shown(), "connection status: Conected!");
}

// The reward pictures are skins of one frame: held, the display is enlarged and shaded.
TEST_F(Games, TheGemRewardShowsItsPressedPictureWhileHeld) {
  Player& p = start("gemmy");
  ASSERT_TRUE(log_in(p, "gemmy"));
  frames(5);
  p.click(300, 390);  // skins
  ASSERT_TRUE(until([&] { return p.room() == rooms::rm_icons; }));
  frames(3);
  const Instance* reward = p.first("eventcube");
  ASSERT_NE(reward, nullptr);
  p.at(reward->x, reward->y, InputEvent::Type::MouseMove);
  p.at(reward->x, reward->y, InputEvent::Type::MouseDown);
  frames(2);
  EXPECT_DOUBLE_EQ(reward->image_xscale, 1.1);
  EXPECT_NE(reward->image_blend, colours::white);
  p.at(reward->x, reward->y, InputEvent::Type::MouseUp);
  frames(2);
  EXPECT_DOUBLE_EQ(reward->image_xscale, 1);
  EXPECT_EQ(reward->image_blend, colours::white);
}

// The switch saves what the system made of the press: where fullscreen is refused the game
// stays windowed and says so, and a saved fullscreen that is refused at the start is not asked
// for again.
TEST_F(Games, TheFullscreenSwitchSavesWhatTheSystemDid) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "granted");
    Player& p = start(refused ? "fsno" : "fsyes");
    p.backend.refuse_fullscreen = refused;
    ASSERT_TRUE(log_in(p, refused ? "fsno" : "fsyes"));
    frames(5);
    p.click(320, 150);
    frames(4);
    EXPECT_EQ(p.backend.fullscreen(), !refused);
    EXPECT_EQ(IniFile(p.saves / "cubes.ini").read_real("cfg", "full", -1), refused ? 0 : 1);
    EXPECT_EQ(p.first("fscr")->sprite,
              front::art::id_of(refused ? "spr_fullscreen_off" : "spr_fullscreen_on"));
  }
  Player& p = start("fsstart");
  {
    IniFile cubes(p.saves / "cubes.ini");
    cubes.write_real("cfg", "full", 1);
    cubes.close();
  }
  p.backend.refuse_fullscreen = true;
  restart(p);
  frames(3);
  EXPECT_FALSE(p.backend.fullscreen());
  EXPECT_EQ(IniFile(p.saves / "cubes.ini").read_real("cfg", "full", -1), 0);
}

}  // namespace
}  // namespace cf::test
