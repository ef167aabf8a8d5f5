/*
 * Builds the tables that the engine runs the match from. Five helpers fill one KindAdder with
 * terrain, world, items, projectiles and players, and register_kinds commits it once they are
 * done. Each kind gets its class, its sprite and the list of kinds it reacts to; contacts are
 * one-sided, so a bullet lists the remote cubes it marks while the local cube lists the bullets
 * that hurt it. The damage, pickup, bullet and touch tables drive several of the loops, so a new
 * row there reaches the registry without a change here. Scripts, assets and the room's view setup
 * are separate entry points.
 */
#include "game/match/match.h"

#include "game/common/fonts.h"
#include "game/common/rooms.h"
#include "game/common/sounds.h"
#include "game/common/sprites.h"
#include "game/match/cube/cube.h"
#include "game/match/cube/knife_zone.h"
#include "game/match/cube/remote_cube.h"
#include "game/match/items/pickup.h"
#include "game/match/projectiles/effects.h"
#include "game/match/projectiles/projectile.h"
#include "game/match/projectiles/projectile_table.h"
#include "game/match/touch/touch_control.h"
#include "game/match/world/loot.h"
#include "game/match/world/obstacle.h"
#include "game/match/world/piece.h"
#include "game/match/world/scenery.h"
#include "game/match/world/storm.h"

