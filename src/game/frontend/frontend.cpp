#include "game/frontend/frontend.h"

#include "game/common/front_kinds.h"
#include "game/common/front_rooms.h"
#include "game/common/kinds.h"
#include "game/frontend/art.h"
#include "game/frontend/login_form.h"
#include "game/frontend/saves.h"

namespace cf::front {
namespace {

Instance* put(Engine& e, std::string_view kind, double x, double y) {
  return e.create(front_kinds::id_of(kind), x, y);
}

void layout_login(Engine& e, FrontContext& ctx) {
  put(e, "serverstatus", 640, 40);
  // The service's login window takes its text from a keyboard alone (the game leaves the
  // windows' on-screen keyboard off), so a phone keeps to the form, whose boxes ask the
  // system's text entry.
  if (ctx.settings.login_window && !e.phone()) {
    e.create(kinds::login, 0, 0);
    return;
  }
  // The buttons first, so that a remembered account can hide them.
  put(e, "loginbt", 640, 560);
  put(e, "registerbt", 640, 650);
  e.create(kinds::nickname_field, 640, 300);
}

void layout_menu(Engine& e, FrontContext& ctx) {
  put(e, "serverstatus", 640, 30);
  put(e, "play_button", 640, 300);
  put(e, "lobbybt", 640, 400);
  put(e, "shopbt", 300, 300);
  put(e, "iconsbt", 300, 390);
  put(e, "gotovault", 300, 480);
  put(e, "newsbt", 980, 300);
  put(e, "exit_button", 980, 480);
  if (ctx.client.self.orv_self_admin_rights() > 0) put(e, "modbt", 980, 570);
  // The settings along the top left, where the volume track that opens under the sound button
  // has room; the links along the top right, their labels clear of the buttons below.
  // The phone has no fullscreen toggle: it comes last, so that it leaves no gap there.
  put(e, "sound_button", 80, 150);
  put(e, "logout", 200, 150);
  put(e, "fscr", 320, 150);
  put(e, "donating", 1120, 640);
  const FrontSettings& s = ctx.settings;
  double lx = 760;
  for (const auto& [kind, url] :
       {std::pair{"yt", &s.video_url}, std::pair{"tw", &s.microblog_url},
        std::pair{"discord", &s.chat_url}, std::pair{"other_game_button", &s.other_game_url}}) {
    if (!url->empty()) put(e, kind, lx, 150);
    lx += 120;
  }
  put(e, "banner", 0, 0);
}

void layout_shop(Engine& e) {
  put(e, "back_button", 80, 40);
  put(e, "orbshop_label", 1000, 60);
  const std::array<std::string_view, 4> offers{"cubes_offer", "cubes2_offer", "paras_offer",
                                               "paras2_offer"};
  const std::array<std::string_view, 4> prices{"price1", "price1B", "price2", "price2B"};
  const std::array<std::string_view, 4> buys{"buy", "buyB", "buy2", "buy2B"};
  for (std::size_t i = 0; i < 4; ++i) {
    const double x = 200 + 280.0 * static_cast<double>(i);
    // A parachute hangs above its origin: lower, its canopy stands level with the cubes.
    put(e, offers[i], x, i < 2 ? 260 : 300);
    put(e, prices[i], x - 40, 400);
    put(e, buys[i], x, 500);
  }
}

void layout_icons(Engine& e, FrontContext& ctx) {
  ctx.progress.page = ctx.progress.pageb = 0;
  put(e, "back_button", 80, 40);
  for (int i = 1; i <= 10; ++i)
    put(e, "own" + std::to_string(i), 220 + 120.0 * ((i - 1) % 5), i <= 5 ? 200 : 320);
  for (int i = 1; i <= 3; ++i)
    put(e, "owns" + std::to_string(i), 260 + 200.0 * (i - 1), 560);
  put(e, "pageminus", 100, 260);
  put(e, "pageplus", 860, 260);
  put(e, "pageb_button", 100, 530);
  put(e, "pagebplus", 860, 530);
  put(e, "playernamer", 1080, 250);
  // Its line of text, 96 below it, passes under the parachute page button.
  put(e, "eventcube", 960, 544);
}

void layout_vault(Engine& e) {
  put(e, "back_button", 80, 40);
  put(e, "vaultbox", 640, 200);
  put(e, "vaultp", 640, 400);
  put(e, "secreter", 1040, 380);
}

void layout_mods(Engine& e) {
  put(e, "back_button", 80, 40);
  put(e, "ban", 480, 100);
  put(e, "banp", 880, 100);
  const std::array<std::string_view, 4> pickers{"cube1mod", "cube2mod", "para1mod", "para2mod"};
  const std::array<std::pair<std::string_view, std::string_view>, 4> arrows{
      std::pair{"ch1", "ch2"}, std::pair{"chb1", "chb2"}, std::pair{"chp1", "chp2"},
      std::pair{"chpb1", "chpb2"}};
  for (std::size_t i = 0; i < 4; ++i) {
    const double x = 200 + 290.0 * static_cast<double>(i);
    put(e, pickers[i], x, 320);
    put(e, arrows[i].first, x - 70, 420);
    put(e, arrows[i].second, x + 70, 420);
    put(e, "icon" + std::to_string(i + 1), x, 540);
    put(e, "send" + std::to_string(i + 1), x, 640);
  }
}

}  // namespace

void register_scripts(ScriptTable& scripts, FrontContext* const& ctx, Engine* const& engine) {
  FrontContext* const* cp = &ctx;
  Engine* const* e = &engine;
  scripts.add(
      ScriptId{kManualLoginScript}, "manual_login_result", [cp, e](const std::vector<Value>& args) {
        manual_login_result(**cp, **e, args.empty() ? 0 : static_cast<int>(args[0].number()));
        return Value();
      });
  scripts.add(ScriptId{kAutoLoginScript}, "auto_login_result",
              [cp, e](const std::vector<Value>& args) {
                auto_login_result(**cp, **e, args.empty() ? 0 : static_cast<int>(args[0].number()));
                return Value();
              });
}

void register_road_rooms(Assets& assets) {
  for (const rooms::RoomRow& r : rooms::kRoadRooms)
    assets.add(RoomDef{r.id, std::string(r.name)});
}

void register_side_rooms(Assets& assets) {
  for (const rooms::RoomRow& r : rooms::kSideRooms)
    assets.add(RoomDef{r.id, std::string(r.name)});
}

void register_art(Assets& assets) {
  art::add_art(assets);
}

void register_room_code(GameCatalog& catalog, FrontContext* const& ctx, Engine* const& engine) {
  Engine* const* e = &engine;
  FrontContext* const* cp = &ctx;
  auto& code = catalog.room_creation;
  code[rooms::rm_ORV] = [e, cp] {
    Backend& b = (*e)->backend();
    const bool full = (*cp)->saves.load_cubes((*cp)->progress, (*cp)->profile);
    b.set_fullscreen(full);
    // A fullscreen that the system refuses is not asked for again at every start.
    if (full && !b.fullscreen()) (*cp)->saves.save_fullscreen(false);
  };
  code[rooms::rm_logo] = [e] { (*e)->create(kinds::logo, 640, 360); };
  code[rooms::rm_login] = [e, cp] { layout_login(**e, **cp); };
  code[rooms::rm_menus] = [e, cp] { layout_menu(**e, **cp); };
  code[rooms::rm_lobby] = [e] { (*e)->create(kinds::lobby, 640, 420); };
  code[rooms::rm_shop] = [e] { layout_shop(**e); };
  code[rooms::rm_icons] = [e, cp] { layout_icons(**e, **cp); };
  code[rooms::rm_vault] = [e] { layout_vault(**e); };
  code[rooms::rm_news] = [e] {
    Engine& en = **e;
    put(en, "back_button", 80, 40);
    for (int i = 1; i <= 3; ++i)
      put(en, "new" + std::to_string(i), 640, 140 + 60.0 * i);
    put(en, "news_button", 640, 480);
  };
  code[rooms::rm_update] = [e] {
    put(**e, "back_button", 80, 40);
    put(**e, "update_button", 640, 300);
  };
  code[rooms::rm_mods] = [e] { layout_mods(**e); };
}

}  // namespace cf::front
