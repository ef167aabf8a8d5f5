#pragma once
// The way back to the service after an outage. A lost connection is never opened again by the
// client itself, only by a login: so once a logged-in game has been without its connection for
// a while, outside a match, it starts again, and the login of its new start connects, and waits
// for the service's return. A match ends by itself when its connection goes, saving the
// player's balance as its quit does, and comes to the menu, where the watch takes over.
#include "platform/engine.h"
#include "service/client.h"

namespace cf::front {

class ConnectionWatch {
 public:
  // After each frame of the game.
  void after_frame(Engine& engine, const service::Client& client);

 private:
  int lost_frames_ = 0;
};

}  // namespace cf::front
