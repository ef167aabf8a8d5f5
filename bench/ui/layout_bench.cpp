// The layout of a window of N rows of two labels each, as a list window shows them. While a tween
// runs the window is laid out every frame, so one layout must stay well inside a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "test_canvas.h"

namespace {

using namespace cf::layout;

std::string rows_document(int rows) {
  std::string doc =
      "<styles>row:{height:24;} name:{width:max;} score:{width:80;}</styles><layout>"
      "<container>";
  for (int i = 0; i < rows; ++i)
    doc += "<multielement style[row]><label style[name]>Player " + std::to_string(i) +
           "</label><label style[score]>" + std::to_string(i * 10) + "</label></multielement>";
  return doc + "</container></layout>";
}

void BM_LayoutRows(benchmark::State& state) {
  test::EngineFixture f;
  const ElementId root = f.engine.load(rows_document(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    f.engine.position(root, cf::Rect{0, 0, 640, 720});
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutRows)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// The same window while every row is re-measured (its texts changed).
void BM_LayoutRowsRemeasured(benchmark::State& state) {
  test::EngineFixture f;
  const ElementId root = f.engine.load(rows_document(static_cast<int>(state.range(0))));
  auto& store = f.engine.store();
  for (auto _ : state) {
    for (std::size_t i = 0; i < store.capacity(); ++i)
      if (store.alive(ElementId{static_cast<int>(i)}))
        store.set(ElementId{static_cast<int>(i)}, slot::content_changed, 1.0);
    f.engine.position(root, cf::Rect{0, 0, 640, 720});
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutRowsRemeasured)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
