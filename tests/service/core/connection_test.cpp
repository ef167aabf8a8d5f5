#include <gtest/gtest.h>

#include "fakes.h"
#include "service/wire/message_ids.h"
#include "service/wire/protocol.h"
#include "wire/hex.h"

namespace cf::service::test {
namespace {

using cf::test::to_hex;

wire::Bytes request_frame(const ServiceSettings& s) {
  wire::ConnectRequest r;
  r.game_id = s.game_id;
  r.ident = s.client_ident;
  return wire::encode_connect_request(r);
}

wire::Bytes game_version_frame(double v) {
  return frame(wire::msg::kGameVersion, [v](wire::Writer& w) { w.f64(v); });
}

using Connect = ClientFixture;

TEST_F(Connect, StartUpSendsTheRequestFirstThenTheGameVersionInOneFlush) {
  settings.game_id = 42;
  make_client();
  start();
  ASSERT_EQ(link.opens.size(), 1u);
  EXPECT_EQ(link.opens[0], std::make_pair(std::string("127.0.0.1"), std::uint16_t{25500}));
  EXPECT_TRUE(host.logged("Connected."));
  client->orv_step();  // still connecting: nothing written, nothing failed
  EXPECT_EQ(link.take(), "");
  EXPECT_EQ(client->actions.size(), 0u);
  client->orv_network(LinkEvent::connected, {});
  client->orv_step();
  EXPECT_EQ(link.take(), request_frame(settings) + game_version_frame(1));
  EXPECT_FALSE(client->connection.connected());  // no data yet
  receive("");
  EXPECT_TRUE(client->connection.connected());
}

TEST_F(Connect, DefaultPortFallsBackTo110ThenTheWebServerLabel) {
  start();
  client->orv_network(LinkEvent::failed, {});
  client->orv_network(LinkEvent::failed, {});
  client->orv_network(LinkEvent::failed, {});
  const std::vector<std::pair<std::string, std::uint16_t>> expected = {
      {"127.0.0.1", 25500}, {"127.0.0.1", 110}, {"www.127.0.0.1", 25500}, {"www.127.0.0.1", 110}};
  EXPECT_EQ(link.opens, expected);
  EXPECT_FALSE(host.logged("Socket failed to connect to server!"));
  client->orv_network(LinkEvent::failed, {});
  EXPECT_TRUE(host.logged("Socket failed to connect to server!"));
}

TEST_F(Connect, DebugConnectGoesToThisMachineOnceAndSaysSo) {
  settings.host = "service.example";
  make_client();
  client->connection.connect_debug();
  client->orv_network(LinkEvent::failed, {});
  ASSERT_EQ(link.opens.size(), 1u);
  EXPECT_EQ(link.opens[0], std::make_pair(std::string("127.0.0.1"), std::uint16_t{25500}));
  EXPECT_TRUE(host.logged("Socket failed to connect to debug server!"));
}

TEST_F(Connect, AnotherPortHasNoFallback) {
  settings.port = 4000;
  make_client();
  start();
  client->orv_network(LinkEvent::failed, {});
  ASSERT_EQ(link.opens.size(), 2u);
  EXPECT_EQ(link.opens[1].second, 4000);
}

TEST_F(Connect, ConnectWhileConnectingOrConnectedDoesNothing) {
  start();
  client->connection.orv_connect();
  EXPECT_EQ(link.opens.size(), 1u);
  client->orv_network(LinkEvent::connected, {});
  receive("");
  client->connection.orv_connect();
  EXPECT_EQ(link.opens.size(), 1u);
}

TEST_F(Connect, UnreachableServiceKeepsTheGameVersionAndEachFlushReportsTheLoss) {
  host.add_script(50);
  start();
  client->callbacks.orv_script_set_connection_lost(50);
  for (int i = 0; i < 4; ++i)
    client->orv_network(LinkEvent::failed, {});
  client->orv_step();
  client->orv_step();
  ASSERT_EQ(host.calls_of(50).size(), 2u);
  EXPECT_EQ(host.calls_of(50)[0][0], Value("Disconnect"));
  // The game version waited for the very first connection and follows its request.
  client->connection.orv_connect();
  client->orv_network(LinkEvent::connected, {});
  client->orv_step();
  EXPECT_EQ(link.take(), request_frame(settings) + game_version_frame(1));
}

TEST_F(Connect, ALostConnectionStartsTheNextOneClean) {
  host.add_script(50);
  start_connected();
  client->callbacks.orv_script_set_connection_lost(50);
  // A message naming a player defines its slot first.
  const auto send_named = [&] {
    client->connection.send(wire::msg::kAdminKick, [](Outgoing& out) {
      out.slots.players_out.write(out.payload, out.send_buffer, PlayerId(77));
    });
  };
  send_named();
  client->orv_step();
  EXPECT_EQ(link.take().size(), 11u + 3u);
  receive("\x05");  // half a frame from the service
  send_named();     // waits, with no definition
  link.fail_writes = true;
  client->orv_step();
  EXPECT_EQ(host.calls_of(50).size(), 1u);
  EXPECT_FALSE(client->connection.connected());
  EXPECT_EQ(link.closes, 1);

  link.fail_writes = false;
  send_named();  // after the loss: defines its slot again, for the next peer
  client->connection.orv_connect();
  ASSERT_EQ(link.opens.size(), 2u);
  client->orv_network(LinkEvent::connected, {});
  receive(frame(100, [](wire::Writer& w) { w.u8(1); }));
  client->orv_step();
  const wire::Bytes sent = link.take();
  const wire::Bytes request = request_frame(settings);
  ASSERT_EQ(sent.substr(0, request.size()), request);
  // The new peer sees the slot defined, the kick, and the ping reply; nothing of the old stream.
  EXPECT_EQ(to_hex(sent.substr(request.size())), "14 8C 02 4D 00 00 00 00 00 00 00 04 20 02 02 64");
  EXPECT_EQ(client->identity.ping_ms, 3);  // the stale half frame did not swallow the ping
}

TEST_F(Connect, PartialWritesSendTheRestAtOnceInTheSameFlush) {
  start_connected();
  const wire::Bytes message(23, 'm');
  const wire::Bytes framed = "\x30\xC8" + message;
  const auto send = [&] {
    client->connection.send(200, [&](Outgoing& out) { out.payload.chars(message); });
    ASSERT_EQ(client->connection.waiting(), 25u);
    link.offered.clear();
  };
  // Each write is given exactly what is left: all 25 bytes, then from the 11th, then the 21st.
  send();
  link.take_at_most = 10;
  EXPECT_TRUE(client->connection.flush());
  EXPECT_EQ(link.offered, (std::vector{framed, framed.substr(10), framed.substr(20)}));
  EXPECT_TRUE(host.logged("15 bytes left"));
  EXPECT_TRUE(host.logged("5 bytes left"));
  EXPECT_EQ(client->connection.waiting(), 0u);
  EXPECT_EQ(link.take(), framed);
  // A socket that takes nothing ends the flush; the bytes wait for the next one.
  send();
  link.take_at_most = 0;
  EXPECT_TRUE(client->connection.flush());
  EXPECT_EQ(link.offered.size(), 1u);
  EXPECT_TRUE(host.logged("25 bytes left"));
  link.take_at_most.reset();
  EXPECT_TRUE(client->connection.flush());
  EXPECT_EQ(link.take(), framed);
}

TEST_F(Connect, TextTooLongIsRefusedWithNothingSent) {
  start_connected();
  const bool sent = client->connection.send(
      10, [](Outgoing& out) { out.payload.string(std::string(65536, 'x')); });
  EXPECT_FALSE(sent);
  EXPECT_EQ(client->connection.waiting(), 0u);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_NE(host.errors[0].find("too long"), std::string::npos);
}

TEST_F(Connect, MessageTooLongForOneFrameIsRefusedWithNothingSent) {
  // The largest frame length is 2^28 - 1, the id byte included.
  EXPECT_TRUE(wire::frame_fits(wire::kMaxFrameLength - 1));
  EXPECT_FALSE(wire::frame_fits(wire::kMaxFrameLength));
  start_connected();
  const std::string chunk(1u << 20, 'x');
  EXPECT_FALSE(client->connection.send(10, [&](Outgoing& out) {
    for (int i = 0; i < 256; ++i)
      out.payload.chars(chunk);  // 2^28 bytes: a frame length of 2^28 + 1
  }));
  EXPECT_EQ(client->connection.waiting(), 0u);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "Message 10 is too long to send; nothing was sent");
}

}  // namespace
}  // namespace cf::service::test
