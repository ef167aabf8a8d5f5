#pragma once
// Frames: a length prefix of 1 to 4 bytes (7 bits a byte, lowest group first, bit 0 set while
// another byte follows), the message id, the payload. The prefix counts the id byte.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "service/wire/bytes.h"

namespace cf::wire {

inline constexpr std::uint32_t kMaxFrameLength = (1u << 28) - 1;
inline constexpr std::size_t kMaxPrefixBytes = 4;

// Whether a payload of this many bytes fits one frame: the prefix cannot express a frame
// length above kMaxFrameLength.
constexpr bool frame_fits(std::size_t payload_size) {
  return payload_size < kMaxFrameLength;
}

// Appends the prefix for frame length `length` (1 to kMaxFrameLength).
void append_prefix(Bytes& out, std::uint32_t length);
std::size_t prefix_size(std::uint32_t length);

struct Prefix {
  std::uint32_t length = 0;  // the frame length: id byte plus payload
  std::size_t size = 0;      // prefix bytes
};
// The prefix at the front of `bytes`; nullopt while it is incomplete.
std::optional<Prefix> read_prefix(BytesView bytes);

// Appends one whole frame; the payload must fit it (frame_fits).
void append_frame(Bytes& out, std::uint8_t id, BytesView payload);
// The same with the payload given in parts, written one after the other with no copy between:
// a relay builds each receiver's frame from its own slot bytes and the parts all share.
void append_frame(Bytes& out, std::uint8_t id, std::initializer_list<BytesView> payload);
// The connection request's frame: a u16 length instead of the prefix. False, with nothing
// appended, when the payload does not fit the u16.
bool append_u16_frame(Bytes& out, std::uint8_t id, BytesView payload);

struct Frame {
  std::uint8_t id = 0;
  BytesView payload;
  std::uint32_t length = 0;  // as the prefix gave it
};

// Cuts whole frames off the front of `bytes`. A frame of length 0 has no id; it comes out with
// `empty` set so that the caller can drop it.
class FrameCutter final {
 public:
  explicit FrameCutter(BytesView bytes) : bytes_(bytes) {}
  struct Cut {
    Frame frame;
    bool empty = false;
  };
  // The next whole frame, or nullopt when the rest is a partial frame (see `rest`).
  std::optional<Cut> next();
  std::size_t consumed() const { return pos_; }
  BytesView rest() const { return bytes_.substr(pos_); }

 private:
  BytesView bytes_;
  std::size_t pos_ = 0;
};

}  // namespace cf::wire
