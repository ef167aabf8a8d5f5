/*
 * Writes and parses the connection request, whose two functions must keep the same field order.
 */
#include "service/wire/protocol.h"

#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::wire {

Bytes encode_connect_request(const ConnectRequest& request) {
  Bytes payload;
  Writer w(payload);
  w.f64(request.version);
  w.u8(1);
  w.f64(request.game_id);
  for (const double n : request.ident)
    w.f64(n);
  Bytes frame;
  append_u16_frame(frame, msg::kConnectRequest, payload);
  return frame;
}

std::optional<ConnectRequest> decode_connect_request(BytesView payload) {
  // The fields add up to 8 + 1 + 8 + 4 * 8 = 49 bytes, so no read below can run short.
  if (payload.size() != kConnectRequestPayload) return std::nullopt;
  Reader r(payload);
  ConnectRequest request;
  request.version = r.f64();
  // Skipped to reach the game id; its value is not checked.
  r.u8();
  request.game_id = r.f64();
  for (double& n : request.ident)
    n = r.f64();
  return request;
}

}  // namespace cf::wire
