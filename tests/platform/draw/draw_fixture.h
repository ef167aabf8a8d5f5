#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "fake_render_device.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "test_paths.h"

namespace cf::test {

// A Draw over the fake device, with a 20x10 sprite strip of four frames as sprite 1.
class DrawTest : public ::testing::Test {
 protected:
  DrawTest() {
    SpriteDef strip;
    strip.id = SpriteId(1);
    strip.name = "strip";
    strip.width = 20;
    strip.height = 10;
    strip.frames = 4;
    assets.add(strip);
    draw = std::make_unique<Draw>(device, assets);
  }
  // The vertices of the last batch drawn.
  const std::vector<Vertex>& last() const { return device.batches.back().vertices; }
  static bool has_vertex(const std::vector<Vertex>& vs, double x, double y) {
    for (const Vertex& v : vs) {
      if (std::abs(v.x - x) < 1e-3 && std::abs(v.y - y) < 1e-3) return true;
    }
    return false;
  }

  FakeRenderDevice device;
  Assets assets{test::binary_dir() / "share/cubefall"};
  std::unique_ptr<Draw> draw;
};

}  // namespace cf::test
