// A service bound to every address names the addresses that other machines open: the lines of
// orvane-server and of cubefall say where the game port and the registration page are, and each
// address they name is this machine's own, not loopback, and answers there. fork, exec and poll
// are POSIX.
#ifndef _WIN32
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/blocking_socket.h"
#include "program_ports.h"
#include "test_paths.h"

namespace cf::test {
namespace {

// A program whose output the test reads as it comes.
class Started {
 public:
  explicit Started(std::vector<std::string> args) {
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      // No window: the game's lines come before it opens one.
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> argv;
      for (std::string& a : args)
        argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    fd_ = out[0];
  }
  ~Started() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(fd_);
  }
  // The output until it holds `part`, or the program ends, or a minute passes.
  const std::string& read_until(const std::string& part) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (text_.find(part) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      text_.append(buffer, static_cast<std::size_t>(n));
    }
    return text_;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string text_;
};

std::string program(const char* name) {
  return (binary_dir() / "bin" / name).string();
}

std::filesystem::path temp_folder(const std::string& what) {
  return std::filesystem::temp_directory_path() /
         ("cf-" + what + "-" + std::to_string(std::random_device{}()));
}

// A host as a line writes it, an IPv6 one in brackets, and the address it names.
asio::ip::address address_of(std::string host) {
  if (host.starts_with('[')) host = host.substr(1, host.size() - 2);
  return asio::ip::make_address(host);
}

// What answers at the address: the game port takes a connection, the page its request.
bool connects(const asio::ip::address& a, std::uint16_t port) {
  asio::io_context io;
  asio::ip::tcp::socket s(io);
  asio::error_code ec;
  blocking::connect(s, {a, port}, ec);
  return !ec;
}
std::string page(const asio::ip::address& a, std::uint16_t port, const std::string& path) {
  asio::io_context io;
  asio::ip::tcp::socket s(io);
  asio::error_code ec;
  blocking::connect(s, {a, port}, ec);
  if (ec) return "cannot connect: " + ec.message();
  const std::string request = "GET " + path + " HTTP/1.0\r\nHost: friend\r\n\r\n";
  blocking::write(s, asio::buffer(request), ec);
  std::string reply;
  char buffer[4096];
  for (;;) {
    const std::size_t n = s.read_some(asio::buffer(buffer), ec);
    reply.append(buffer, n);
    if (ec) break;
  }
  return reply;
}

struct Named {
  std::vector<std::pair<std::string, std::uint16_t>> game, pages;
  std::vector<std::string> page_paths;
};

// The addresses that the output names for the game port and for the registration page.
Named named_in(const std::string& text) {
  Named n;
  static const std::regex game(R"(listening on (\S+):(\d+) for the game)");
  static const std::regex page(R"(registration page: http://([^/\s]+):(\d+)(/\S*))");
  for (auto i = std::sregex_iterator(text.begin(), text.end(), game); i != std::sregex_iterator();
       ++i)
    n.game.emplace_back((*i)[1], static_cast<std::uint16_t>(std::stoi((*i)[2])));
  for (auto i = std::sregex_iterator(text.begin(), text.end(), page); i != std::sregex_iterator();
       ++i) {
    n.pages.emplace_back((*i)[1], static_cast<std::uint16_t>(std::stoi((*i)[2])));
    n.page_paths.push_back((*i)[3]);
  }
  return n;
}

// Every address named is reachable, not loopback, and the port it names answers there; where
// the machine has no such address, the lines say where to find one.
void expect_reachable(const Named& n, const std::string& text) {
  EXPECT_EQ(text.find("0.0.0.0"), std::string::npos) << text;
  EXPECT_EQ(text.find("[::]"), std::string::npos) << text;
  if (n.pages.empty()) {
    EXPECT_NE(text.find("registration page: http://ADDRESS:"), std::string::npos) << text;
    EXPECT_NE(text.find("`ip address`"), std::string::npos) << text;
    return;
  }
  for (const auto& [host, port] : n.game) {
    const auto a = address_of(host);
    EXPECT_FALSE(a.is_loopback() || a.is_unspecified()) << host;
    EXPECT_TRUE(connects(a, port)) << host;
  }
  for (std::size_t i = 0; i < n.pages.size(); ++i) {
    const auto a = address_of(n.pages[i].first);
    EXPECT_FALSE(a.is_loopback() || a.is_unspecified()) << n.pages[i].first;
    const std::string reply = page(a, n.pages[i].second, n.page_paths[i]);
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200") && reply.find("<form") != std::string::npos)
        << n.pages[i].first << ": " << reply.substr(0, 200);
  }
}

bool can_listen_on(const char* host) {
  asio::io_context io;
  asio::ip::tcp::acceptor a(io);
  asio::error_code ec;
  const auto address = asio::ip::make_address(host);
  a.open(address.is_v6() ? asio::ip::tcp::v6() : asio::ip::tcp::v4(), ec);
  if (!ec) a.bind({address, 0}, ec);
  return !ec;
}

TEST(EveryAddress, BothProgramsNameThisMachinesOwnAddressesForTheGameAndThePage) {
  for (const char* bind : {"0.0.0.0", "::"}) {
    if (!can_listen_on(bind)) {
      std::cout << "no " << bind << " on this machine: not tried\n";
      continue;
    }
    SCOPED_TRACE(bind);
    const auto data = temp_folder("every-address");
    const std::uint16_t port = free_port();
    const std::uint16_t web_port = free_port();
    Started server({program("orvane-server"), "--bind", bind, "--port", std::to_string(port),
                    "--web-port", std::to_string(web_port), "--data", (data / "service").string()});
    const std::string& said = server.read_until("data: ");
    ASSERT_NE(said.find("data: "), std::string::npos) << said;
    const Named n = named_in(said);
    if (!n.pages.empty()) {
      EXPECT_EQ(n.game.size(), n.pages.size()) << said;
      for (const auto& named : n.game)
        EXPECT_EQ(named.second, port) << said;
    }
    expect_reachable(n, said);

    // The game told of that service by the address it was bound to: its line names the same.
    const std::string wildcard = std::string(bind) == "::" ? "[::]" : bind;
    Started game({program("cubefall"), "--host", bind, "--port", std::to_string(port),
                  "--web-address", "http://" + wildcard + ":" + std::to_string(web_port),
                  "--save-dir", (data / "game").string()});
    const std::string& game_said = game.read_until("registration page: ");
    game.read_until("/en/register/\n");
    const Named g = named_in(game_said);
    EXPECT_TRUE(g.game.empty()) << game_said;
    if (!n.pages.empty()) {
      EXPECT_EQ(g.pages, n.pages) << game_said;
    }
    expect_reachable(g, game_said);
    std::filesystem::remove_all(data);
  }
}

}  // namespace
}  // namespace cf::test
#endif
