#pragma once
// A link and service windows that go nowhere, for runs that only drive the client: the fuzz
// target, the benchmarks and the tests that watch the client alone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "service/core/link.h"
#include "service/core/windows.h"

namespace cf::service::test {

class NullLink final : public Link {
 public:
  // With `partial_writes` a write takes only about half of what it is given, as a full socket
  // would, so that the send queue is exercised too.
  explicit NullLink(bool partial_writes = false) : partial_writes_(partial_writes) {}

  void open(std::string_view, std::uint16_t, int) override {}
  std::optional<std::size_t> write(wire::BytesView bytes) override {
    return partial_writes_ ? bytes.size() / 2 + 1 : bytes.size();
  }
  void close() override {}

 private:
  bool partial_writes_;
};

class NullWindows final : public Windows {
 public:
  void start_layout_engine() override {}
  void set_area(double, double, double, double) override {}
  void step() override { ++steps; }
  void draw() override {}
  void show_message(std::string_view) override {}
  void login_result(int) override {}
  void register_result(int) override {}
  void append_chat(ChatLine) override {}

  int steps = 0;
};

}  // namespace cf::service::test
