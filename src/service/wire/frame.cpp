/*
 * Builds length-prefixed frames and cuts them out of received bytes. append_frame writes what
 * FrameCutter::next reads back through read_prefix; append_u16_frame uses a different length
 * field, which next cannot read.
 */
#include "service/wire/frame.h"

#include <cstring>

#include "service/wire/writer.h"

namespace cf::wire {

std::size_t prefix_size(std::uint32_t length) {
  if (length < (1u << 7)) return 1;
  if (length < (1u << 14)) return 2;
  if (length < (1u << 21)) return 3;
  return 4;
}

// Length 300 is 2 * 128 + 44, so it becomes 44 * 2 + 1 = 89 and then 2 * 2 = 4; read_prefix turns
// these back into 44 + 256.
void append_prefix(Bytes& out, std::uint32_t length) {
  const std::size_t n = prefix_size(length);
  const std::size_t start = out.size();
  out.resize(start + n);
  for (std::size_t k = 0; k < n; ++k) {
    const auto group = static_cast<std::uint8_t>((length >> (7 * k)) & 0x7F);
    const std::uint8_t more = k + 1 < n ? 1 : 0;
    out[start + k] = static_cast<char>(static_cast<std::uint8_t>(group << 1) | more);
  }
}

std::optional<Prefix> read_prefix(BytesView bytes) {
  Prefix p;
  for (std::size_t k = 0; k < kMaxPrefixBytes; ++k) {
    // The bytes ran out while another was announced, so the caller has to wait for more.
    if (k >= bytes.size()) return std::nullopt;
    const auto b = static_cast<std::uint8_t>(bytes[k]);
    p.length |= static_cast<std::uint32_t>(b >> 1) << (7 * k);
    p.size = k + 1;
    // The fourth byte ends the prefix whatever its bit 0 says.
    if ((b & 1) == 0) break;
  }
  return p;
}

void append_frame(Bytes& out, std::uint8_t id, BytesView payload) {
  // The braces select the overload for parts; a bare payload would make this function call itself.
  append_frame(out, id, {payload});
}

void append_frame(Bytes& out, std::uint8_t id, std::initializer_list<BytesView> payload) {
  std::size_t size = 0;
  for (const BytesView part : payload)
    size += part.size();
  const auto length = static_cast<std::uint32_t>(size + 1);
  append_prefix(out, length);
  // The rest of the frame in one growth of the buffer, then plain copies into it.
  const std::size_t start = out.size();
  // Growing may move the buffer, so no part may be a view into out.
  out.resize(start + length);
  char* at = out.data() + start;
  *at++ = static_cast<char>(id);
  for (const BytesView part : payload) {
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (part.empty()) continue;
    std::memcpy(at, part.data(), part.size());
    at += part.size();
  }
}

bool append_u16_frame(Bytes& out, std::uint8_t id, BytesView payload) {
  // The length counts the id, so 65534 payload bytes are the most. The test comes before any write
  // to leave out untouched.
  if (payload.size() + 1 > 0xFFFF) return false;
  Writer w(out);
  w.u16(static_cast<std::uint16_t>(payload.size() + 1));
  w.u8(id);
  out.append(payload);
  return true;
}

std::optional<FrameCutter::Cut> FrameCutter::next() {
  const BytesView rest_bytes = rest();
  const auto prefix = read_prefix(rest_bytes);
  if (!prefix) return std::nullopt;
  // Nothing is consumed for a partial frame, so rest() still begins at its prefix.
  if (rest_bytes.size() - prefix->size < prefix->length) return std::nullopt;
  Cut cut;
  cut.frame.length = prefix->length;
  if (prefix->length == 0) {
    cut.empty = true;
  } else {
    cut.frame.id = static_cast<std::uint8_t>(rest_bytes[prefix->size]);
    // The payload is a view into the input and is valid only as long as those bytes are.
    cut.frame.payload = rest_bytes.substr(prefix->size + 1, prefix->length - 1);
  }
  pos_ += prefix->size + prefix->length;
  return cut;
}

}  // namespace cf::wire
