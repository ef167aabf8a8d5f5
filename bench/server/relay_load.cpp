// 512 players in 8 full matches on loopback, each moving and aiming 30 times a second, against
// an orvane-server process pinned to one core. Every aim carries its send time, so each
// receiver measures how long the relay took. Bounded: a fixed run, loopback only.
//
//   server_relay_bench [--players N] [--port P] [--server PATH]
//
// N is a multiple of 64 up to 1024 (the server's bound on logins); P is the game port to use (a
// free one when left out); PATH runs another build of orvane-server, to compare two builds with
// the same players.
#include <fmt/core.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/blocking_socket.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/protocol.h"
#include "service/wire/reader.h"
#include "service/wire/slots.h"
#include "service/wire/typed_value.h"
#include "service/wire/writer.h"

namespace {

namespace msg = cf::wire::msg;
using Clock = std::chrono::steady_clock;

constexpr int kMatchSize = 64;
constexpr int kMaxPlayers = 1024;
constexpr int kRate = 30;
constexpr int kLobbyRoom = 7;
constexpr auto kRun = std::chrono::seconds(10);
constexpr int kBucketsPerMs = 10;
// 2,000 buckets of 0.1 ms cover latencies up to 200 ms; Histogram adds one more for everything
// slower.
constexpr int kBuckets = 200 * kBucketsPerMs;

// The common zero for all send times. Senders and receivers live in this one process, so
// subtracting two now_us() values gives a true delay even across threads.
const Clock::time_point kEpoch = Clock::now();

double now_us() {
  return std::chrono::duration<double, std::micro>(Clock::now() - kEpoch).count();
}

struct Histogram {
  std::vector<std::uint64_t> counts = std::vector<std::uint64_t>(kBuckets + 1, 0);
  // Takes microseconds: 1,234 falls in bucket 12, which holds 1.2 to 1.3 ms. Anything from 200 ms
  // up is clamped into the last bucket, so slow aims still count in the percentiles.
  void add(double us) {
    const auto b = static_cast<std::size_t>(us / (1000.0 / kBucketsPerMs));
    ++counts[std::min<std::size_t>(b, kBuckets)];
  }
};

// One simulated client. Once the threads run, its fields are touched only on the thread of its
// io_context, so they need no lock; the two flags the main thread polls are atomic. Handlers keep
// a reference to the player, so it must stay at one address, which the unique_ptr in main ensures.
struct Player {
  explicit Player(asio::io_context& io) : socket(io) {}
  asio::ip::tcp::socket socket;
  std::array<char, 16384> buffer{};
  cf::wire::Bytes in;
  cf::wire::Bytes out;
  // The bytes of the write in progress. They must not change until it completes, so new frames
  // gather in out meanwhile.
  cf::wire::Bytes writing;
  bool busy = false;
  cf::wire::NameSlotTable names;
  cf::wire::NameSlotSender aim_slots{cf::wire::VariableKind::player};
  std::atomic<bool> logged_in{false};
  std::atomic<bool> began{false};
  bool measuring = false;
  int step = 0;
  // Shared by the players of one thread, and read by main only after that thread is joined.
  Histogram* histogram = nullptr;
  std::uint64_t* received = nullptr;
};

// Keeps at most one write in flight per socket, since overlapping async_write calls could
// interleave their bytes. Whatever gathered in out during a write goes out together when its
// completion handler calls flush again.
void flush(Player& p) {
  if (p.busy || p.out.empty()) return;
  p.busy = true;
  p.writing.swap(p.out);
  asio::async_write(p.socket, asio::buffer(p.writing), [&p](const asio::error_code&, std::size_t) {
    p.busy = false;
    p.writing.clear();
    flush(p);
  });
}

void send(Player& p, std::uint8_t id, const cf::wire::Bytes& payload) {
  cf::wire::append_frame(p.out, id, payload);
  flush(p);
}

void on_frame(Player& p, std::uint8_t id, cf::wire::BytesView payload) {
  cf::wire::Reader r(payload);
  if (id >= msg::kNameSlotFirst && id <= msg::kNameSlotLast) {
    // The slot and the name are read in statements of their own because the order in which call
    // arguments are evaluated is unspecified; only one read is left inside the call.
    const std::uint8_t slot = r.u8();
    std::string name = r.string();
    p.names.define(static_cast<cf::wire::VariableKind>(id - msg::kNameSlotFirst), slot,
                   std::move(name), r.u8());
  } else if (id == msg::kLoginReply) {
    p.logged_in = r.u8() == 1;
  } else if (id == msg::kVsBegin) {
    p.began = true;
  } else if (id == msg::kPing) {
    send(p, msg::kPingReply, {});
  } else if (id == msg::kPlayerVariable && p.measuring) {
    r.u8();
    const std::uint8_t first = r.u8();
    // A first byte of 0 or 1 means that the name follows in the frame; a higher one is a slot,
    // looked up among the names defined earlier on this connection.
    const std::string name =
        first <= 1 ? r.string() : p.names.name(cf::wire::VariableKind::player, first);
    const std::uint8_t type = p.names.type(cf::wire::VariableKind::player, first);
    if (name == "aim" && type == cf::wire::send_type::kF64) {
      // The aim's value is its sender's now_us(), so the difference is the whole trip: the
      // sender's queue, the relay and this client's own reading.
      p.histogram->add(now_us() - r.f64());
      ++*p.received;
    }
  }
}

// Reads for as long as the connection lasts: each completion starts the next read, and an error or
// a close ends the chain.
void read(Player& p) {
  p.socket.async_read_some(asio::buffer(p.buffer), [&p](const asio::error_code& ec, std::size_t n) {
    if (ec) return;
    p.in.append(p.buffer.data(), n);
    cf::wire::FrameCutter cutter(p.in);
    while (auto cut = cutter.next()) {
      if (!cut->empty) on_frame(p, cut->frame.id, cut->frame.payload);
    }
    // Drops only whole frames; a frame cut short by the read stays in front and is completed by
    // the next one. This waits until the loop is over because the cutter works on these bytes.
    p.in.erase(0, cutter.consumed());
    read(p);
  });
}

// One move of a player: a position frame and an aim frame are queued together and then flushed
// once.
void move_and_aim(Player& p) {
  ++p.step;
  // A position: x and y in the three-byte pack, and a direction byte.
  const std::uint32_t x = 1000 + static_cast<std::uint32_t>(p.step % 2000);
  const std::uint32_t y = 500 + static_cast<std::uint32_t>(p.step % 300);
  // x stays below 3,000 and y below 800, so each fits 12 bits and the pair fits three bytes. At
  // step 1, x 1001 and y 501 give 0x1F53E9, sent high byte first.
  const std::uint32_t xy = x + y * 4096;
  cf::wire::Bytes pos;
  cf::wire::Writer pw(pos);
  pw.u8(static_cast<std::uint8_t>(xy >> 16));
  pw.u8(static_cast<std::uint8_t>(xy >> 8));
  pw.u8(static_cast<std::uint8_t>(xy));
  pw.u8(static_cast<std::uint8_t>(p.step));
  cf::wire::append_frame(p.out, static_cast<std::uint8_t>(msg::kPositionFirst + 48), pos);
  // The aim, carrying its send time as an f64.
  cf::wire::Bytes aim;
  cf::wire::Writer aw(aim);
  // The aim is built in its own buffer and appended after this call, so anything the slot sender
  // puts in p.out goes ahead of it. When no slot is used, the marker 1 and the full name take its
  // place.
  if (!p.aim_slots.write(aw, p.out, "aim", cf::wire::send_type::kF64)) {
    aw.u8(1);
    aw.string("aim");
  }
  // Stamped just before queueing, so time spent waiting behind an earlier write counts as latency.
  aw.f64(now_us());
  cf::wire::append_frame(p.out, msg::kPlayerVariable, aim);
  flush(p);
}

// Binding to port 0 lets the system choose; the acceptor closes on return, which leaves the port
// for the server to bind.
std::uint16_t free_port() {
  asio::io_context io;
  asio::ip::tcp::acceptor a(io, {asio::ip::make_address("127.0.0.1"), 0});
  return a.local_endpoint().port();
}

// Bridges the time between the fork and the server's listen call by trying to connect every 20 ms,
// with a fresh socket each time. The error_code form keeps a refused connection from throwing.
bool wait_listening(std::uint16_t port, std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  asio::io_context io;
  while (Clock::now() < deadline) {
    asio::ip::tcp::socket probe(io);
    asio::error_code ec;
    probe.connect({asio::ip::make_address("127.0.0.1"), port}, ec);
    if (!ec) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Reads the VmHWM line, the highest resident size so far in KiB. The process must still be
// running: without that line the result is -1.
long peak_rss_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

double cpu_seconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), {});
  // The second field is the program's name in parentheses and may itself hold spaces or
  // parentheses, so counting starts after the last one. The first word read is therefore field 3.
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    // Fields 14 and 15 are user and system time in clock ticks; at 100 ticks a second, 250 ticks
    // make 2.5 s.
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Polls one flag of players from up to but not including to. The limit covers the whole range, not
// each player, and the first player still missing at the deadline makes it false.
bool wait_all(std::vector<std::unique_ptr<Player>>& players, int from, int to,
              std::atomic<bool> Player::*flag, std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  for (int i = from; i < to; ++i) {
    while (!(players[static_cast<std::size_t>(i)].get()->*flag)) {
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  return true;
}

struct Options {
  int players = 512;
  std::uint16_t port = 0;
  std::string server = CF_SERVER_BINARY;
};

// Options come in pairs, so an even argc means a flag without its value. Text that is no number
// becomes 0, which the range check refuses for players and which means a free port for --port. 128
// players pass; 100 do not, as 64 does not divide it.
std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    const char* value = argv[i + 1];
    if (flag == "--players") {
      o.players = std::atoi(value);
    } else if (flag == "--port") {
      o.port = static_cast<std::uint16_t>(std::atoi(value));
    } else if (flag == "--server") {
      o.server = value;
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0 || o.players < kMatchSize || o.players > kMaxPlayers ||
      o.players % kMatchSize != 0) {
    return std::nullopt;
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  if (!options) {
    fmt::print(
        "usage: server_relay_bench [--players N] [--port P] [--server PATH]\n"
        "  N: a multiple of {} from {} to {}\n",
        kMatchSize, kMatchSize, kMaxPlayers);
    return 2;
  }
  const int player_count = options->players;
  // One client thread per match.
  const int thread_count = player_count / kMatchSize;
  {
    // A socket per player on this side and on the server's: lift the descriptor bound.
    rlimit files{};
    // Done before the fork, so that the server inherits the raised bound as well.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
      files.rlim_cur = files.rlim_max;
      setrlimit(RLIMIT_NOFILE, &files);
    }
  }
  const std::uint16_t port = options->port != 0 ? options->port : free_port();
  // The process id in the name keeps runs at the same time apart.
  const auto data =
      std::filesystem::temp_directory_path() / ("orvane-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  const pid_t server = fork();
  if (server == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    // The affinity survives execl, so the server starts out pinned.
    sched_setaffinity(0, sizeof one, &one);
    const std::string port_text = std::to_string(port);
    // The server's log (a line per login) would drown the figures.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    // The lobby room and the match size are repeated here as text and must stay equal to
    // kLobbyRoom and kMatchSize.
    execl(options->server.c_str(), "orvane-server", "--port", port_text.c_str(), "--web-port", "0",
          "--data", data.c_str(), "--lobby-room", "7", "--min-players", "64", "--max-players", "64",
          "--countdown", "0", static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit ends the child without running the exit handlers or
    // flushing the buffers it copied from the parent.
    _exit(127);
  }
  {
    // The players run on the other cores, so that they never take the server's.
    cpu_set_t rest;
    CPU_ZERO(&rest);
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long c = 1; c < cores; ++c)
      CPU_SET(static_cast<int>(c), &rest);
    // Set before the client threads start, because they inherit it. With a single core the set
    // would be empty, so the step is skipped.
    if (cores > 1) sched_setaffinity(0, sizeof rest, &rest);
  }
  if (!wait_listening(port, std::chrono::seconds(10))) {
    fmt::print("the server did not start listening on port {}\n", port);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return 1;
  }

  std::vector<std::unique_ptr<asio::io_context>> ios;
  // Sized once, because the players keep pointers to these elements.
  std::vector<Histogram> histograms(thread_count);
  std::vector<std::uint64_t> received(thread_count, 0);
  for (int t = 0; t < thread_count; ++t)
    ios.push_back(std::make_unique<asio::io_context>());
  std::vector<std::unique_ptr<Player>> players;
  for (int i = 0; i < player_count; ++i) {
    // Spreads each match over the threads: with 512 players, match 0 (players 0 to 63) has 8 on
    // each of 8 threads.
    const int t = i % thread_count;
    auto p = std::make_unique<Player>(*ios[static_cast<std::size_t>(t)]);
    p->histogram = &histograms[static_cast<std::size_t>(t)];
    p->received = &received[static_cast<std::size_t>(t)];
    // The server lets one address hold a quarter of its connections: the players come from
    // several of this machine's loopback addresses, as from several homes.
    p->socket.open(asio::ip::tcp::v4());
    // Players 0 to 255 get a last address byte of 2, the next 256 get 3, and so on. The bind must
    // come before the connect.
    p->socket.bind(
        {asio::ip::make_address_v4(0x7F000001u + static_cast<unsigned>(1 + i / 256)), 0});
    cf::blocking::connect(p->socket, {asio::ip::make_address("127.0.0.1"), port});
    // Without this, small frames could be held back for an acknowledgement and inflate the
    // latency.
    p->socket.set_option(asio::ip::tcp::no_delay(true));
    players.push_back(std::move(p));
  }
  std::vector<std::thread> threads;
  // The guards keep run() from returning while a context has no work yet.
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
  for (auto& io : ios)
    guards.push_back(asio::make_work_guard(*io));
  for (auto& io : ios)
    threads.emplace_back([&io] { io->run(); });

  // Runs fn on the thread that owns the player. fn is copied, since the caller's lambda may be
  // gone by the time it runs.
  auto on_thread = [&](Player& p, auto fn) {
    asio::post(p.socket.get_executor(), [&p, fn] { fn(p); });
  };
  for (int i = 0; i < player_count; ++i) {
    on_thread(*players[static_cast<std::size_t>(i)], [i](Player& p) {
      // The connect request must be the first bytes on the connection; send then appends the login
      // frame and flushes both.
      p.out = cf::wire::encode_connect_request(cf::wire::ConnectRequest{});
      cf::wire::Bytes login;
      cf::wire::Writer w(login);
      w.u8(0);
      w.string("p" + std::to_string(i));
      send(p, msg::kLogin, login);
      read(p);
    });
  }
  int code = 0;
  if (!wait_all(players, 0, player_count, &Player::logged_in, std::chrono::seconds(60))) {
    fmt::print("not every player logged in\n");
    // A failure sets the code instead of returning, so the server and the threads are still shut
    // down below.
    code = 1;
  }
  const auto lobby_start = Clock::now();
  // One group enters at a time and the next waits until all 64 have begun, so that groups and the
  // server's matches coincide.
  for (int m = 0; code == 0 && m < player_count / kMatchSize; ++m) {
    for (int i = m * kMatchSize; i < (m + 1) * kMatchSize; ++i) {
      on_thread(*players[static_cast<std::size_t>(i)], [](Player& p) {
        cf::wire::Bytes room;
        cf::wire::Writer w(room);
        w.u8(1);
        w.string("room");
        w.f64(kLobbyRoom);
        send(p, msg::kPlayerVariable, room);
      });
    }
    if (!wait_all(players, m * kMatchSize, (m + 1) * kMatchSize, &Player::began,
                  std::chrono::seconds(60))) {
      fmt::print("match {} did not begin\n", m);
      code = 1;
    }
  }
  const double setup_s = std::chrono::duration<double>(Clock::now() - lobby_start).count();

  double cpu = 0;
  std::uint64_t sent = 0;
  if (code == 0) {
    for (auto& p : players)
      on_thread(*p, [](Player& q) { q.measuring = true; });
    const double cpu_before = cpu_seconds(server);
    const auto start = Clock::now();
    // Players move at their own phase in the period, as games with their own frame clocks do.
    constexpr int kPhases = 32;
    // 1,041 microseconds a tick, so 32 ticks take about 33.3 ms and each player moves close to 30
    // times a second.
    const auto step = std::chrono::microseconds(1000000 / kRate / kPhases);
    auto next = start;
    for (int tick = 0; Clock::now() - start < kRun; ++tick) {
      // The schedule advances by fixed steps, so a late wake-up is made up by shorter sleeps
      // instead of slowing the rate.
      next += step;
      const int phase = tick % kPhases;
      // Phase 5 moves players 5, 37, 69 and so on: 16 a tick with 512 players.
      for (std::size_t i = static_cast<std::size_t>(phase); i < players.size(); i += kPhases) {
        on_thread(*players[i], [](Player& q) { move_and_aim(q); });
        ++sent;
      }
      std::this_thread::sleep_until(next);
    }
    cpu = (cpu_seconds(server) - cpu_before) /
          std::chrono::duration<double>(Clock::now() - start).count();
    // Lets the last copies arrive before measuring ends; the shorter sleep below gives the posted
    // flag change time to run.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (auto& p : players)
      on_thread(*p, [](Player& q) { q.measuring = false; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Must precede the kill, as the figure goes with the process.
  const long rss = peak_rss_kib(server);
  kill(server, SIGTERM);
  cf::blocking::retry_system_call([&] { return waitpid(server, nullptr, 0); });
  for (auto& g : guards)
    g.reset();
  // Stops the contexts even if handlers are pending. After the joins no thread writes the
  // histograms, so they can be summed without a lock.
  for (auto& io : ios)
    io->stop();
  for (auto& t : threads)
    t.join();
  std::filesystem::remove_all(data);
  if (code != 0) return code;

  Histogram all;
  std::uint64_t total = 0;
  for (int t = 0; t < thread_count; ++t) {
    total += received[static_cast<std::size_t>(t)];
    for (int b = 0; b <= kBuckets; ++b)
      all.counts[static_cast<std::size_t>(b)] +=
          histograms[static_cast<std::size_t>(t)].counts[static_cast<std::size_t>(b)];
  }
  // Adds up buckets until they hold the share q of all aims and returns that bucket's upper edge
  // in ms: bucket 12 gives 1.3. The overflow bucket gives 200.1, whatever the real delay.
  auto percentile = [&](double q) {
    std::uint64_t seen = 0;
    for (int b = 0; b <= kBuckets; ++b) {
      seen += all.counts[static_cast<std::size_t>(b)];
      if (static_cast<double>(seen) >= q * static_cast<double>(total))
        return (b + 1) / static_cast<double>(kBucketsPerMs);
    }
    return 1e9;
  };
  // Each aim should reach the other 63 players of its match.
  const std::uint64_t expected = sent * (kMatchSize - 1);
  fmt::print("players {} in {} matches, {} moves and aims a second each, {} s\n", player_count,
             player_count / kMatchSize, kRate, kRun.count());
  fmt::print("lobby to {} running matches: {:.2f} s\n", player_count / kMatchSize, setup_s);
  fmt::print("aims sent {}, relayed copies expected {}, received {} ({:.2f}%)\n", sent, expected,
             total, 100.0 * static_cast<double>(total) / static_cast<double>(expected));
  fmt::print("relay latency: p50 {:.1f} ms, p90 {:.1f} ms, p99 {:.1f} ms, p99.9 {:.1f} ms\n",
             percentile(0.5), percentile(0.9), percentile(0.99), percentile(0.999));
  fmt::print("server: {:.0f}% of one core, peak resident memory {:.1f} MiB\n", cpu * 100,
             rss / 1024.0);
  // Also requires 99% of the expected copies, which the printed text leaves out. The verdict
  // changes only that line, not the exit code.
  const bool ok = percentile(0.99) <= 15 && rss <= 64 * 1024 && total >= expected * 99 / 100;
  fmt::print("{}\n", ok ? "within the bounds (99% under 15 ms, 64 MiB)" : "OUTSIDE the bounds");
  return 0;
}
