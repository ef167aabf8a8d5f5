#pragma once
// Puts the front end together: its kinds, its two login scripts, its pictures, sounds and
// rooms, and the creation code that lays out each of its screens.
#include "game/frontend/context.h"

namespace cf::front {

// `ctx` and `engine` are filled in before the first room starts and must outlive the engine;
// the kinds, scripts and room code only read them when they run.
void register_kinds(KindRegistry& registry, FrontContext* const& ctx,
                    const FrontSettings& settings);
void register_scripts(ScriptTable& scripts, FrontContext* const& ctx, Engine* const& engine);
// The rooms before the match room, and those after it, in the game's order.
void register_road_rooms(Assets& assets);
void register_side_rooms(Assets& assets);
void register_art(Assets& assets);
// The creation code of every front-end room.
void register_room_code(GameCatalog& catalog, FrontContext* const& ctx, Engine* const& engine);

}  // namespace cf::front
