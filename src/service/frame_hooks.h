#pragma once
// Where the state features plug into a frame. The client registers them in the frame's order;
// core runs each list in registration order.
#include <functional>
#include <vector>

#include "platform/base/ids.h"

namespace cf::service {

struct FrameHooks {
  // Simple mode, before the receive step: the own player's publication.
  std::vector<std::function<void(RoomId)>> publish;
  // While logged in, after dispatch: global variables, own variables, synchronised instances,
  // own position.
  std::vector<std::function<void()>> send_changes;
  // Every step: one smoothing step of every other player.
  std::vector<std::function<void()>> smooth;
  // Simple mode, after the action loop: synchronised instances, then other-player instances.
  std::vector<std::function<void(RoomId)>> after_actions;
};

}  // namespace cf::service
