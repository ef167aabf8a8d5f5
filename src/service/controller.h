#pragma once
// The persistent controller instance through which the engine drives the client: its creation
// starts the client and makes the settings, its step runs the client's frame, its network event
// takes in the service's bytes, its draw draws the windows and chat, and the game's end logs out.
#include "platform/base/value.h"
#include "platform/instance.h"
#include "service/client.h"
#include "service/net_link.h"

namespace cf::service {

struct ControllerStart {
  bool simple_mode = true;
  double game_version = 1;
  KindId own_player;
  KindId other_player;
};

class ServiceController final : public Instance {
 public:
  ServiceController(Client& client, NetLink& link, ControllerStart start)
      : client_(client), link_(link), start_(start) {}

  void on_create() override;
  void on_step() override { client_.orv_step(); }
  void on_network(SocketId socket, const NetworkEvent& event) override;
  void on_draw() override { client_.orv_draw(); }
  void on_game_end() override { client_.login.orv_logout(); }

 private:
  Client& client_;
  NetLink& link_;
  ControllerStart start_;
};

}  // namespace cf::service
