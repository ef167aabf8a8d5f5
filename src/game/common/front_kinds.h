/*
 * Numbers the front end's own object kinds by their place in a list of names. A kind has no stored
 * number: id_of() finds the name's index and adds kFirst, so the order of the list is the
 * numbering. The 87 names take 270 to 356, directly above the ten gems that end the shared table
 * at 269. The two tables are searched separately, each by the id_of() of its own namespace, and
 * both yield the same KindId type, so their ranges must not overlap.
 */
#pragma once
// The kinds of the front end's screens. None of them travels between clients; they take the
// numbers from 270 on, which the shared table leaves free.
#include <array>
#include <string_view>

#include "platform/base/ids.h"

namespace cf::front_kinds {

// The position of a name decides its number: back_button is 270, password_field 271, and
// frontdeco, at index 86, is 356. A name inserted in the middle therefore moves all later ones up
// by one, while a name added at the end leaves the existing numbers alone. The array size is
// written out and must change with the list: one name too many does not compile, but one too few
// compiles and leaves an empty name in the last place.
inline constexpr std::array<std::string_view, 87> kNames{"back_button",
                                                         "password_field",
                                                         "loginbt",
                                                         "registerbt",
                                                         "serverstatus",
                                                         "play_button",
                                                         "shopbt",
                                                         "iconsbt",
                                                         "gotovault",
                                                         "newsbt",
                                                         "exit_button",
                                                         "sound_button",
                                                         "scontrol",
                                                         "soundbar",
                                                         "fscr",
                                                         "logout",
                                                         "update_button",
                                                         "donating",
                                                         "yt",
                                                         "tw",
                                                         "discord",
                                                         "other_game_button",
                                                         "news_button",
                                                         "new1",
                                                         "new2",
                                                         "new3",
                                                         "cubes_offer",
                                                         "cubes2_offer",
                                                         "paras_offer",
                                                         "paras2_offer",
                                                         "price1",
                                                         "price1B",
                                                         "price2",
                                                         "price2B",
                                                         "buy",
                                                         "buyB",
                                                         "buy2",
                                                         "buy2B",
                                                         "orbshop_label",
                                                         "own1",
                                                         "own2",
                                                         "own3",
                                                         "own4",
                                                         "own5",
                                                         "own6",
                                                         "own7",
                                                         "own8",
                                                         "own9",
                                                         "own10",
                                                         "owns1",
                                                         "owns2",
                                                         "owns3",
                                                         "pageminus",
                                                         "pageplus",
                                                         "pageb_button",
                                                         "pagebplus",
                                                         "playernamer",
                                                         "vaultbox",
                                                         "vaultp",
                                                         "secreter",
                                                         "eventcube",
                                                         "modbt",
                                                         "icon1",
                                                         "icon2",
                                                         "icon3",
                                                         "icon4",
                                                         "ban",
                                                         "cube1mod",
                                                         "cube2mod",
                                                         "para1mod",
                                                         "para2mod",
                                                         "ch1",
                                                         "ch2",
                                                         "chb1",
                                                         "chb2",
                                                         "chp1",
                                                         "chp2",
                                                         "chpb1",
                                                         "chpb2",
                                                         "send1",
                                                         "send2",
                                                         "send3",
                                                         "send4",
                                                         "banp",
                                                         "banner",
                                                         "lobbybt",
                                                         "frontdeco"};

// The shared table's last block is the gems, gem_pickup1 at 260 up to 269, so this is the next
// number after them. A shared row numbered between 270 and 356 would give two kinds one number,
// and kind_rows_are_ordered() would not notice, because it compares the shared rows with each
// other and does not look at this list.
inline constexpr int kFirst = 270;

// Searches from the front and compares whole names, case included, so buy gives 304 and buyB gives
// 305. It is constexpr, so a constant can be made from a name with no search left at run time; a
// call with a name known only while running walks the list.
constexpr KindId id_of(std::string_view name) {
  // The index is a size_t, and the cast is needed because braces do not allow a narrowing
  // conversion to int. For own1, at index 39, the result is 270 + 39 = 309.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return KindId{kFirst + static_cast<int>(i)};
  // Reached for an unknown name, and also for front-end kinds that the match names itself, such as
  // inter, logo, lobby and login: their rows are in the shared table, so kinds::id_of() finds
  // them. A misspelt name ends here too, without an error.
  return KindId{};
}

}  // namespace cf::front_kinds
