// A stretch of a lone player's match as the window shows it, the same frames every run: the drop
// ship's flight, the jump off it, the fall and a walk to the right with a jump, written as BMP
// files FRAME.bmp (every EVERY-th frame from the 30th) to compare builds pixel by pixel:
//   match_shot OUT_DIR [FRAMES] [EVERY]
// (300 and 10 by default). Run it in a window: the picture is the window's.
#include <SDL_events.h>  // not SDL.h, which would take over main on some systems

#include <filesystem>
#include <iostream>
#include <string>
#include <tuple>

#include "game/common/kinds.h"
#include "game/common/profile.h"
#include "game/common/rooms.h"
#include "game/frontend/art.h"
#include "game/frontend/frontend.h"
#include "game/match/match.h"
#include "no_service.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/kinds.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using namespace cf;

// The map's hidden finds, which belong to the front end: here they only stand and show.
class Find final : public Instance {};

void add_finds(KindRegistry& kinds) {
  for (int i = 0; i < kinds::kCollectibleCount; ++i) {
    for (const auto& [id, name, art] :
         {std::tuple{kinds::tumbra_pickup(i), "tumbra_pickup", "spr_tumbra"},
          std::tuple{kinds::gem_pickup(i), "gem_pickup", "spr_gem"}}) {
      KindInfo info;
      info.id = id;
      info.name = name + std::to_string(i + 1);
      info.sprite = front::art::id_of(art);
      bind_class<Find>(info);
      kinds.add(std::move(info));
    }
  }
}

void key(SDL_Keycode k, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = k;
  SDL_PushEvent(&e);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::cerr << "usage: match_shot OUT_DIR [FRAMES] [EVERY]\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const int frames = argc > 2 ? std::stoi(argv[2]) : 300;
  const int every = argc > 3 ? std::stoi(argv[3]) : 10;
  std::filesystem::create_directories(out);
  SdlBackend backend("Cubefall", false);
  Assets assets(CF_ASSET_ROOT);
  match::register_assets(assets);
  front::register_art(assets);  // the finds hidden in the map
  pictures::NoService service;
  Profile profile;
  match::MatchContext ctx{service, service, profile};
  GameCatalog catalog;
  match::register_kinds(catalog.kinds, ctx);
  match::register_scripts(catalog.scripts, ctx);
  add_finds(catalog.kinds);
  Engine* running = nullptr;
  catalog.room_creation[rooms::room0] = [&running] { match::start_match_room(*running); };
  Engine engine(backend, assets, catalog, EngineConfig{});
  running = &engine;
  engine.start(rooms::room0);
  for (int f = 1; f <= frames; ++f) {
    // Off the ship, then a walk to the right, which speeds up to fractional positions, and a jump.
    if (f == 60) key(SDLK_SPACE, true);
    if (f == 62) key(SDLK_SPACE, false);
    if (f == 150) key(SDLK_d, true);
    if (f == 200) key(SDLK_w, true);
    if (f == 206) key(SDLK_w, false);
    engine.run_frame();
    if (f >= 30 && (f - 30) % every == 0 &&
        !backend.save_screenshot((out / (std::to_string(f) + ".bmp")).string())) {
      std::cerr << "cannot write " << (out / (std::to_string(f) + ".bmp")).string() << '\n';
      return 1;
    }
  }
  return 0;
}
