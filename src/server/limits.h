#pragma once
// Bounds on what one client may cost the server. Breaking one drops that client alone.
#include <chrono>
#include <cstddef>

namespace cf::server::limits {

constexpr std::size_t kMaxFrame = std::size_t{1} << 20;
constexpr std::size_t kMaxWaitingOutput = std::size_t{4} << 20;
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

// kMaxConnections is lowered at start to what the descriptor limit holds (descriptor_budget.h).
// One address holds at most this share of the connections: a quarter leaves the rest to everyone
// else, and still seats a LAN party behind one router many times over.
constexpr std::size_t kAddressShareDivisor = 4;
// Password checks of one address that wait for its share of the hashing worker; a login past
// them is told a wrong password, unchecked.
constexpr std::size_t kQueuedChecksPerAddress = 64;
// The registration page's connections, being read or answered.
constexpr std::size_t kMaxWebConnections = 64;

}  // namespace cf::server::limits
