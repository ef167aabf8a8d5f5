#include "service/core/connection.h"

#include "service/wire/frame.h"
#include "service/wire/protocol.h"

namespace cf::service {

void Connection::orv_connect() {
  if (connecting()) return;
  attempts_.clear();
  // The host as given, then with the usual web-server label; the default port falls back to
  // port 110 for each.
  for (const std::string& host : {settings_.host, "www." + settings_.host}) {
    attempts_.emplace_back(host, settings_.port);
    if (settings_.port == wire::kDefaultPort) attempts_.emplace_back(host, wire::kFallbackPort);
  }
  next_attempt_ = 0;
  last_attempt_ms_ = host_.millis();
  failure_line_ = "Socket failed to connect to server!";
  debug_attempt_ = false;
  try_next();
}

void Connection::connect_debug() {
  if (errors_.debugging()) errors_.debug("Connecting.");
  if (connecting()) return;
  if (errors_.debugging()) errors_.debug("Connecting..");
  attempts_ = {{"127.0.0.1", wire::kDefaultPort}};
  next_attempt_ = 0;
  last_attempt_ms_ = host_.millis();
  failure_line_ = "Socket failed to connect to debug server!";
  debug_attempt_ = true;
  try_next();
}

void Connection::try_next() {
  if (next_attempt_ >= attempts_.size()) {
    state_ = State::idle;
    errors_.debug(failure_line_);
    return;
  }
  state_ = State::opening;
  data_seen_ = false;
  peer_closed_ = false;
  const auto& [host, port] = attempts_[next_attempt_++];
  link_.open(host, port, kConnectTimeoutMs);
}

void Connection::on_event(LinkEvent event, wire::BytesView data) {
  switch (event) {
    case LinkEvent::connected: {
      if (state_ != State::opening) return;
      state_ = State::open;
      if (debug_attempt_ && errors_.debugging()) errors_.debug("Sending connection request");
      errors_.debug("Sending connection request");
      wire::ConnectRequest request;
      request.game_id = settings_.game_id;
      request.ident = settings_.client_ident;
      send_buffer_.insert(0, wire::encode_connect_request(request));
      return;
    }
    case LinkEvent::failed:
      if (state_ == State::opening) try_next();
      return;
    case LinkEvent::data:
      if (state_ != State::open) return;
      data_seen_ = true;
      receiver_.append(data);
      return;
    case LinkEvent::closed:
      // A game that waits (in the lobby, say) may never write again, and would wait for good:
      // the loss counts from the end of this step, once what arrived before it is dispatched.
      if (state_ == State::open) peer_closed_ = true;
      return;
  }
}

bool Connection::send(std::uint8_t id, const std::function<void(Outgoing&)>& build) {
  scratch_.clear();
  wire::Writer payload(scratch_);
  Outgoing out{payload, send_buffer_, slots_};
  build(out);
  if (payload.failed()) {
    errors_.error("A text is too long to send in message " + std::to_string(id) +
                  "; nothing was sent");
    return false;
  }
  if (!wire::frame_fits(scratch_.size())) {
    errors_.error("Message " + std::to_string(id) + " is too long to send; nothing was sent");
    return false;
  }
  wire::append_frame(send_buffer_, id, scratch_);
  return true;
}

void Connection::lose() {
  link_.close();
  state_ = State::lost;
  peer_closed_ = false;
  data_seen_ = false;
  send_buffer_.clear();
  receiver_.reset();
  slots_.reset();
}

bool Connection::flush() {
  if (peer_closed_) {
    lose();
    actions_.orv_action_push(action::kDisconnected, 0);
    return false;
  }
  if (send_buffer_.empty()) return true;
  if (state_ == State::opening) return true;  // the bytes follow the connection request
  if (state_ != State::open) {
    actions_.orv_action_push(action::kDisconnected, 0);
    return false;
  }
  // What a write does not take is written again at once; a socket that takes nothing keeps it
  // for the next flush.
  for (;;) {
    const auto taken = link_.write(send_buffer_);
    if (!taken) {
      lose();
      actions_.orv_action_push(action::kDisconnected, 0);
      return false;
    }
    if (*taken >= send_buffer_.size()) break;
    send_buffer_.erase(0, *taken);
    errors_.debug(std::to_string(send_buffer_.size()) + " bytes left");
    if (*taken == 0) return true;
  }
  send_buffer_.clear();
  return true;
}

}  // namespace cf::service
