#pragma once
// The front end's rooms, in the order the game passes through them; the match room0 follows
// the lobby and the side screens come after it.
#include <array>
#include <string_view>

#include "game/common/rooms.h"

namespace cf::rooms {

inline constexpr RoomId rm_ORV{0};
inline constexpr RoomId rm_logo{1};
inline constexpr RoomId rm_login{2};
inline constexpr RoomId rm_menus{4};
inline constexpr RoomId rm_lobby{3};  // the service's default lobby room
inline constexpr RoomId rm_shop{11};
inline constexpr RoomId rm_icons{12};
inline constexpr RoomId rm_vault{13};
inline constexpr RoomId rm_news{14};
inline constexpr RoomId rm_update{15};
inline constexpr RoomId rm_mods{16};

struct RoomRow {
  RoomId id;
  std::string_view name;
};
// Before the match room.
inline constexpr std::array kRoadRooms{RoomRow{rm_ORV, "rm_ORV"}, RoomRow{rm_logo, "logo"},
                                       RoomRow{rm_login, "login"}, RoomRow{rm_menus, "rm_menus"},
                                       RoomRow{rm_lobby, "lobby"}};
// After it.
inline constexpr std::array kSideRooms{
    RoomRow{rm_shop, "rm_shop"}, RoomRow{rm_icons, "rm_icons"},   RoomRow{rm_vault, "rm_vault"},
    RoomRow{rm_news, "rm_news"}, RoomRow{rm_update, "rm_update"}, RoomRow{rm_mods, "rm_mods"}};

}  // namespace cf::rooms
