/*
 * Describes the protocol's ids twice: as a table that can be searched by number and direction, and
 * as constants for the code that sends and handles messages. sent_by_service and message_name scan
 * the table, while the constants in msg are plain numbers with no link to it. A new or changed
 * message therefore has to be entered in both places. An id alone does not always identify a
 * message, because the two directions may use one number for different things.
 */
#pragma once
// Every message id of the protocol, one number space for both directions: one row per message
// (a range where several ids share one message), with its name and direction.
#include <array>
#include <cstdint>
#include <string_view>

namespace cf::wire {

// A row marked both serves either way, so a test for one direction must also accept both.
enum class Direction : std::uint8_t { out, in, both };  // out: client to service

// Both ends are inclusive: a message with a single id repeats it, and 26 to 27 covers two ids. The
// name is a view of a literal and stays valid for the whole run.
struct MessageRow {
  std::uint8_t first;
  std::uint8_t last;
  std::string_view name;
  Direction direction;
};

// The array's size follows from its rows, so adding one needs no count. For a given id and
// direction at most one row applies: where a number appears twice, one row is out and the other
// in. Keep it so, because the lookup by name returns the first match and would hide a second one.
inline constexpr std::array kMessages = {
    MessageRow{1, 1, "connect_request", Direction::out},
    MessageRow{1, 1, "connect_accepted", Direction::in},
    MessageRow{2, 2, "login", Direction::out},
    MessageRow{2, 2, "login_reply", Direction::in},
    MessageRow{3, 3, "player_variable", Direction::both},
    MessageRow{4, 4, "player_4d", Direction::in},
    MessageRow{5, 5, "player_presence", Direction::in},
    MessageRow{6, 6, "global_variable", Direction::both},
    MessageRow{7, 7, "team_score", Direction::both},
    MessageRow{8, 8, "sync_extended", Direction::both},
    MessageRow{28, 28, "sync_extended", Direction::both},
    MessageRow{9, 9, "sync_destroy", Direction::both},
    MessageRow{10, 10, "chat", Direction::both},
    MessageRow{11, 11, "chat_mode", Direction::out},
    MessageRow{12, 12, "player_storage_write", Direction::both},
    MessageRow{14, 14, "game_storage_write", Direction::both},
    MessageRow{16, 16, "server_error", Direction::in},
    MessageRow{17, 17, "player_storage_delete", Direction::both},
    MessageRow{18, 18, "game_storage_delete", Direction::both},
    MessageRow{19, 19, "vs_begin", Direction::in},
    MessageRow{20, 20, "resource_request", Direction::in},
    MessageRow{20, 20, "resource_name", Direction::out},
    MessageRow{21, 21, "sound_command", Direction::in},
    MessageRow{22, 22, "p2p", Direction::both},
    MessageRow{23, 23, "has_account", Direction::out},
    MessageRow{23, 23, "has_account_reply", Direction::in},
    MessageRow{24, 24, "self_id", Direction::in},
    MessageRow{25, 25, "sync_range", Direction::in},
    MessageRow{26, 27, "sync_onetime", Direction::both},
    MessageRow{29, 30, "sync_full", Direction::both},
    MessageRow{31, 31, "resource_sprite", Direction::out},
    MessageRow{32, 32, "admin_kick", Direction::out},
    MessageRow{33, 33, "admin_ban", Direction::out},
    MessageRow{34, 34, "admin_unban", Direction::out},
    MessageRow{35, 35, "limits", Direction::in},
    MessageRow{40, 40, "achievement_define", Direction::in},
    MessageRow{41, 41, "achievement_reach", Direction::both},
    MessageRow{42, 42, "highscore_list", Direction::in},
    MessageRow{43, 43, "highscore_submit", Direction::out},
    MessageRow{43, 43, "highscore_entry", Direction::in},
    MessageRow{44, 44, "highscore_clear", Direction::in},
    MessageRow{45, 45, "highscore_guest", Direction::out},
    MessageRow{45, 45, "highscore_guest_reply", Direction::in},
    MessageRow{46, 46, "friend", Direction::in},
    MessageRow{47, 47, "friend_online", Direction::in},
    MessageRow{48, 48, "friend_offline", Direction::in},
    MessageRow{49, 49, "self_admin", Direction::in},
    MessageRow{50, 50, "guest", Direction::in},
    MessageRow{51, 51, "admin_rights", Direction::in},
    MessageRow{52, 52, "register", Direction::out},
    MessageRow{52, 52, "register_reply", Direction::in},
    MessageRow{53, 53, "master_player", Direction::in},
    MessageRow{54, 54, "statistic_define", Direction::in},
    MessageRow{55, 55, "statistic", Direction::both},
    MessageRow{56, 56, "server_time", Direction::in},
    MessageRow{58, 58, "friend_request", Direction::out},
    MessageRow{58, 58, "friend_request_reply", Direction::in},
    MessageRow{60, 60, "ignored_60", Direction::in},
    MessageRow{61, 61, "instance_variable", Direction::both},
    MessageRow{62, 62, "instance_4d", Direction::both},
    MessageRow{63, 63, "handover", Direction::both},
    MessageRow{65, 65, "game_version", Direction::out},
    MessageRow{65, 65, "update_available", Direction::in},
    MessageRow{66, 66, "no_update", Direction::in},
    MessageRow{75, 75, "bdb_open", Direction::both},
    MessageRow{76, 76, "bdb_lock", Direction::both},
    MessageRow{77, 77, "bdb_close", Direction::out},
    MessageRow{80, 80, "room_goto", Direction::in},
    MessageRow{81, 81, "room_next", Direction::in},
    MessageRow{82, 82, "room_previous", Direction::in},
    MessageRow{83, 83, "room_restart", Direction::in},
    MessageRow{84, 84, "sound_stop", Direction::in},
    MessageRow{85, 85, "sound_stop_all", Direction::in},
    MessageRow{90, 90, "vs_time", Direction::in},
    MessageRow{91, 91, "vs_end", Direction::both},
    MessageRow{92, 92, "session_create", Direction::out},
    MessageRow{92, 92, "session_changed", Direction::in},
    MessageRow{93, 93, "session_join", Direction::out},
    MessageRow{94, 94, "session_list", Direction::in},
    MessageRow{97, 97, "udp_offer", Direction::in},
    MessageRow{98, 98, "ignored_98", Direction::in},
    MessageRow{100, 100, "ping", Direction::in},
    MessageRow{100, 100, "ping_reply", Direction::out},
    MessageRow{101, 101, "ping_slow", Direction::in},
    MessageRow{131, 131, "self_name", Direction::in},
    MessageRow{132, 132, "location", Direction::in},
    MessageRow{133, 138, "name_slot", Direction::both},
    MessageRow{140, 140, "player_slot", Direction::both},
    MessageRow{143, 143, "sending_policy", Direction::out},
    MessageRow{144, 144, "data_update", Direction::out},
    MessageRow{144, 144, "data_update_reply", Direction::in},
    MessageRow{145, 145, "auth_token", Direction::in},
    MessageRow{190, 253, "position", Direction::both},
    MessageRow{254, 254, "fatal", Direction::in},
    MessageRow{255, 255, "logout", Direction::out},
    MessageRow{255, 255, "kicked", Direction::in},
};

// True when the service may send `id` (an "in" or "both" row covers it).
constexpr bool sent_by_service(std::uint8_t id) {
  for (const auto& row : kMessages) {
    // The search goes on past an out row with the right id. Id 1 first meets connect_request,
    // which is out, and becomes true only at connect_accepted; id 11 has just an out row and ends
    // as false.
    if (id >= row.first && id <= row.last && row.direction != Direction::out) return true;
  }
  // Also the result for a number with no row, such as 13.
  return false;
}

// The name of the message that `id` carries in `direction`; "" when none.
constexpr std::string_view message_name(std::uint8_t id, Direction direction) {
  // The scan is linear and constexpr, so it can also run at compile time.
  for (const auto& row : kMessages) {
    if (id < row.first || id > row.last) continue;
    // On a direction mismatch the loop carries on, since the other meaning may be in a later row:
    // id 43 is highscore_submit going out and highscore_entry coming in. Asking with
    // Direction::both finds only rows marked both, so 43 then gives an empty name.
    if (row.direction == direction || row.direction == Direction::both) return row.name;
  }
  // Reached for an unused number, and for a used one asked in the wrong direction, such as 11
  // coming in.
  return {};
}

namespace msg {
// Equal values under two names are deliberate pairs: the first is what the client sends, the
// second what it receives. The compiler cannot tell them apart, so a handler registered under the
// outgoing name would still catch the incoming message.
inline constexpr std::uint8_t kConnectRequest = 1;
inline constexpr std::uint8_t kConnectAccepted = 1;
inline constexpr std::uint8_t kLogin = 2;
inline constexpr std::uint8_t kLoginReply = 2;
inline constexpr std::uint8_t kPlayerVariable = 3;
inline constexpr std::uint8_t kPlayer4d = 4;
inline constexpr std::uint8_t kPlayerPresence = 5;
inline constexpr std::uint8_t kGlobalVariable = 6;
// Carries a u8 team and an f32 score, in the same layout both ways; Teams writes and reads it.
inline constexpr std::uint8_t kTeamScore = 7;
// The two extended ids are 8 and 28, with other messages between them, so they have two table rows
// and no First and Last names. Test each one; a range would take in chat, storage and more.
inline constexpr std::uint8_t kSyncExtended = 8;
inline constexpr std::uint8_t kSyncExtendedAlt = 28;
inline constexpr std::uint8_t kSyncDestroy = 9;
inline constexpr std::uint8_t kChat = 10;
inline constexpr std::uint8_t kChatMode = 11;
inline constexpr std::uint8_t kPlayerStorageWrite = 12;
inline constexpr std::uint8_t kGameStorageWrite = 14;
inline constexpr std::uint8_t kServerError = 16;
inline constexpr std::uint8_t kPlayerStorageDelete = 17;
inline constexpr std::uint8_t kGameStorageDelete = 18;
// Versus reads no payload from this message; its arrival alone marks the round as ready.
inline constexpr std::uint8_t kVsBegin = 19;
// The same number runs as question and answer: the service requests a resource and the client
// replies with its name.
inline constexpr std::uint8_t kResourceRequest = 20;
inline constexpr std::uint8_t kResourceName = 20;
inline constexpr std::uint8_t kSoundCommand = 21;
inline constexpr std::uint8_t kP2p = 22;
inline constexpr std::uint8_t kHasAccount = 23;
inline constexpr std::uint8_t kHasAccountReply = 23;
inline constexpr std::uint8_t kSelfId = 24;
inline constexpr std::uint8_t kSyncRange = 25;
// First and Last are the ids for a false and a true variant, not the ends of a longer range. The
// body under these ids has no sync id, unlike the extended and full ones.
inline constexpr std::uint8_t kSyncOnetimeFirst = 26;
inline constexpr std::uint8_t kSyncOnetimeLast = 27;
// Chosen by the variant in the same way, but the body begins with the u16 sync id.
inline constexpr std::uint8_t kSyncFullFirst = 29;
inline constexpr std::uint8_t kSyncFullLast = 30;
inline constexpr std::uint8_t kResourceSprite = 31;
// 32 to 34 have only out rows, so sent_by_service is false for all three.
inline constexpr std::uint8_t kAdminKick = 32;
inline constexpr std::uint8_t kAdminBan = 33;
inline constexpr std::uint8_t kAdminUnban = 34;
inline constexpr std::uint8_t kLimits = 35;
inline constexpr std::uint8_t kAchievementDefine = 40;
inline constexpr std::uint8_t kAchievementReach = 41;
inline constexpr std::uint8_t kHighscoreList = 42;
inline constexpr std::uint8_t kHighscoreSubmit = 43;
inline constexpr std::uint8_t kHighscoreEntry = 43;
inline constexpr std::uint8_t kHighscoreClear = 44;
inline constexpr std::uint8_t kHighscoreGuest = 45;
inline constexpr std::uint8_t kHighscoreGuestReply = 45;
inline constexpr std::uint8_t kFriend = 46;
inline constexpr std::uint8_t kFriendOnline = 47;
inline constexpr std::uint8_t kFriendOffline = 48;
inline constexpr std::uint8_t kSelfAdmin = 49;
inline constexpr std::uint8_t kGuest = 50;
inline constexpr std::uint8_t kAdminRights = 51;
inline constexpr std::uint8_t kRegister = 52;
inline constexpr std::uint8_t kRegisterReply = 52;
inline constexpr std::uint8_t kMasterPlayer = 53;
inline constexpr std::uint8_t kStatisticDefine = 54;
inline constexpr std::uint8_t kStatistic = 55;
inline constexpr std::uint8_t kServerTime = 56;
inline constexpr std::uint8_t kFriendRequest = 58;
inline constexpr std::uint8_t kFriendRequestReply = 58;
// Has a table row like any other message, so sent_by_service accepts the number and message_name
// finds a name for it.
inline constexpr std::uint8_t kIgnored60 = 60;
inline constexpr std::uint8_t kInstanceVariable = 61;
inline constexpr std::uint8_t kInstance4d = 62;
inline constexpr std::uint8_t kHandover = 63;
inline constexpr std::uint8_t kGameVersion = 65;
inline constexpr std::uint8_t kUpdateAvailable = 65;
inline constexpr std::uint8_t kNoUpdate = 66;
inline constexpr std::uint8_t kBdbOpen = 75;
inline constexpr std::uint8_t kBdbLock = 76;
// Opening and locking go both ways, but closing is sent only by the client.
inline constexpr std::uint8_t kBdbClose = 77;
inline constexpr std::uint8_t kRoomGoto = 80;
inline constexpr std::uint8_t kRoomNext = 81;
inline constexpr std::uint8_t kRoomPrevious = 82;
inline constexpr std::uint8_t kRoomRestart = 83;
inline constexpr std::uint8_t kSoundStop = 84;
inline constexpr std::uint8_t kSoundStopAll = 85;
// Carries an s32, which Versus stores only if it was read whole.
inline constexpr std::uint8_t kVsTime = 90;
// One id for both directions: the client sends it to ask for the end, and Versus leaves the ready
// state when it arrives from the service.
inline constexpr std::uint8_t kVsEnd = 91;
inline constexpr std::uint8_t kSessionCreate = 92;
inline constexpr std::uint8_t kSessionChanged = 92;
inline constexpr std::uint8_t kSessionJoin = 93;
inline constexpr std::uint8_t kSessionList = 94;
inline constexpr std::uint8_t kUdpOffer = 97;
inline constexpr std::uint8_t kIgnored98 = 98;
inline constexpr std::uint8_t kPing = 100;
// The reply goes out under the number the ping came in with. kPingSlow has a number of its own and
// no matching outgoing row.
inline constexpr std::uint8_t kPingReply = 100;
inline constexpr std::uint8_t kPingSlow = 101;
inline constexpr std::uint8_t kSelfName = 131;
inline constexpr std::uint8_t kLocation = 132;
// Six ids, 133 to 138, share one table row, so code that handles them has to cover the whole
// range.
inline constexpr std::uint8_t kNameSlotFirst = 133;
inline constexpr std::uint8_t kNameSlotLast = 138;
inline constexpr std::uint8_t kPlayerSlot = 140;
inline constexpr std::uint8_t kSendingPolicy = 143;
inline constexpr std::uint8_t kDataUpdate = 144;
inline constexpr std::uint8_t kDataUpdateReply = 144;
inline constexpr std::uint8_t kAuthToken = 145;
// The range holds 253 - 190 + 1 = 64 ids, all under the one name position. Both ends belong to it;
// 254 is already the fatal message.
inline constexpr std::uint8_t kPositionFirst = 190;
inline constexpr std::uint8_t kPositionLast = 253;
inline constexpr std::uint8_t kFatal = 254;
inline constexpr std::uint8_t kLogout = 255;
// The largest value a uint8_t holds. A loop over all ids needs a wider counter, because a uint8_t
// one wraps to 0 after 255 and never ends.
inline constexpr std::uint8_t kKicked = 255;
}  // namespace msg

}  // namespace cf::wire
