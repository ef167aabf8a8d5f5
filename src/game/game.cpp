/*
 * Builds one game in stages: assets and kinds are registered first, then the engine is made over
 * them, then the client, its windows and the front end. Several of these need each other, so early
 * ones are given pointers or relays that are filled in once the later ones exist. The engine
 * starts its first room only after all are bound. From then on each frame runs the engine and then
 * the connection watch, and end() saves before it raises the game-end event.
 */
#include "game/game.h"

#include "game/common/fonts.h"
#include "game/common/front_rooms.h"
#include "game/common/kinds.h"
#include "game/common/skins.h"
#include "game/common/sounds.h"
#include "game/common/sprites.h"
#include "game/frontend/connection_watch.h"
#include "game/frontend/frontend.h"
#include "game/frontend/saves.h"
#include "game/frontend/text_box.h"
#include "game/links.h"
#include "game/match/match.h"
#include "service/controller.h"
#include "service/engine_host.h"
#include "service/net_link.h"
#include "ui/layout/draw_canvas.h"
#include "ui/windows/client_port.h"
#include "ui/windows/engine_screen.h"

namespace cf {

struct Game::Parts {
  explicit Parts(const GameOptions& o)
      : assets(o.assets_root), saves(o.save_dir, o.use_keyring), settings(o.front) {}

  Assets assets;
  GameCatalog catalog;
  Profile profile;
  front::Progress progress;
  front::SaveFiles saves;
  front::TextBoxes boxes;
  front::FrontSettings settings;
  match::ClientLink match_service;
  ClientMatchChat match_chat;
  // Holds references to the three members named here, so they must be declared above it.
  match::MatchContext match_ctx{match_service, match_chat, profile};

