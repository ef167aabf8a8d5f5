#pragma once
// Puts the match together: every kind of the match with its class, picture and contacts, and
// its sprites, sounds, fonts and room.
#include "game/match/context.h"

namespace cf::match {

// Adds the match's kinds to the registry; their objects are handed `ctx`, which must outlive
// the engine that makes them.
void register_kinds(KindRegistry& registry, MatchContext& ctx);
// Adds the peer-to-peer handler of the match as its script.
void register_scripts(ScriptTable& scripts, MatchContext& ctx);
// Adds the match's sprites, sounds, fonts and the match room.
void register_assets(Assets& assets);
// The match room's creation code.
void start_match_room(Engine& engine);

}  // namespace cf::match
