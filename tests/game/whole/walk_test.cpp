// One walk of every control of every screen, on a fresh save and on a full one: each control is
// pressed once where it stands and checked by its effect where it lands (a saved key, a room, a
// dialog's text, an opened page, a value that another game reads through the service). Each
// press but a refusal is set up so that its landing changes what is checked; a control whose
// press can change nothing on one save (an offer already owned, an empty slot) is pressed only
// on the other. On the way two saves are made to fail: the shop's Back with the skins' file
// unwritable, and the match's quit with the balance's file unwritable. A folder in the place of
// a file's temporary copy makes the file unwritable for any user, root too.
#include "game/common/kinds.h"
#include "game/frontend/finds.h"
#include "game/frontend/mods.h"
#include "game/frontend/shop.h"
#include "game/frontend/text_box.h"
#include "game/frontend/vault.h"
#include "game/match/cube/cube.h"
#include "games.h"
#include "platform/ini.h"

namespace cf::test {
namespace {

// A "#" in an address is drawn as itself, escaped once in the label that shows it.
constexpr const char* kDonate = "http://donate.example/#give";
constexpr const char* kUpdate = "http://update.example/";
constexpr const char* kPassword = "walking1";

struct Walker {
  Player* p = nullptr;
  bool full = false;
  std::string name;
  std::size_t dialogs_seen = 0;  // dialogs before this step's press
  double remembered = 0;         // a value taken before the press
  std::function<bool(const std::function<bool()>&)> until;
  std::filesystem::path service;