namespace cf::match {

namespace {

SpriteId spr(std::string_view n) {
  return sprites::id_of(n);
}

// Depths: lower draws later (on top).
constexpr int kSkyDepth = 100, kSceneryDepth = 50, kTerrainDepth = 10, kThingDepth = 0,
              kPlayerDepth = -10, kShotDepth = -20, kEffectDepth = -30, kStormDepth = -50,
              kOverlayDepth = -100;

// Has to name the same kinds as Projectile::is_solid: a contact listed here but not tested there
// would reach the handler and be ignored. Ground, grounder and falsefloor are covered by floor,
// their parent.
std::vector<KindId> solids() {
  return {kinds::floor, kinds::ramp1, kinds::ramp2, kinds::tree1};
}
// Takes the list by value, so the caller's own list stays as it was.
std::vector<KindId> with(std::vector<KindId> v, std::initializer_list<KindId> more) {
  v.insert(v.end(), more);
  return v;
}
// What walls, trees and rocks lose health to.
std::vector<KindId> obstacle_hazards() {
  // Built from the damage table itself, so a kind that harms obstacles cannot be left out of their
  // contacts.
  std::vector<KindId> v;
  v.reserve(std::size(kObstacleDamage));
  for (const ObstacleHitRow& r : kObstacleDamage)
    v.push_back(r.kind);
  return v;
}

void add_terrain(KindAdder& a) {
  // A piece draws itself and, for a wall, its cracks over it: nothing outside its sprite.
  KindInfo& floor = a.add<Piece>(kinds::floor, spr("spr_floor"), obstacle_hazards());
  floor.depth = kTerrainDepth;
  floor.draws_in_place = true;
  for (auto [k, s] : {std::pair{kinds::spike, "spr_spike"}, std::pair{kinds::orb, "spr_orb"},
                      std::pair{kinds::path, "spr_path"}}) {
    KindInfo& piece = a.add<Piece>(k, spr(s));
    piece.depth = kTerrainDepth;
    piece.draws_in_place = true;
  }
  a.add<Piece>(kinds::editabled, SpriteId{}).draws_in_place = true;
  for (auto [k, s] :
       {std::pair{kinds::ground, "spr_ground"}, std::pair{kinds::grounder, "spr_grounder"}}) {
    KindInfo& g = a.add<Ground>(k, spr(s));
    // With floor as parent, the pieces of ground count wherever code names just floor, as the
    // contact lists and the grenade's bounce do.
    g.parent = kinds::floor;
    g.depth = kTerrainDepth;
  }
  KindInfo& ff = a.add<FalseFloor>(kinds::falsefloor, spr("spr_falsefloor"));
  ff.parent = kinds::floor;
  ff.depth = kTerrainDepth;
  for (auto [k, s] : {std::pair{kinds::ramp1, "spr_ramp1"}, std::pair{kinds::ramp2, "spr_ramp2"}}) {
    KindInfo& r = a.add<Plain>(k, spr(s));
    r.solid = true;
    r.depth = kTerrainDepth;
  }
  a.add<Plain>(kinds::jump_pad, spr("spr_jump_pad")).depth = kTerrainDepth;
  // A tree or a rock draws itself, its health bar across its width and a tree its shadow (the
  // sprite at 0.6 by 0.4 turned about its middle): nothing outside its sprite.
  for (auto [k, s] : {std::pair{kinds::tree1, "spr_tree"}, std::pair{kinds::rock1, "spr_rock"}}) {
    KindInfo& o = a.add<Obstacle>(k, spr(s), obstacle_hazards());
    // 10 + 1 = 11 draws before the terrain at 10, so the foot of a tree or rock is hidden behind
    // the ground.
    o.depth = kTerrainDepth + 1;
    o.draws_in_place = true;
  }
}

void add_world(KindAdder& a) {
  KindInfo& l = a.add<StormLeft>(kinds::storml, spr("spr_storm"));
  l.depth = kStormDepth;
  l.persistent = false;
  a.add<StormRight>(kinds::stormr, spr("spr_storm")).depth = kStormDepth;
  a.add<StormOverlay>(kinds::hurtstorm, spr("spr_hurtstorm")).depth = kOverlayDepth;
  a.add<AimProbe>(kinds::shootchecker, spr("spr_shootchecker")).visible = false;
  // -10 + 5 = -5: over chests and pickups at 0, but still behind the players.
  a.add<DropShip>(kinds::drop_ship, spr("spr_ship")).depth = kPlayerDepth + 5;
  for (auto [k, s] : {std::pair{kinds::sun, "spr_sun"}, std::pair{kinds::moon, "spr_moon"}})
    a.add<Celestial>(k, spr(s)).depth = kSkyDepth;
  a.add<Clouder>(kinds::clouder, SpriteId{}).visible = false;
  for (auto [k, s] : {std::pair{kinds::cloud, "spr_cloud"}, std::pair{kinds::cloud2, "spr_cloud2"},
                      std::pair{kinds::cloud3, "spr_cloud3"}})
    a.add<Cloud>(k, spr(s)).depth = kSceneryDepth;
  // Depth 1 puts decoration just behind the chests and pickups at 0.
  a.add<Deco>(kinds::deco, spr("spr_deco")).depth = kThingDepth + 1;
  for (KindId k : {kinds::spawner, kinds::spawnammo, kinds::spawnspecial, kinds::spawnchest})
    a.add<Spawner>(k, spr("spr_spawner")).visible = false;
  // The chest watches for both sorts of player; neither cube lists the chest among its own
  // contacts.
  a.add<Chest>(kinds::chest, spr("spr_chest"), {kinds::cube, kinds::other_cube}).depth =
      kThingDepth;
  a.add<Nothing>(kinds::nothing, SpriteId{});
}

void add_items(KindAdder& a) {
  // The common parent has no picture of its own. The cubes name just this kind in their contacts,
  // so each row below is picked up through its parent link.
  KindInfo& base = a.add<Pickup>(kinds::pickup, SpriteId{});
  base.depth = kThingDepth;
  for (const PickupRow& r : kPickupTable) {
    KindInfo& k = a.add<Pickup>(r.kind, r.sprite);
    k.parent = kinds::pickup;
    k.depth = kThingDepth;
    // Floor contact is asked for by falling finds alone, which need to learn that they have
    // landed.
    if (r.falls) k.contacts = {kinds::floor};
  }
}

void add_projectiles(KindAdder& a) {
  // Bullets and punches react to remote players but not to the local cube; that side is handled by
  // the cube, whose hazards list them.
  const auto players = with(solids(), {kinds::other_cube});
  for (const BulletRow& r : kBulletTable)
    a.add<Bullet>(r.kind, spr("spr_bullet"), players).depth = kShotDepth;
  // Thrown weapons, spells and rockets also react to the local cube, since they have effects of
  // their own to make there.
  const auto both = with(solids(), {kinds::cube, kinds::other_cube});
  a.add<Thrown>(kinds::bkunai, spr("spr_bkunai"), both).depth = kShotDepth;
  a.add<Thrown>(kinds::bshuriken, spr("spr_bshuriken"), both).depth = kShotDepth;
  a.add<Spell>(kinds::spell, spr("spr_spell"), both).depth = kShotDepth;
  for (KindId k : {kinds::handp1, kinds::handp2, kinds::handp3})
    a.add<Punch>(k, spr("spr_punch"), players).depth = kShotDepth;
  // The grenade bounces off solids and passes players by; its harm comes from the explosion, which
  // the cube lists as a hazard.
  a.add<Grenade>(kinds::bulletgrenade, spr("spr_bgrenade"), solids()).depth = kShotDepth;
  a.add<Rocket>(kinds::misil, spr("spr_misil"), both).depth = kShotDepth;
  for (auto [k, s] :
       {std::pair{kinds::hit_flash, "spr_hit_flash"}, std::pair{kinds::spellhit, "spr_spellhit"},
        std::pair{kinds::hitthings, "spr_hitthings"}})
    a.add<HitFlash>(k, spr(s)).depth = kEffectDepth;
  for (const BulletRow& r : kBulletTable) {
    // The sprite name is derived from the kind's name: a number kind called N needs a sprite
    // called spr_N.
    const std::string name = "spr_" + std::string(kinds::name_of(r.number));
    a.add<DamageNumber>(r.number, spr(name)).depth = kEffectDepth;
  }
  a.add<Explosion>(kinds::explosion, spr("spr_explosion")).depth = kEffectDepth;
  a.add<Explosion>(kinds::explo2, spr("spr_explo2")).depth = kEffectDepth;
}

void add_players(KindAdder& a) {
  // What the local cube reacts to. The rocket is not named because its harm comes through explo2,
  // and of the two knife zones just knifehit2 is here.
  std::vector<KindId> hazards{kinds::pickup, kinds::floor,    kinds::ramp1,     kinds::ramp2,
                              kinds::orb,    kinds::jump_pad, kinds::hurtstorm, kinds::explosion,
                              kinds::explo2, kinds::spell,    kinds::bkunai,    kinds::bshuriken,
                              kinds::handp1, kinds::handp2,   kinds::handp3,    kinds::knifehit2,
                              kinds::spike};
  // Every bullet of the table is a hazard, so a new bullet row hurts the local cube without an
  // edit here.
  for (const BulletRow& r : kBulletTable)
    hazards.push_back(r.kind);
  KindInfo& cube = a.add<Cube>(kinds::cube, sprites::kDefaultCube, hazards);
  cube.depth = kPlayerDepth;
  cube.shape_turns = false;  // the contact shape stays upright while it rolls
  // Every skin touches with the same 48 by 48 square, also one whose picture is missing.
  cube.mask = sprites::kDefaultCube;
  // A remote player reacts to pickups alone. At depth -9 it draws behind the local cube at -10.
  KindInfo& other = a.add<RemoteCube>(kinds::other_cube, sprites::kDefaultCube, {kinds::pickup});
  other.depth = kPlayerDepth + 1;
  other.shape_turns = false;
  other.mask = sprites::kDefaultCube;
  other.persistent = true;
  for (KindId k : {kinds::knifehit, kinds::knifehit2})
    a.add<KnifeZone>(k, spr("spr_knifehit")).visible = false;
  a.add<Particle>(kinds::particle, spr("spr_particle")).depth = kEffectDepth;
  for (KindId k : {kinds::diecle, kinds::diecle2})
    a.add<DeathBurst>(k, spr("spr_diecle")).depth = kEffectDepth;
  // -101 lies over the storm's overlay at -100, so the button stays visible inside the storm.
  a.add<ReturnButton>(kinds::return_button, spr("spr_return")).depth = kOverlayDepth - 1;
  for (const TouchRow& r : kTouchTable)
    a.add<TouchControl>(r.kind, r.back);
}

}  // namespace

// The commit must stay last, after all five groups have been added.
void register_kinds(KindRegistry& registry, MatchContext& ctx) {
  KindAdder a(registry, ctx);
  add_terrain(a);
  add_world(a);
  add_items(a);
  add_projectiles(a);
  add_players(a);
  a.commit();
}

void register_scripts(ScriptTable& scripts, MatchContext& ctx) {
  // The script keeps this pointer, so the service must live as long as the script can be called.
  MatchService* service = &ctx.service;
  scripts.add(kP2pScript, "p2p_received", [service](const std::vector<Value>& args) -> Value {
    // A call without arguments does nothing. Otherwise the first number loses its fraction, 3.7
    // becoming 3, and further arguments are ignored; the script returns 0 either way.
    if (!args.empty()) on_p2p(*service, static_cast<int>(args[0].number()));
    return 0;
  });
}

void register_assets(Assets& assets) {
  sprites::add_sprites(assets);
  sounds::add_sounds(assets);
  fonts::add_fonts(assets);
  // The minimap maker loads the map with the same id and name, so change both together.
  assets.add(RoomDef{rooms::room0, "room0"});
}

void start_match_room(Engine& engine) {
  // Works on the room the engine currently holds, so that room must exist before this runs. Just
  // the first view is switched on.
  Room& room = engine.room();
  room.views_enabled = true;
  room.views[0].visible = true;
}

}  // namespace cf::match
