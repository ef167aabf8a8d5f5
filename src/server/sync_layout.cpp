/*
 * Steps a reader over the fields that the flag byte selects, keeping none of their values, and
 * takes the header length from what is left; a short payload shows up once, at the end.
 */
#include "server/sync_layout.h"

#include "service/wire/reader.h"

namespace cf::server {

std::optional<SyncLayout> sync_layout(bool has_sync_id, wire::BytesView payload) {
  wire::Reader r(payload);
  if (has_sync_id) r.u16();
  const std::uint8_t flags = r.u8();
  r.le((flags & 8) ? 4 : 1);
  const int x_form = (flags >> 6) & 3;
  const int y_form = (flags >> 4) & 3;
  if (x_form == 3) {
    static constexpr std::size_t kCombined[] = {0, 2, 3, 8};
    // With both forms 3 the pair takes eight bytes, skipped as two reads of four.
    r.le(kCombined[y_form] > 4 ? 4 : kCombined[y_form]);
    if (kCombined[y_form] > 4) r.le(4);
  } else {
    static constexpr std::size_t kX[] = {1, 1, 2};
    static constexpr std::size_t kY[] = {1, 1, 2, 4};
    r.le(kX[x_form]);
    r.le(kY[y_form]);
  }
  r.le((flags & 4) ? 3 : 1);
  std::size_t count = flags & 3;
  if (count == 3) count = r.u8();
  if (!r.ok()) return std::nullopt;
  return SyncLayout{payload.size() - r.remaining(), count};
}

}  // namespace cf::server