  Game& game() { return *p->game; }
  double ini(const char* file, const char* section, const std::string& key, double def = -1) {
    return IniFile(p->saves / file).read_real(section, key, def);
  }
  double balance() { return ini("config.ini", "1", "1", 0); }
  bool said(std::string_view part) {
    const auto& d = p->backend.dialogs();
    for (std::size_t i = dialogs_seen; i < d.size(); ++i)
      if (d[i].text.find(part) != std::string::npos) return true;
    return false;
  }
  bool opened(std::string_view url) {
    for (const std::string& u : p->backend.opened_urls())
      if (u.find(url) != std::string::npos) return true;
    return false;
  }
  template <class T>
  T* get(std::string_view kind) {
    return dynamic_cast<T*>(p->first(kind));
  }
  std::string box(int id) {
    return get<front::FrontInstance>("back_button")->ctx().boxes.get(id, false);
  }
  match::Cube* cube() { return dynamic_cast<match::Cube*>(p->engine().first(kinds::cube)); }
  // A file of the saves that no write can replace, and back.
  void block(const char* file) {
    std::filesystem::create_directories(p->saves / (std::string(file) + ".tmp"));
  }
  void unblock(const char* file) {
    std::filesystem::remove(p->saves / (std::string(file) + ".tmp"));
  }
  void store(const std::string& section, const std::string& key, const std::string& value) {
    server::host_store(service, section, key, value);
    ASSERT_TRUE(until([&] {
      return to_display(game().client().stores.orv_ini_game_read(Value(section), Value(key))) ==
             value;
    }));
  }
};

enum class Press : std::uint8_t { Click, Type, Drag, Key, None };

struct Step {
  std::string what;
  RoomId room;
  std::string control;  // the kind pressed
  Press press = Press::Click;
  std::string text;  // typed; "{name}" and "{password}" stand for the run's account
  Key key = Key::None;
  std::function<bool(Walker&)> landed;
  std::function<void(Walker&)> before = nullptr;
  Vec2 offset{};     // from the middle of the control's picture
  Vec2 drag{0, 50};  // how far a drag moves the held button
};

// A kind of the front end's own table, or of the table that the match shares.
KindId kind_of(std::string_view name) {
  const KindId front = front_kinds::id_of(name);
  return front.valid() ? front : kinds::id_of(name);
}

// The middle of an instance's picture, moved by the offset, in the room.
Vec2 in_room(Engine& e, const Instance& i, Vec2 offset) {
  Vec2 c{i.x, i.y};
  if (const SpriteDef* s = e.assets().sprite(i.sprite)) {
    c.x += (s->width / 2.0 - s->origin.x) * i.image_xscale;
    c.y += (s->height / 2.0 - s->origin.y) * i.image_yscale;
  }
  c.x += offset.x;
  c.y += offset.y;
  return c;
}

// The same point in the window's picture.
Vec2 where(Engine& e, const Instance& i, Vec2 offset) {
  const Vec2 c = in_room(e, i, offset);
  const Room& r = e.room();
  if (!r.views_enabled) return c;
  const View& v = r.views[0];
  return {v.port.x1 + (c.x - v.area.x1) * v.port.width() / v.area.width(),
          v.port.y1 + (c.y - v.area.y1) * v.port.height() / v.area.height()};
}

// A skin slot's press wears the skin it shows and saves it at once.
std::function<bool(Walker&)> worn(bool parachute, int slot) {
  return [parachute, slot](Walker& w) {
    const front::Progress& pr = w.game().progress();
    const auto i = static_cast<std::size_t>(slot + (parachute ? pr.pageb : pr.page));
    const int skin = parachute ? pr.owns[i] : pr.own[i];
    const double saved = w.ini("config.ini", parachute ? "3" : "2", parachute ? "3" : "2", -1);
    const SpriteId on = parachute ? w.game().profile().sprite2 : w.game().profile().sprite;
    return saved == skin && on.value == skin;
  };
}

// Before a slot's press, the worn skin becomes the empty mark, in memory and on disk, which no
// slot shows: only a press that lands can wear the slot's skin.
std::function<void(Walker&)> take_off(bool parachute) {
  return [parachute](Walker& w) {
    const int none = parachute ? skins::kEmptyParachute : skins::kEmptyCube;
    (parachute ? w.game().profile().sprite2 : w.game().profile().sprite) = SpriteId{none};
    IniFile config(w.p->saves / "config.ini");
    config.write_real(parachute ? "3" : "2", parachute ? "3" : "2", none);
    ASSERT_TRUE(config.close());
  };
}

// The skins that the fresh save owns when the skins screen opens: the first of each kind, the
// shop's two cube offers and its first parachute offer, and both gem rewards.
constexpr int kFreshCubes = 4;
constexpr int kFreshParachutes = 3;

std::vector<Step> the_walk(bool full) {
  using namespace rooms;
  std::vector<Step> s;
  auto room_is = [](RoomId r) { return [r](Walker& w) { return w.p->room() == r; }; };
  auto opened = [](std::string url) { return [url](Walker& w) { return w.opened(url); }; };
  // The login form.
  s.push_back({"login: the name field", rm_login, "nickname_field", Press::Type, "{name}",
               Key::None, [](Walker& w) {
                 return w.game().progress().nickname == w.name &&
                        w.p->first("password_field") != nullptr;
               }});
  s.push_back({"login: the password field", rm_login, "password_field", Press::Type, "{password}",
               Key::None, [](Walker& w) { return w.game().progress().password == kPassword; }});
  s.push_back({"login: Register", rm_login, "registerbt", Press::Click, "", Key::None,
               opened("/en/register/")});
  s.push_back({"login: Login", rm_login, "loginbt", Press::Click, "", Key::None, [](Walker& w) {
                 return w.p->room() == rm_menus &&
                        IniFile(w.p->saves / "account.ini").read_string("account", "name", "") ==
                            w.name;
               }});
  // The menu's settings and links.
  s.push_back({"menu: sound opens the volume track", rm_menus, "sound_button", Press::Click, "",
               Key::None, [](Walker& w) { return w.p->first("soundbar") != nullptr; }});
  s.push_back({"menu: the volume knob", rm_menus, "scontrol", Press::Drag, "", Key::None,
               [](Walker& w) { return std::abs(w.game().progress().audio - 0.5) < 0.05; }});
  s.push_back({"menu: sound closes the volume track", rm_menus, "sound_button", Press::Click, "",
               Key::None, [](Walker& w) { return w.p->first("soundbar") == nullptr; }});
  s.push_back({"menu: fullscreen", rm_menus, "fscr", Press::Click, "", Key::None, [](Walker& w) {
                 return w.p->backend.fullscreen() && w.ini("cubes.ini", "cfg", "full") == 1;
               }});
  s.push_back(
      {"menu: donation", rm_menus, "donating", Press::Click, "", Key::None, opened(kDonate)});
  for (const auto& [kind, url] :
       {std::pair{"yt", "video"}, std::pair{"tw", "blog"}, std::pair{"discord", "chat"},
        std::pair{"other_game_button", "other"}})
    s.push_back({std::string("menu: link ") + kind, rm_menus, kind, Press::Click, "", Key::None,
                 opened(std::string("http://") + url + ".example/")});
  // The news.
  s.push_back({"menu: News", rm_menus, "newsbt", Press::Click, "", Key::None, room_is(rm_news)});
  s.push_back({"news: ?", rm_news, "news_button", Press::Click, "", Key::None,
               [](Walker& w) { return w.said("frobex"); }});
  s.push_back(
      {"news: Back", rm_news, "back_button", Press::Click, "", Key::None, room_is(rm_menus)});
  // The moderators' panel: each picker's arrows go round its catalogue, and each row sends a
  // price with its picker's skin, which the next run's shop reads through the service.
  s.push_back({"menu: Mods", rm_menus, "modbt", Press::Click, "", Key::None, room_is(rm_mods)});
  struct Picker {
    const char *picker, *prev, *next;
    int last;
  };
  for (const Picker& k :
       {Picker{"cube1mod", "ch1", "ch2", 22}, Picker{"cube2mod", "chb1", "chb2", 22},
        Picker{"para1mod", "chp1", "chp2", 21}, Picker{"para2mod", "chpb1", "chpb2", 21}}) {
    const std::string picker = k.picker;
    for (const auto& [arrow, number] : {std::pair{k.prev, k.last}, std::pair{k.next, 1}})
      s.push_back({std::string("mods: ") + arrow, rm_mods, arrow, Press::Click, "", Key::None,
                   [picker, number](Walker& w) {
                     return w.get<front::SkinPicker>(picker)->number == number;
                   }});
  }
  // The second cube offer is another skin than the first, so that both can be bought; the two
  // parachute offers are one skin.
  for (int i = 0; i < 4; ++i) {
    const front::SendRow& r = front::kSendRows[static_cast<std::size_t>(i)];
    const std::string price = std::array{"0", "5", "80", "150"}[static_cast<std::size_t>(i)];
    const int offer = i == 1 ? 2 : 1;
    const int box = r.box;
    s.push_back({"mods: price box " + std::to_string(i + 1), rm_mods,
                 "icon" + std::to_string(i + 1), Press::Type, price, Key::None,
                 [box, price](Walker& w) { return w.box(box) == price; }});
    s.push_back({"mods: " + std::string(r.button), rm_mods, std::string(r.button), Press::Click, "",
                 Key::None,
                 [r, price, box, offer](Walker& w) {
                   auto& st = w.game().client().stores;
                   return st.orv_ini_game_read(Value("prices"), Value(r.price_key)) ==
                              Value(price) &&
                          st.orv_ini_game_read(Value(r.offer_section), Value(r.offer_key)) ==
                              Value(offer) &&
                          w.box(box).empty();
                 },
                 [r, offer](Walker& w) { w.get<front::SkinPicker>(r.picker)->number = offer; }});
  }
  s.push_back({"mods: the ban box", rm_mods, "ban", Press::Type, "victim", Key::None,
               [](Walker& w) { return w.box(front::kBanBox) == "victim"; }});
  s.push_back({"mods: Ban", rm_mods, "banp", Press::Click, "", Key::None,
               [](Walker& w) {
                 return w.get<front::BanButton>("banp")->line() == "User banned succesfully";
               },
               [](Walker& w) {
                 w.p->backend.script_dialog({-1, true, "walked into", 0});
                 w.p->backend.script_dialog({-1, true, "", 1});
               }});
  s.push_back(
      {"mods: Back", rm_mods, "back_button", Press::Click, "", Key::None, room_is(rm_menus)});
  // The shop, with the prices just sent: cube offer 1 is free, offer 2 costs 5 and the
  // parachute offers 80 and 150. The fresh save brings 85 orbs, enough for the first three; the
  // full save owns every cube skin, has two parachute slots free and a balance of 1000.
  s.push_back({"menu: Shop", rm_menus, "shopbt", Press::Click, "", Key::None, room_is(rm_shop),
               [](Walker& w) {
                 if (!w.full) w.game().profile().orbshop = 85;
               }});
  s.push_back(
      {"shop: buy cube offer 1", rm_shop, "buy", Press::Click, "", Key::None, [](Walker& w) {
         const auto& own = w.game().progress().own;
         return w.full ? w.game().profile().orbshop == 1000 &&
                             w.get<front::BuyButton>("buy")->state() == front::GrantState::Done
                       : w.game().profile().orbshop == 85 && own[2] == 1;
       }});
  // The full save owns the skin already, and its press can change nothing.
  if (!full)
    s.push_back(
        {"shop: buy cube offer 2", rm_shop, "buyB", Press::Click, "", Key::None, [](Walker& w) {
           return w.game().profile().orbshop == 80 && w.game().progress().own[3] == 2;
         }});
  s.push_back(
      {"shop: buy parachute offer 1", rm_shop, "buy2", Press::Click, "", Key::None, [](Walker& w) {
         // Paid: the skin lands one slot a step, and the Back that soon follows waits for it.
         const auto& owns = w.game().progress().owns;
         return w.full ? w.game().profile().orbshop == 920
                       : w.game().profile().orbshop == 0 && owns[2] == 160;
       }});
  // Refused while the first offer is still placing the same skin, one slot a step on its way to
  // slot 29: nobody pays twice for one skin. On the fresh save the skin has landed already, and
  // the press could change nothing.
  if (full)
    s.push_back({"shop: buy parachute offer 2, the same skin", rm_shop, "buy2B", Press::Click, "",
                 Key::None, [](Walker& w) { return w.game().profile().orbshop == 920; }});
  s.push_back({"shop: Back while the skins cannot be saved", rm_shop, "back_button", Press::Click,
               "", Key::None,
               [](Walker& w) {
                 // Told, with the file; and the balance on disk keeps the orbs paid for the
                 // skins that are not on disk.
                 return w.p->room() == rm_menus && w.said("Could not save the owned skins") &&
                        w.said((w.p->saves / "cubes.ini").string()) &&
                        w.balance() == (w.full ? 1000 : 85) &&
                        w.ini("cubes.ini", w.full ? "paras" : "cubes", w.full ? "29" : "2", 0) ==
                            (w.full ? 9 : 0);
               },
               [](Walker& w) { w.block("cubes.ini"); }});
  // The skins screen: the gem reward, every slot of the first pages, and the last slot of
  // every page of both kinds, where it holds a skin. The fresh save is given ten gems here; the
  // full save has them, but no cube slot left for the first reward.
  s.push_back({"menu: Skins", rm_menus, "iconsbt", Press::Click, "", Key::None, room_is(rm_icons),
               [](Walker& w) { w.unblock("cubes.ini"); }});
  const auto owned = [](const auto& list, int skin) {
    return std::find(list.begin(), list.end(), skin) != list.end();
  };
  s.push_back({"skins: the gem reward, first press", rm_icons, "eventcube", Press::Click, "",
               Key::None,
               [owned](Walker& w) {
                 auto* g = w.get<front::GemReward>("eventcube");
                 return w.full ? g->cube_state() == front::GrantState::Granted
                               : owned(w.game().progress().own, skins::kGemCube);
               },
               [](Walker& w) {
                 if (!w.full) w.game().progress().tumbras = 10;
               }});
  s.push_back(
      {"skins: the gem reward, second press", rm_icons, "eventcube", Press::Click, "", Key::None,
       [owned](Walker& w) { return owned(w.game().progress().owns, skins::kGemParachute); }});
  // Each slot of the first page, then each page forward with its last slot, then one back. A
  // press on an empty slot does nothing that a walk could see, so only slots that hold a skin
  // are pressed.
  struct Kind {
    bool parachute;
    const char *name, *slot, *next, *prev;
    int slots, last, filled;
  };
  for (const Kind& k :
       {Kind{false, "cube", "own", "pageplus", "pageminus", 10, 30, full ? 40 : kFreshCubes},
        Kind{true, "parachute", "owns", "pagebplus", "pageb_button", 3, 27,
             full ? 30 : kFreshParachutes}}) {
    const bool para = k.parachute;
    auto page_is = [para](int page) {
      return [para, page](Walker& w) {
        return (para ? w.game().progress().pageb : w.game().progress().page) == page;
      };
    };
    auto press_slot = [&](int i, int page) {
      if (page + i > k.filled) return;
      s.push_back({std::string("skins: ") + k.name + " slot " + std::to_string(i) +
                       (page == 0 ? "" : " of page " + std::to_string(page)),
                   rm_icons, k.slot + std::to_string(i), Press::Click, "", Key::None, worn(para, i),
                   take_off(para)});
    };
    for (int i = 1; i <= k.slots; ++i)
      press_slot(i, 0);
    for (int page = k.slots; page <= k.last; page += k.slots) {
      s.push_back({std::string("skins: ") + k.next + " to page " + std::to_string(page), rm_icons,
                   k.next, Press::Click, "", Key::None, page_is(page)});
      press_slot(k.slots, page);
    }
    s.push_back({std::string("skins: ") + k.prev, rm_icons, k.prev, Press::Click, "", Key::None,
                 page_is(k.last - k.slots)});
  }
  s.push_back({"skins: Back saves the skins, and with them their charge", rm_icons, "back_button",
               Press::Click, "", Key::None, [](Walker& w) {
                 if (w.p->room() != rm_menus) return false;
                 if (!w.full)
                   return w.ini("cubes.ini", "cubes", "2") == 1 &&
                          w.ini("cubes.ini", "cubes", "3") == 2 && w.balance() == 0;
                 return w.ini("cubes.ini", "paras", "29") == 160 &&
                        w.ini("cubes.ini", "paras", "30") == skins::kGemParachute &&
                        w.balance() == 920;
               }});
  // The vault.
  s.push_back(
      {"menu: Vault", rm_menus, "gotovault", Press::Click, "", Key::None, room_is(rm_vault)});
  s.push_back({"vault: the code box", rm_vault, "vaultbox", Press::Type, "plim", Key::None,
               [](Walker& w) { return w.box(front::kVaultBox) == "plim"; }});
  s.push_back(
      {"vault: the vault button", rm_vault, "vaultp", Press::Click, "", Key::None, [](Walker& w) {
         const std::string& reply = w.get<front::VaultButton>("vaultp")->reply();
         if (w.full) return reply != "welcome soldier" && w.box(front::kVaultBox).empty();
         return reply == "He is better than garvik" &&
                w.game().progress().own[kFreshCubes + 1] == 39;
       }});
  s.push_back({"vault: Back", rm_vault, "back_button", Press::Click, "", Key::None, [](Walker& w) {
                 return w.p->room() == rm_menus &&
                        (w.full ||
                         w.ini("cubes.ini", "cubes", std::to_string(kFreshCubes + 1)) == 39);
               }});
  // The update page, while the service asks for another version.
  s.push_back({"menu: Play with an old version", rm_menus, "play_button", Press::Click, "",
               Key::None, room_is(rm_update), [](Walker& w) { w.store("game", "version", "12"); }});
  s.push_back(
      {"update: Update", rm_update, "update_button", Press::Click, "", Key::None, opened(kUpdate)});
  s.push_back({"update: Back", rm_update, "back_button", Press::Click, "", Key::None,
               room_is(rm_menus), [](Walker& w) { w.store("game", "version", "13"); }});
  // Through the lobby to the match: its cells, its build keys, a wall built, and the quit.
  s.push_back({"menu: Play through the lobby", rm_menus, "play_button", Press::Click, "", Key::None,
               [](Walker& w) { return w.p->room() == room0 && w.cube() != nullptr; }});
  // The fist is in hand at spawn, so key 1 follows key 2; the wall cell comes last, for the build.
  constexpr std::array kCellKeys{Key::Num2, Key::Num1, Key::Num3, Key::Num4,
                                 Key::F2,   Key::F3,   Key::F1};
  constexpr std::array kCells{1, 0, 2, 3, 5, 6, 4};
  for (std::size_t i = 0; i < kCellKeys.size(); ++i) {
    const int cell = kCells[i];
    s.push_back({"match: key of cell " + std::to_string(cell + 1), room0, "", Press::Key, "",
                 kCellKeys[i], [cell](Walker& w) { return w.cube()->inv.using_cell == cell; }});
  }
  // Held for a frame: a piece takes its ghost's look in its first step, and only a ghost is
  // placed by the release.
  s.push_back({"match: a press above the cube builds a wall", room0, "cube", Press::Drag, "",
               Key::None,
               [](Walker& w) {
                 return w.p->engine().count(kinds::floor) > w.remembered && w.cube()->st.orbs == 90;
               },
               [](Walker& w) {
                 w.remembered = w.p->engine().count(kinds::floor);
                 w.cube()->st.orbs = 100;
               },
               Vec2{0, -96}, Vec2{0, 0}});
  s.push_back({"match: quit while the balance cannot be saved", room0, "return_button",
               Press::Click, "", Key::None,
               [](Walker& w) {
                 return w.said("Could not save the 57 orbs of this match") &&
                        w.said((w.p->saves / "config.ini").string());
               },
               [](Walker& w) {
                 w.block("config.ini");
                 w.cube()->st.orbs = 57;
                 w.remembered = w.game().profile().orbshop + 57;
               }});
  s.push_back({"after the quit the game starts again and keeps the orbs", rm_menus, "", Press::None,
               "", Key::None, [](Walker& w) { return w.game().profile().orbshop == w.remembered; },
               [](Walker& w) { w.unblock("config.ini"); }});
  s.push_back(
      {"menu: Shop again", rm_menus, "shopbt", Press::Click, "", Key::None, room_is(rm_shop)});
  s.push_back({"shop: Back saves the orbs kept", rm_shop, "back_button", Press::Click, "",
               Key::None, [](Walker& w) { return w.balance() == w.remembered; }});
  // Last, the two that leave.
  s.push_back({"menu: logout", rm_menus, "logout", Press::Click, "", Key::None,
               [](Walker& w) { return !std::filesystem::exists(w.p->saves / "account.ini"); }});
  s.push_back({"menu: Exit", rm_menus, "exit_button", Press::Click, "", Key::None,
               [](Walker& w) { return w.game().exit_requested() == Engine::Exit::End; }});
  return s;
}

// Every cube skin but the gem reward in all 40 slots; every parachute but the gem reward and
// the shop's offer in 28 of 30; every find made; a balance of 1000.
void write_full_save(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::vector<int> cubes, paras;
  for (const skins::SkinRow& r : skins::kSkinTable) {
    if (r.kind == skins::Cube && r.number != skins::kGemCube) cubes.push_back(r.number);
    if (r.kind == skins::Parachute && r.number != skins::kGemParachute && r.number != 160)
      paras.push_back(r.number);
  }
  IniFile c(dir / "cubes.ini");
  for (int i = 1; i <= 40; ++i)
    c.write_real("cubes", std::to_string(i), cubes[static_cast<std::size_t>(i - 1) % cubes.size()]);
  for (int i = 1; i <= 30; ++i)
    c.write_real("paras", std::to_string(i),
                 i <= 28 ? paras[static_cast<std::size_t>(i - 1) % paras.size()] : 9);
  for (const char* section : {"tumbra", "tumbras"}) {
    c.write_real(section, "0", 10);
    for (int i = 1; i <= 10; ++i)
      c.write_real(section, std::to_string(i), 1);
  }
  ASSERT_TRUE(c.close());
  IniFile config(dir / "config.ini");
  config.write_real("1", "1", 1000);
  config.write_real("2", "2", cubes[0]);
  config.write_real("3", "3", paras[0]);
  ASSERT_TRUE(config.close());
}

class Walk : public Games {
 protected:
  // The pages of the donation and update buttons, in the store before the service opens it.
  void SetUp() override {
    server::host_store(root / "service", "donate", "url", kDonate);
    server::host_store(root / "service", "game", "update", kUpdate);
    Games::SetUp();
  }

