#pragma once
// Bounds on what one client may cost the server. Most are broken only by a client that breaks the
// protocol, and breaking one closes that client's connection alone (with a log line). Some are
// answered instead, and the client stays: a store write past its bound gets the stored value
// back, a new global name past kMaxGlobals is ignored, a login past kMaxLoggedIn hears "server
// full". A connection past the room kept for those without a login closes the one among them
// that has waited longest, not itself.
//
// Bounds kept beside the code that keeps them: the connection request's deadline is a setting
// (ServerSettings::request_deadline, 10 s); the registration page's body, request and
// connection bounds are in web_front.cpp and below; the wrong passwords a login may send before
// it waits, and the checks under way an account and an address, are in login_guard.cpp.
#include <chrono>
#include <cstddef>

namespace cf::server::limits {

constexpr std::size_t kMaxFrame = std::size_t{1} << 20;
constexpr std::size_t kMaxWaitingOutput = std::size_t{4} << 20;
// Before a login a client may only connect, ask about accounts, register, log in, define slots
// and answer pings. The largest of these is a registration: four texts of at most 256 typed
// characters of up to four bytes each, a frame of length 4,105; this leaves four times that.
constexpr std::size_t kMaxFrameBeforeLogin = std::size_t{16} << 10;
// What the server sends before a login is pings and answers, none longer than the question.
constexpr std::size_t kMaxWaitingOutputBeforeLogin = std::size_t{32} << 10;
// What a connection's buffers may keep for the next burst once empty: a buffer grown past it (a
// large frame, a login's state) is let go.
constexpr std::size_t kKeptBuffer = std::size_t{64} << 10;
// What may wait for a client while the players it has come to see are still being shown: the
// rest are shown as its output drains, so that a crowded room's greeting never waits whole.
// Nothing of a player not yet shown reaches the client, so the bound sits well above what a
// slow link lets wait in a match (where a late show would lose the player's pieces and shots),
// and well below the output bound.
constexpr std::size_t kShowingAhead = std::size_t{1} << 20;
// The bound; Hub::max_connections_ is it lowered at start to what the descriptor limit holds
// (descriptor_budget.h).
constexpr std::size_t kMaxConnections = 2048;
constexpr std::size_t kMaxLoggedIn = 1024;  // beyond it a login hears "server full"
constexpr std::size_t kMaxVariablesPerPlayer = 256;
constexpr std::size_t kMaxVariableBytes = 1024;
constexpr std::size_t kMaxGlobals = 1024;
// The stores' sizes that a client is told: the characters of their keys, as it counts them.
constexpr std::size_t kGameStoreSizeLimit = 65536;
constexpr std::size_t kPlayerStoreSizeLimit = 16384;
constexpr std::size_t kMaxStoreValueBytes = 4096;
constexpr std::size_t kMaxBlockBytes = kMaxFrame - 64;
// The blocks a player owns, and all blocks together: what the service keeps for good.
constexpr std::size_t kMaxBlocksPerPlayer = 32;
constexpr std::size_t kMaxBlockBytesPerPlayer = std::size_t{2} << 20;
constexpr std::size_t kMaxBlockBytesTotal = std::size_t{256} << 20;
constexpr std::size_t kMaxChatBytes = 1024;
constexpr std::size_t kMaxSessions = 1024;
constexpr std::size_t kMaxFriends = 200;
constexpr std::size_t kShownHighscores = 100;
constexpr int kMaxHighscoresPerSecond = 5;  // submissions of one connection
constexpr std::size_t kSyncIdsPerPlayer = 1000;
constexpr std::size_t kMaxMatchPlayers = 64;  // 64 ranges of 1000 sync ids fill the u16 space

// What the state that a login or a newcomer is sent whole may hold, so that it always fits well
// inside kMaxWaitingOutput: the game's names are a few dozen bytes, its values a few.
constexpr std::size_t kMaxVariableName = 1024;
// An entry counts its name, its text and this much for its frame, its form and a number.
constexpr std::size_t kEntryOverhead = 16;
constexpr std::size_t kMaxPlayerVariablesBytes = 8192;  // beside the server's own "xstorm"
constexpr std::size_t kMaxGlobalsBytes = std::size_t{512} << 10;
constexpr std::size_t kMaxGameStoreBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxPlayerStoreBytes = std::size_t{256} << 10;
// Slot definitions are kept for what follows a login; before it a client has no use for many.
constexpr std::size_t kMaxSlotNamesBeforeLogin = 4096;

constexpr auto kPingInterval = std::chrono::seconds(5);
constexpr auto kSilentInMatch = std::chrono::seconds(15);
constexpr auto kSilentElsewhere = std::chrono::seconds(120);
// A changed highscore list goes to everyone at once, but not again sooner than this.
constexpr auto kHighscoreResend = std::chrono::seconds(1);

// One address holds at most this share of the connections: a quarter leaves the rest to everyone
// else, and still seats a LAN party behind one router many times over.
constexpr std::size_t kAddressShareDivisor = 4;
// Connections without a login hold at most this share of the connections (half: as many as may
// log in), so that what they hold together stays bounded and a newcomer always finds room: when
// the share or the cap is full, the one that has waited longest without a login is closed.
constexpr std::size_t kUnloggedShareDivisor = 2;
// Password checks of one address that wait for its share of the hashing worker; a login past
// them is told a wrong password, unchecked.
constexpr std::size_t kQueuedChecksPerAddress = 64;
// The registration page's connections, being read or answered; past it, the one waiting longest
// is closed for the newcomer.
constexpr std::size_t kMaxWebConnections = 64;

}  // namespace cf::server::limits
