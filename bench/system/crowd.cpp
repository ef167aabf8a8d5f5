// cf_crowd: headless players of the real game for whole-process measurements. They log in as
// guests through the form on a running service, press play and, once in the match, play it with
// random input at 30 frames a second. The first of them only runs and jumps, and talks to the
// service through a relay here that counts what it sends, so that its upstream bytes a second
// can be read.
//
//   cf_crowd PORT PLAYERS SECONDS [SEED]
//
// Prints "lobby" once every player waits in the lobby, "match" once every player is in the match,
// then after SECONDS of match the runner's upstream figure and how many players were still in the
// match.
#include <fmt/core.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "game/common/front_kinds.h"
#include "game/common/front_rooms.h"
#include "game/common/rooms.h"
#include "game/game.h"
#include "platform/blocking_socket.h"
#include "player.h"

namespace cf {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(1000000 / 30);

// Forwards every connection made to it to the service and counts the bytes towards the service.
class CountingRelay final {
 public:
  explicit CountingRelay(std::uint16_t service_port)
      : service_port_(service_port), acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
    thread_ = std::thread([this] { accept_loop(); });
  }
  ~CountingRelay() {
    std::error_code ec;
    acceptor_.close(ec);
    io_.stop();
    thread_.detach();  // its pumps end with the process
  }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
  std::uint64_t upstream() const { return upstream_.load(); }

 private:
  void accept_loop() {
    for (;;) {
      auto player = std::make_shared<asio::ip::tcp::socket>(io_);
      std::error_code ec;
      cf::blocking::accept(acceptor_, *player, ec);
      if (ec) return;
      auto service = std::make_shared<asio::ip::tcp::socket>(io_);
      cf::blocking::connect(*service, {asio::ip::make_address("127.0.0.1"), service_port_}, ec);
      if (ec) continue;
      player->set_option(asio::ip::tcp::no_delay(true));
      service->set_option(asio::ip::tcp::no_delay(true));
      std::thread([player, service, this] { pump(*player, *service, &upstream_); }).detach();
      std::thread([player, service] { pump(*service, *player, nullptr); }).detach();
    }
  }
  static void pump(asio::ip::tcp::socket& from, asio::ip::tcp::socket& to,
                   std::atomic<std::uint64_t>* count) {
    std::array<char, 16384> buffer{};
    std::error_code ec;
    for (;;) {
      const std::size_t n = cf::blocking::read_some(from, asio::buffer(buffer), ec);
      if (ec) break;
      if (count != nullptr) *count += n;
      cf::blocking::write(to, asio::buffer(buffer.data(), n), ec);
      if (ec) break;
    }
    from.close(ec);
    to.close(ec);
  }

  std::uint16_t service_port_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::atomic<std::uint64_t> upstream_{0};
  std::thread thread_;
};

struct Player : test::Player {
  std::mt19937 rng;

  void send(std::uint64_t ahead, InputEvent e) { backend.script(engine().frame() + ahead, e); }
  void key(Key k, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = k;
    send(1, e);
  }
  void mouse(InputEvent::Type t, double x, double y) { at(x, y, t); }
  // Random play: walking, jumping, aiming, firing and picking a cell now and then.
  void play_randomly() {
    std::uniform_int_distribution<int> pick(0, 99);
    const int r = pick(rng);
    if (r < 4) key(Key::A, pick(rng) < 50);
    if (r >= 4 && r < 8) key(Key::D, pick(rng) < 50);
    if (r >= 8 && r < 10) key(Key::W, pick(rng) < 50);
    if (r == 10) key(Key::Space, pick(rng) < 50);
    if (r >= 11 && r < 13) key(static_cast<Key>(static_cast<int>(Key::Num1) + pick(rng) % 4), true);
    if (r >= 13 && r < 30)
      mouse(InputEvent::Type::MouseMove, 40 + pick(rng) * 12.0, 40 + pick(rng) * 6.4);
    if (r >= 30 && r < 34)
      mouse(pick(rng) < 50 ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, 640, 360);
  }
  // Runs one way for three seconds, then the other, and jumps twice a second.
  void run_and_jump(std::uint64_t match_frame) {
    if (match_frame == 30) key(Key::Space, true);  // off the ship
    if (match_frame == 32) key(Key::Space, false);
    const bool right = (match_frame / 90) % 2 == 0;
    if (match_frame % 90 == 0) {
      key(right ? Key::A : Key::D, false);
      key(right ? Key::D : Key::A, true);
    }
    if (match_frame % 15 == 0) key(Key::W, true);
    if (match_frame % 15 == 5) key(Key::W, false);
  }
};

