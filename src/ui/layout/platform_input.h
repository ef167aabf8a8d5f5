#pragma once
// The frame's input for the window step, read from the platform's input state.
#include "platform/input.h"
#include "ui/layout/frame_input.h"

namespace cf::layout {

// `mouse_room` is the pointer in room coordinates, as the engine maps it.
FrameInput read_frame_input(Input& input, Vec2 mouse_room);

}  // namespace cf::layout