  std::unique_ptr<Engine> engine;
  // The registered front-end code is given this pointer before the engine exists; it is set right
  // after the engine is made.
  Engine* engine_ptr = nullptr;
  std::unique_ptr<service::EngineHost> host;
  std::unique_ptr<service::NetLink> link;
  WindowsRelay relay;
  std::unique_ptr<service::Client> client;
  std::unique_ptr<windows::ClientPort> port;
  std::unique_ptr<windows::EngineScreen> screen;
  std::unique_ptr<layout::DrawCanvas> canvas;
  std::unique_ptr<windows::ClientLists> lists;
  std::unique_ptr<windows::ClientUpdates> updates;
  std::unique_ptr<windows::ServiceWindows> windows;
  std::unique_ptr<front::FrontContext> front;
  front::FrontContext* front_ptr = nullptr;
  front::ConnectionWatch connection_watch;
  bool ending = false;  // the game's end has begun
};

namespace {

std::string host_of(const std::string& address) {
  std::string h = address;
  if (auto p = h.find("://"); p != std::string::npos) h = h.substr(p + 3);
  if (auto p = h.find('/'); p != std::string::npos) h = h.substr(0, p);
  return h;
}

}  // namespace

Game::Game(Backend& backend, const GameOptions& o) : p_(std::make_unique<Parts>(o)) {
  // The callbacks below capture this reference. Parts lives on the heap and keeps its address
  // until the Game is destroyed, so they can use it after the constructor returns.
  Parts& p = *p_;
  // Replaces whatever address the front settings came with, so the front end and the service
  // client use the same one.
  p.settings.web_address = o.service.web_address;
  p.profile.unsaved = o.unsaved;
  // Assets: the front end's rooms, then the match room, then the side screens; the room order
  // is the game's road.
  front::register_road_rooms(p.assets);
  match::register_assets(p.assets);
  front::register_side_rooms(p.assets);
  skins::add_skins(p.assets);
  front::register_art(p.assets);

  match::register_kinds(p.catalog.kinds, p.match_ctx);
  match::register_scripts(p.catalog.scripts, p.match_ctx);
  front::register_kinds(p.catalog.kinds, p.front_ptr, p.settings);
  front::register_scripts(p.catalog.scripts, p.front_ptr, p.engine_ptr);
  front::register_room_code(p.catalog, p.front_ptr, p.engine_ptr);
  // A reference to the pointer, not a copy: the engine is made further down, so a copy taken here
  // would hold null when the room code runs.
  Engine* const& engine = p.engine_ptr;
  // The map places the hidden finds, whose kinds the front end registered above.
  p.catalog.room_creation[rooms::room0] = [&engine] { match::start_match_room(*engine); };
  KindInfo controller;
  controller.id = kinds::ORV;
  controller.name = "ORV";
  controller.persistent = true;
  // The chat and the service windows, which the controller draws, stand over the world.
  controller.depth = kAboveWorldDepth;
  // The client and the link do not exist yet. They are looked up when a controller is made, which
  // must not happen before both are set.
  controller.make = [&p] {
    return std::make_unique<service::ServiceController>(
        *p.client, *p.link, service::ControllerStart{true, 1, kinds::cube, kinds::other_cube});
  };
  controller.events = handled_events<service::ServiceController>();
  p.catalog.kinds.add(std::move(controller));

  EngineConfig config;
  config.seed = o.seed;
  config.phone = o.phone;
  config.debug = o.debug;
  p.engine = std::make_unique<Engine>(backend, p.assets, p.catalog, config);
  p.engine_ptr = p.engine.get();
  p.host = std::make_unique<service::EngineHost>(*p.engine, o.debug, o.save_dir / "downloads");
  p.link = std::make_unique<service::NetLink>(*p.engine);
  // The client receives the relay while it still points at no windows, because the windows are
  // built from the client.
  p.client = std::make_unique<service::Client>(
      service::ClientPorts{*p.host, *p.link, p.relay, p.engine.get()}, o.service);
  p.port = std::make_unique<windows::ClientPort>(*p.client, *p.host);
  p.screen = std::make_unique<windows::EngineScreen>(*p.engine);
  p.canvas = std::make_unique<layout::DrawCanvas>(p.engine->draw(), p.assets);
  service::Client* c = p.client.get();
  p.lists = std::make_unique<windows::ClientLists>(*c);
  p.updates = std::make_unique<windows::ClientUpdates>(*c);
  p.windows = std::make_unique<windows::ServiceWindows>(windows::WindowsPorts{
      *p.port, *p.screen, *p.canvas, *p.lists, *p.updates, host_of(o.service.web_address)});
  // The relay and the two match links below follow their pointers without a test, so all three are
  // bound before the engine starts.
  p.relay.bind(*p.windows);
  p.engine->set_pointer_cover([&p](Vec2 m) { return p.windows->covers(m); });
  p.match_service.bind(*p.client);
  p.match_chat.bind(*p.windows);
  p.front = std::make_unique<front::FrontContext>(front::FrontContext{
      *p.client, *p.windows, p.profile, p.progress, p.saves, p.boxes, p.settings});
  // Kinds and scripts registered earlier with this pointer can reach the front end's context from
  // here on.
  p.front_ptr = p.front.get();
  // A dialog stops the game while it is up: in a match the others play on, so a failed save
  // is told there in the toast. The menu, the side screens and the game's end keep the dialog.
  p.saves.set_reporter([&p](const std::string& text) {
    // Once end() has set the flag, a failure in the match room goes to the dialog too, as no
    // further frames would show a toast.
    if (p.engine->room().id == rooms::room0 && !p.ending) {
      p.windows->show_message(text);
    } else {
      p.engine->dialogs().message(text);
    }
  });
  // Without a browser the player still learns where a page is (the toast shows "#" as itself).
  p.engine->system().set_unopened_reporter([&p](const std::string& url) {
    p.windows->show_message("Open this page in your browser: " + url);
  });
  // Comes last, because starting the room may create objects that use the client, the windows and
  // the front context.
  p.engine->start(rooms::rm_ORV);
}

// Defined here because destroying the pointer needs the complete Parts type, which the header only
// declares.
Game::~Game() = default;

void Game::frame() {
  p_->engine->run_frame();
  p_->connection_watch.after_frame(*p_->engine, *p_->client);
}
Engine::Exit Game::exit_requested() const {
  return p_->engine->exit_requested();
}
void Game::end() {
  // Set before saving, so that a save failing on the next line is already reported by dialog.
  p_->ending = true;
  p_->saves.save_unsaved(p_->profile);
  p_->engine->run_game_end();
}
Engine& Game::engine() {
  return *p_->engine;
}
service::Client& Game::client() {
  return *p_->client;
}
windows::ServiceWindows& Game::windows() {
  return *p_->windows;
}
Profile& Game::profile() {
  return p_->profile;
}
front::Progress& Game::progress() {
  return p_->progress;
}

}  // namespace cf