  Player& start_walker(const std::string& name) {
    Player& p = start(name);
    p.options.front.video_url = "http://video.example/";
    p.options.front.microblog_url = "http://blog.example/";
    p.options.front.chat_url = "http://chat.example/";
    p.options.front.other_game_url = "http://other.example/";
    restart(p);
    return p;
  }

  void walk(Player& p, const std::string& name, bool full) {
    Walker w;
    w.p = &p;
    w.full = full;
    w.name = name;
    w.service = root / "service";
    w.until = [this](const std::function<bool()>& f) { return until(f); };
    for (const Step& s : the_walk(full)) {
      const std::string where_ = s.what + (full ? " (full save)" : " (fresh save)");
      ASSERT_TRUE(until([&] { return p.room() == s.room; })) << where_ << ": never reached";
      frames(2);
      if (s.before) s.before(w);
      w.dialogs_seen = p.backend.dialogs().size();
      if (s.press == Press::Key) {
        p.key(s.key);
      } else if (s.press != Press::None) {
        const KindId kind = kind_of(s.control);
        ASSERT_TRUE(until([&] { return p.engine().first(kind) != nullptr; }, 300))
            << where_ << ": no " << s.control;
        // A press on a window over the control would be the window's: as a player does, the
        // walker waits for a notice there to go.
        ASSERT_TRUE(until(
            [&] {
              return !p.game->windows().covers(
                  in_room(p.engine(), *p.engine().first(kind), s.offset));
            },
            300))
            << where_ << ": a window stays over " << s.control;
        const Vec2 at = where(p.engine(), *p.engine().first(kind), s.offset);
        if (s.press == Press::Drag) {
          p.drag(at.x, at.y, s.drag.x, s.drag.y);
        } else {
          p.click(at.x, at.y);
        }
        if (s.press == Press::Type) {
          frames(3);
          const std::string text = s.text == "{name}"       ? name
                                   : s.text == "{password}" ? kPassword
                                                            : s.text;
          p.type(text);
          frames(static_cast<int>(text.size()) * 2 + 2);
        }
      }
      frames(4);
      // A step may wait on the service (the login's hashing): its bound is time, not frames.
      EXPECT_TRUE(until_within([&] { return s.landed(w); }, std::chrono::seconds(60))) << where_;
    }
    p.game->end();
  }
};

TEST_F(Walk, EveryControlOfEveryScreenOnAFreshSaveAndOnAFullOne) {
  Player& first = start_walker("fresh");
  auto& login = first.game->client().login;
  ASSERT_TRUE(until([&] { return login.orv_info_isconnected(); }));
  // One registration at a time: the service takes a connection's next one only after the last.
  // Making the account a moderator tells that it exists (the banned one is a moderator too).
  for (const char* account : {"victim", "walker1", "walker2"}) {
    login.orv_register(account, kPassword, kPassword, std::string(account) + "@example.com",
                       Value(-5));
    ASSERT_TRUE(until([&] { return server::host_make_moderator(root / "service", account); }));
  }
  walk(first, "walker1", false);
  players.clear();

  write_full_save(root / "full");
  Player& second = start_walker("full");
  walk(second, "walker2", true);
}

// Saves that fail on the way: what they leave unstored survives the match's restart, is written
// by the next save that succeeds (here the game's end), and is told as lost when the end cannot
// write it either.
class Unsaved : public Walk {
 protected:
  // A cube offer for the shop, in the store before the service opens it.
  void SetUp() override {
    server::host_store(root / "service", "cubes", "cube1", "1");
    server::host_store(root / "service", "prices", "price1", "30");
    Walk::SetUp();
  }
  std::string toast(Player& p) {
    auto& w = p.game->windows();
    const layout::ElementId top = w.root(windows::WindowKind::message);
    if (!w.engine().store().alive(top)) return "";  // never shown
    return w.engine().store().text(w.engine().find(top, "message.title"), layout::slot::text);
  }
  void press(Player& p, std::string_view control) {
    const KindId kind = kind_of(control);
    ASSERT_TRUE(until([&] { return p.engine().first(kind) != nullptr; })) << control;
    frames(2);
    const Vec2 at = where(p.engine(), *p.engine().first(kind), {});
    p.click(at.x, at.y);
    frames(3);
  }
  static void block(Player& p, const char* file, bool on) {
    const auto copy = p.saves / (std::string(file) + ".tmp");
    if (on) std::filesystem::create_directories(copy);
    if (!on) std::filesystem::remove(copy);
  }
  bool said(Player& p, std::size_t from, std::string_view part) {
    const auto& d = p.backend.dialogs();
    for (std::size_t i = from; i < d.size(); ++i)
      if (d[i].text.find(part) != std::string::npos) return true;
    return false;
  }
  // From the menu into a match, and out by the quit button with these orbs: the game restarts
  // and logs in again by itself.
  void quit_a_match(Player& p, double orbs) {
    press(p, "play_button");
    ASSERT_TRUE(until([&] { return p.engine().first(kinds::cube) != nullptr; }));
    dynamic_cast<match::Cube*>(p.engine().first(kinds::cube))->st.orbs = orbs;
    press(p, "return_button");
    ASSERT_TRUE(until([&] { return p.room() == rooms::rm_menus; }));
  }
  double saved(Player& p, const char* file, const char* section, const char* key) {
    return IniFile(p.saves / file).read_real(section, key, -1);
  }
  // A game whose save holds this balance, logged in at its menu.
  Player& logged_in_with(const std::string& name, double balance) {
    Player& p = start_walker(name);
    IniFile config(p.saves / "config.ini");
    config.write_real("1", "1", balance);
    EXPECT_TRUE(config.close());
    restart(p);
    EXPECT_TRUE(log_in(p, name));
    return p;
  }
};

TEST_F(Unsaved, OrbsKeptAfterAFailedSaveAreSavedAtTheEndOrToldLost) {
  for (const bool writable_at_end : {true, false}) {
    Player& p = start_walker(writable_at_end ? "kept" : "lost");
    ASSERT_TRUE(log_in(p, writable_at_end ? "kept" : "lost"));
    block(p, "config.ini", true);
    const std::size_t before = p.backend.dialogs().size();
    quit_a_match(p, 57);
    EXPECT_TRUE(said(p, before, "Could not save the 57 orbs of this match"));
    EXPECT_EQ(p.game->profile().orbshop, 57);
    block(p, "config.ini", !writable_at_end);
    const std::size_t at_end = p.backend.dialogs().size();
    p.game->end();
    if (writable_at_end) {
      EXPECT_EQ(saved(p, "config.ini", "1", "1"), 57);
      EXPECT_EQ(p.backend.dialogs().size(), at_end);
    } else {
      EXPECT_TRUE(said(p, at_end,
                       "Could not save the orb balance: " + (p.saves / "config.ini").string() +
                           ": cannot create: "));
      EXPECT_TRUE(said(p, at_end, "The game ends without it."));
    }
    players.clear();
  }
}

// The orbs of a match whose save failed are kept in memory, and every later write of the
// balance's file holds them: the end of the game that kept them (the window closed while the
// dialog told of the failure), and, after the restart, the worn skin's write, which shares the
// file.
TEST_F(Unsaved, OrbsKeptAfterAFailedSaveGoWithEveryLaterWriteOfTheirFile) {
  for (const bool end_at_once : {true, false}) {
    const std::string name = end_at_once ? "closer" : "wearer";
    Player& p = logged_in_with(name, 1140);
    press(p, "play_button");
    ASSERT_TRUE(until([&] { return p.engine().first(kinds::cube) != nullptr; }));
    dynamic_cast<match::Cube*>(p.engine().first(kinds::cube))->st.orbs = 200;
    block(p, "config.ini", true);
    const std::size_t before = p.backend.dialogs().size();
    if (end_at_once) {
      // Frame by frame, so that the game that kept them is the one that ends.
      ASSERT_TRUE(until([&] { return p.engine().first(kinds::return_button) != nullptr; }));
      frames(2);
      const Instance* quit = p.engine().first(kinds::return_button);
      const Vec2 at = where(p.engine(), *quit, {});
      p.click(at.x, at.y);
      for (int i = 0; i < 60 && !said(p, before, "Could not save the 200 orbs"); ++i)
        p.game->frame();
      ASSERT_TRUE(said(p, before, "Could not save the 200 orbs of this match")) << name;
      block(p, "config.ini", false);
      p.game->end();
      EXPECT_EQ(saved(p, "config.ini", "1", "1"), 1340) << name;
    } else {
      press(p, "return_button");
      ASSERT_TRUE(until([&] { return p.room() == rooms::rm_menus; }));
      ASSERT_TRUE(said(p, before, "Could not save the 200 orbs of this match")) << name;
      block(p, "config.ini", false);
      press(p, "iconsbt");
      ASSERT_TRUE(until([&] { return p.room() == rooms::rm_icons; }));
      press(p, "own1");
      ASSERT_TRUE(until([&] { return saved(p, "config.ini", "2", "2") == skins::kFirstCube; }));
      EXPECT_EQ(saved(p, "config.ini", "1", "1"), 1340) << name;
      const std::size_t at_end = p.backend.dialogs().size();
      p.game->end();
      EXPECT_EQ(saved(p, "config.ini", "1", "1"), 1340) << name;
      EXPECT_EQ(p.backend.dialogs().size(), at_end) << name;
    }
    players.clear();
  }
}

TEST_F(Unsaved, ASkinBoughtWhileItsFileCannotBeWrittenIsStillOwnedAfterTheRestart) {
  const int skin = skins::catalogue_skin(skins::Cube, 1)->value;
  Player& p = start_walker("buyer");
  {
    IniFile config(p.saves / "config.ini");
    config.write_real("1", "1", 100);
    ASSERT_TRUE(config.close());
  }
  restart(p);
  ASSERT_TRUE(log_in(p, "buyer"));
  press(p, "shopbt");
  ASSERT_TRUE(until([&] { return p.room() == rooms::rm_shop; }));
  press(p, "buy");
  ASSERT_TRUE(until([&] { return p.game->progress().own[2] == skin; }));
  block(p, "cubes.ini", true);
  const std::size_t before = p.backend.dialogs().size();
  press(p, "back_button");
  ASSERT_TRUE(until([&] { return p.room() == rooms::rm_menus; }));
  EXPECT_TRUE(said(p, before, "Could not save the owned skins"));
  EXPECT_EQ(saved(p, "config.ini", "1", "1"), 100);  // the charge stays until the skin is stored
  // The restart after a match reloads the saves, and the skin and its price are still there.
  quit_a_match(p, 0);
  EXPECT_EQ(p.game->progress().own[2], skin);
  EXPECT_EQ(p.game->profile().orbshop, 70);
  EXPECT_EQ(saved(p, "config.ini", "1", "1"), 100);
  block(p, "cubes.ini", false);
  p.game->end();
  EXPECT_EQ(saved(p, "cubes.ini", "cubes", "2"), skin);
  EXPECT_EQ(saved(p, "config.ini", "1", "1"), 70);
}

// A dialog would stop the game while the others play on: in a match, a failed save is told in
// the toast, and the match goes on.
TEST_F(Unsaved, ACollectibleThatCannotBeSavedInAMatchIsToldInTheToast) {
  Player& p = start_walker("finder");
  ASSERT_TRUE(log_in(p, "finder"));
  press(p, "play_button");
  ASSERT_TRUE(until([&] { return p.engine().first(kinds::cube) != nullptr; }));
  block(p, "cubes.ini", true);
  const std::size_t before = p.backend.dialogs().size();
  // The collectible comes to the cube, wherever the cube is.
  ASSERT_TRUE(until([&] {
    auto* find = p.engine().first(kinds::tumbra_pickup(0));
    const Instance* cube = p.engine().first(kinds::cube);
    if (find == nullptr || cube == nullptr) return p.game->progress().tumbra_found[1] == 1;
    find->x = cube->x;
    find->y = cube->y;
    return false;
  }));
  EXPECT_TRUE(until([&] { return toast(p).starts_with("Could not save the collectible found: "); }))
      << toast(p);
  EXPECT_EQ(p.backend.dialogs().size(), before);
  EXPECT_EQ(p.room(), rooms::room0);
  EXPECT_NE(p.engine().first(kinds::cube), nullptr);
}

// Back from the shop with the skins' file unwritable tells what was not saved, and speaks of
// orbs paid only after a purchase.
TEST_F(Unsaved, TheShopsFailedSaveSpeaksOfAPaymentOnlyAfterAPurchase) {
  const std::string paid = "the saved balance keeps the orbs paid for them";
  for (const bool buy : {false, true}) {
    const std::string name = buy ? "payer" : "looker";
    Player& p = logged_in_with(name, 100);
    press(p, "shopbt");
    ASSERT_TRUE(until([&] { return p.room() == rooms::rm_shop; }));
    if (buy) {
      press(p, "buy");
      ASSERT_TRUE(until([&] { return p.game->progress().own[2] != skins::kEmptyCube; }));
    }
    block(p, "cubes.ini", true);
    const std::size_t before = p.backend.dialogs().size();
    press(p, "back_button");
    ASSERT_TRUE(until([&] { return p.room() == rooms::rm_menus; }));
    EXPECT_TRUE(said(p, before, "Could not save the owned skins: ")) << name;
    EXPECT_EQ(said(p, before, paid), buy) << name;
    players.clear();
  }
}

// Without a browser, a button that opens a page shows its address in the toast instead.
TEST_F(Unsaved, APageThatNoBrowserOpensIsShownInTheToast) {
  Player& p = start_walker("reader");
  p.backend.refuse_browser = true;
  const char* shown = "Open this page in your browser: ";
  ASSERT_TRUE(until([&] { return p.room() == rooms::rm_login; }));
  press(p, "registerbt");
  EXPECT_TRUE(until(
      [&] { return toast(p) == std::string(shown) + "http://127.0.0.1:25580/en/register/"; }));
  ASSERT_TRUE(log_in(p, "reader"));
  for (const auto& [control, label] : {std::pair{"yt", "http://video.example/"},
                                       std::pair{"donating", "http://donate.example/\\#give"}}) {
    press(p, control);
    EXPECT_TRUE(until([&] { return toast(p) == shown + std::string(label); }))
        << control << ": " << toast(p);
  }
  EXPECT_TRUE(p.backend.opened_urls().empty());
}

}  // namespace
}  // namespace cf::test
