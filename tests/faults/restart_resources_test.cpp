// A restart destroys the game and builds another on the same window: what a game loaded on the
// device (sprites, surfaces, fonts, lines of text) must not pile up there from game to game or
// from frame to frame.
#include <gtest/gtest.h>

#include <asio.hpp>

#include "../game/whole/games.h"
#include "test_paths.h"

namespace cf::test {
namespace {

TEST(Restarts, EachGameLeavesTheDeviceAsItFoundIt) {
  const auto saves = std::filesystem::temp_directory_path() /
                     ("cf-restarts-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(saves);
  GameOptions options;
  options.assets_root = cf::test::binary_dir() / "share" / "cubefall";
  options.save_dir = saves;
  options.use_keyring = false;
  {
    // A port where nothing listens: the game waits at its login form.
    asio::io_context io;
    asio::ip::tcp::acceptor a(io, {asio::ip::make_address("127.0.0.1"), 0});
    options.service.port = a.local_endpoint().port();
  }
  HeadlessBackend backend;
  const NullRenderDevice& device = backend.null_render();
  const std::size_t before = device.live_textures();
  std::size_t faces = 0;
  for (int restart = 0; restart < 3; ++restart) {
    auto game = std::make_unique<Game>(backend, options);
    for (int i = 0; i < 400 && game->engine().room().id != rooms::rm_login; ++i)
      game->frame();
    ASSERT_EQ(game->engine().room().id, rooms::rm_login);
    for (int i = 0; i < 10; ++i)
      game->frame();
    const std::size_t held = device.live_textures();
    for (int i = 0; i < 100; ++i)
      game->frame();
    EXPECT_EQ(device.live_textures(), held) << "frames of the login form piled up textures";
    game.reset();
    EXPECT_EQ(device.live_textures(), before) << "game " << restart << " left textures behind";
    if (restart == 0) faces = device.faces();
    EXPECT_EQ(device.faces(), faces) << "game " << restart << " opened its fonts again";
  }
  std::filesystem::remove_all(saves);
}

}  // namespace
}  // namespace cf::test
