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
constexpr std::size_t kGameStoreSizeLimit = 65536;
constexpr std::size_t kPlayerStoreSizeLimit = 16384;
constexpr std::size_t kMaxStoreValueBytes = 4096;
constexpr std::size_t kMaxBlockBytes = kMaxFrame - 64;
constexpr std::size_t kMaxChatBytes = 1024;
constexpr std::size_t kMaxSessions = 1024;
constexpr std::size_t kMaxFriends = 200;
constexpr std::size_t kShownHighscores = 100;
constexpr std::size_t kSyncIdsPerPlayer = 1000;
constexpr std::size_t kMaxMatchPlayers = 64;  // 64 ranges of 1000 sync ids fill the u16 space

constexpr auto kPingInterval = std::chrono::seconds(5);
constexpr auto kSilentInMatch = std::chrono::seconds(15);
constexpr auto kSilentElsewhere = std::chrono::seconds(120);

// kMaxConnections is lowered at start to what the descriptor limit holds (descriptor_budget.h).
// One address holds at most this share of the connections: a quarter leaves the rest to everyone
// else, and still seats a LAN party behind one router many times over.
constexpr std::size_t kAddressShareDivisor = 4;
// The registration page's connections, being read or answered.
constexpr std::size_t kMaxWebConnections = 64;

}  // namespace cf::server::limits
