#pragma once
// One running game: its engine over a backend that outlives it, its service client, the
// client's windows and chat, the player's profile and progress, the match and the front end.
// A restart destroys the Game and builds another; nothing of it is global, so several games
// can run in one process.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "game/common/profile.h"
#include "game/frontend/context.h"
#include "platform/engine.h"
#include "service/core/settings.h"

namespace cf {

struct GameOptions {
  std::filesystem::path assets_root;
  std::filesystem::path save_dir;
  service::ServiceSettings service;
  front::FrontSettings front;
  bool phone = false;
  bool debug = false;
  bool use_keyring = true;
  std::uint64_t seed = 1;
  // Shared by every game built from these options, so that a balance or skins that could not
  // be saved survive the restart that follows a match.
  std::shared_ptr<UnsavedSaves> unsaved = std::make_shared<UnsavedSaves>();
};

class Game final {
 public:
  Game(Backend& backend, const GameOptions& options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void frame();
  Engine::Exit exit_requested() const;
  // The game-end event of every instance (the controller logs out).
  void end();

  Engine& engine();
  service::Client& client();
  windows::ServiceWindows& windows();
  Profile& profile();
  front::Progress& progress();

 private:
  struct Parts;
  std::unique_ptr<Parts> p_;
};

}  // namespace cf
