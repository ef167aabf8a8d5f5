#include "game/frontend/connection_watch.h"

#include "game/common/connection.h"
#include "game/common/rooms.h"

namespace cf::front {

void ConnectionWatch::after_frame(Engine& engine, const service::Client& client) {
  // Logged in stays set over a lost connection, until a logout.
  const bool lost = client.login.logged_in() && !client.login.orv_info_isconnected() &&
                    engine.room().id != rooms::room0;
  lost_frames_ = lost ? lost_frames_ + 1 : 0;
  if (lost_frames_ == kLostConnectionPatience) engine.request_restart();
}

}  // namespace cf::front
