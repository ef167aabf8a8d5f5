/*
 * Creation ties the link to this instance before the client starts, and moves to the next room
 * last; a network event the link does not translate never reaches the client.
 */
#include "service/controller.h"

#include "platform/engine.h"

namespace cf::service {

void ServiceController::on_create() {
  link_.set_owner(handle());
  client_.orv_init(kind());
  client_.orv_settings(start_.simple_mode ? 1 : 0, start_.game_version, start_.own_player,
                       start_.other_player);
  engine().goto_next_room();
}

void ServiceController::on_network(SocketId socket, const NetworkEvent& event) {
  if (const auto link_event = link_.translate(socket, event)) {
    client_.orv_network(*link_event, event.data);
  }
}

}  // namespace cf::service
