#pragma once
// What both ends of the connection must agree on beyond the message layouts: the protocol
// version, the ports and the defaults of the login salts (settings of both programs).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "service/wire/bytes.h"

namespace cf::wire {

inline constexpr double kProtocolVersion = 2.13;
inline constexpr std::uint16_t kDefaultPort = 25500;
inline constexpr std::uint16_t kFallbackPort = 110;

// 67 printable characters, as base64.
inline constexpr std::string_view kDefaultLoginSaltA =
    "RmpPQDY5J2NLLTcjcjRiVFI4dWIpUzcrZnM9PS03LC1PNnM1KmhCUmkoZixEKl5uZC0sPm9MYyl8OCs3PHEiXidTRQ==";
// 161 characters of the base64 alphabet, used as they stand.
inline constexpr std::string_view kDefaultLoginSaltB =
    "76UMFxFkM/R5Kjp1vRt+1fjORS/6ilI8ihN5KXSc7Tvo/hBKqFYY/kv5ZJr3J1TWDtkwtDDb+xHKas1VOqg6YYZYn9Zhy"
    "iA4uoRgnatmUdjAWtGSU8po+799NksnRH9ucAUsdMlHUvTCQCyEZDz/TddJ8HyS5SUkC";

inline constexpr double kDefaultGameId = 1;
inline constexpr std::array<double, 4> kDefaultClientIdent = {2, 13, 1, 0};

// The connection request (id 1, framed with a u16 length): 49 payload bytes.
struct ConnectRequest {
  double version = kProtocolVersion;
  double game_id = kDefaultGameId;
  std::array<double, 4> ident = kDefaultClientIdent;
};
inline constexpr std::size_t kConnectRequestPayload = 49;

// The whole frame, u16 length and id included.
Bytes encode_connect_request(const ConnectRequest& request);
// From the frame's payload (after the id byte); nullopt when it is not 49 bytes.
std::optional<ConnectRequest> decode_connect_request(BytesView payload);

}  // namespace cf::wire
