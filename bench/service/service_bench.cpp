// What the wire costs per frame of play: choosing value encodings and cutting received frames.
#include <benchmark/benchmark.h>

#include "service/wire/frame.h"
#include "service/wire/reader.h"
#include "service/wire/sha512.h"
#include "service/wire/typed_value.h"

namespace cf::wire {
namespace {

// Walks v through some 51,000 values from 0.5 to 70,000 and starts over, so the timing covers many
// magnitudes rather than one constant.
void BM_ChooseSendType(benchmark::State& state) {
  double v = 0.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(choose_send_type(Value(v), 0.01));
    v += 1.37;
    if (v > 70000) v = 0.5;
  }
}
BENCHMARK(BM_ChooseSendType);

// The stream of 1,000 frames is built once, untimed. Each pass cuts it afresh from the front and
// must read the fields in the order they were written: byte, f64, string.
void BM_CutAndReadFrames(benchmark::State& state) {
  Bytes stream;
  for (int i = 0; i < 1000; ++i) {
    Bytes payload;
    Writer w(payload);
    w.u8(static_cast<std::uint8_t>(i));
    w.f64(i * 0.5);
    w.string("variable");
    append_frame(stream, 3, payload);
  }
  for (auto _ : state) {
    FrameCutter cutter(stream);
    double sum = 0;
    while (const auto cut = cutter.next()) {
      Reader r(cut->frame.payload);
      r.u8();
      sum += r.f64();
      benchmark::DoNotOptimize(r.string());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CutAndReadFrames);

// Hashes the same short text each pass, so only the digest's cost shows.
void BM_LoginDigest(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(orv_sha512("password and a salt of some length"));
}
BENCHMARK(BM_LoginDigest);

}  // namespace
}  // namespace cf::wire
