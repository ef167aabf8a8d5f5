/*
 * Walks the message ids and fails for one that the service sends but the client has no handler
 * for, giving its name.
 */
#include <gtest/gtest.h>

#include "service/wire/message_ids.h"
#include "state_fixture.h"

namespace cf::service::test {
namespace {

struct Dispatch : StateFixture {};

TEST_F(Dispatch, EveryMessageTheServiceSendsHasAHandler) {
  // An int, because an eight-bit counter would wrap from 255 to 0 and never end the loop.
  for (int id = 0; id < 256; ++id) {
    const auto i = static_cast<std::uint8_t>(id);
    if (!wire::sent_by_service(i)) continue;
    EXPECT_NE(client->messages.find(i), nullptr) << wire::message_name(i, wire::Direction::in);
  }
}

}  // namespace
}  // namespace cf::service::test