class Crowd final {
 public:
  Crowd(std::uint16_t port, int count, std::uint32_t seed) : relay_(port), seed_(seed) {
    root_ = std::filesystem::temp_directory_path() / fmt::format("cf-crowd-{}", seed);
    for (int i = 0; i < count; ++i) {
      auto p = std::make_unique<Player>();
      p->rng.seed(seed + static_cast<std::uint32_t>(i));
      p->options.assets_root = std::filesystem::path(CF_BINARY_DIR) / "share" / "cubefall";
      p->options.save_dir = root_ / fmt::format("p{}", i);
      std::filesystem::remove_all(p->options.save_dir);
      std::filesystem::create_directories(p->options.save_dir);
      p->options.service.port = i == 0 ? relay_.port() : port;
      p->options.use_keyring = false;
      p->options.seed = seed + static_cast<std::uint32_t>(i);
      p->game = std::make_unique<Game>(p->backend, p->options);
      players_.push_back(std::move(p));
    }
  }
  ~Crowd() {
    players_.clear();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // Steps every player at 30 frames a second until `done` or the frame limit.
  bool until(const std::function<bool()>& done, int limit, const std::function<void()>& each = {}) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (each) each();
      for (auto& p : players_) {
        p->game->frame();
        if (p->game->exit_requested() == Engine::Exit::Restart) {
          p->game.reset();
          p->game = std::make_unique<Game>(p->backend, p->options);
        }
      }
      next_ += kFrame;
      if (next_ < Clock::now() - kFrame) next_ = Clock::now();
      std::this_thread::sleep_until(next_);
    }
    return done();
  }
  bool all_in(RoomId room) {
    for (auto& p : players_)
      if (p->room() != room) return false;
    return true;
  }
  // The room of every player, for a run that stalls.
  std::string rooms_now() {
    std::string out;
    for (auto& p : players_)
      out += fmt::format(" {}", p->room().value);
    return out;
  }
  bool join() {
    if (!until([&] { return all_in(rooms::rm_login); }, 600)) return false;
    until([] { return false; }, 3);
    for (std::size_t i = 0; i < players_.size(); ++i)
      players_[i]->click(640, 300);
    until([] { return false; }, 3);
    for (std::size_t i = 0; i < players_.size(); ++i)
      players_[i]->type(fmt::format("crowd{}x{}", seed_, i));
    until([] { return false; }, 20);
    for (auto& p : players_)
      p->click(640, 560);
    if (!until([&] { return all_in(rooms::rm_menus); }, 600)) return false;
    until([] { return false; }, 5);
    // One after another: a player who enters the lobby before the first one's storm offset has
    // reached it takes another offset and waits for a different match.
    for (auto& p : players_) {
      p->click(640, 300);  // play
      if (!until([&] { return p->room() == rooms::rm_lobby; }, 600)) return false;
      until([] { return false; }, 30);
    }
    fmt::print("lobby\n");
    std::fflush(stdout);
    return until([&] { return all_in(rooms::room0); }, 30 * 120);
  }
  void play(int seconds) {
    // The runner's figure leaves out the drop, and ends if the runner leaves the match.
    std::uint64_t frame = 0, first = 0, last = 0;
    Clock::time_point t0, t1;
    const int frames = seconds * 30;
    until([] { return false; }, frames,
          [&] {
            for (std::size_t i = 1; i < players_.size(); ++i)
              if (players_[i]->room() == rooms::room0) players_[i]->play_randomly();
            const bool running = players_[0]->room() == rooms::room0;
            if (running) players_[0]->run_and_jump(frame);
            if (frame % 300 == 0)
              fmt::print(stderr, "cf_crowd: {} s:{}\n", frame / 30, rooms_now());
            if (frame == kSettle) {
              first = relay_.upstream();
              t0 = Clock::now();
            }
            if (frame >= kSettle && running) {
              last = relay_.upstream();
              t1 = Clock::now();
            }
            ++frame;
          });
    const double s = std::chrono::duration<double>(t1 - t0).count();
    int in_match = 0;
    for (auto& p : players_)
      in_match += p->room() == rooms::room0 ? 1 : 0;
    fmt::print("runner_upstream_bytes_per_second {:.0f} over {:.1f} s\n",
               s > 0 ? static_cast<double>(last - first) / s : 0.0, s);
    fmt::print("players_in_match {}\n", in_match);
  }

 private:
  static constexpr std::uint64_t kSettle = 30 * 8;
  CountingRelay relay_;
  std::uint32_t seed_;
  std::filesystem::path root_;
  std::vector<std::unique_ptr<Player>> players_;
  Clock::time_point next_ = Clock::now();
};

}  // namespace
}  // namespace cf

int main(int argc, char** argv) {
  if (argc < 4) {
    fmt::print(stderr, "usage: cf_crowd PORT PLAYERS SECONDS [SEED]\n");
    return 2;
  }
  const auto port = static_cast<std::uint16_t>(std::atoi(argv[1]));
  const int count = std::atoi(argv[2]);
  const int seconds = std::atoi(argv[3]);
  const auto seed = static_cast<std::uint32_t>(argc > 4 ? std::atoi(argv[4]) : 1);
  cf::Crowd crowd(port, count, seed);
  if (!crowd.join()) {
    fmt::print(stderr, "cf_crowd: the players did not reach the match; rooms:{}\n",
               crowd.rooms_now());
    return 1;
  }
  fmt::print("match\n");
  std::fflush(stdout);
  crowd.play(seconds);
  return 0;
}
