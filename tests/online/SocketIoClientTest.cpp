/*
 * Checks the Socket.IO packet text and the client that speaks it. The packet and back-off tests
 * are plain calls without a network. The link tests start a node peer on a local port, connect a
 * client to it and wait with PumpUntil, which takes a condition and a limit in seconds. The
 * client's handlers append to trail and events, and the tests judge the link by the content and
 * order of those two lists.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../platform/storage/StorageTestSupport.h"
#include "NodeProcess.h"
#include "platform/net/SocketIoClient.h"
#include "platform/net/SocketIoPacket.h"

namespace {
using namespace online_test;

TEST(SocketIoPacketTest, ReadsEveryPacketKindTheServerSends) {
  // The first digit is the Engine.IO type, and after a 4 the next is the Socket.IO type. A sio or
  // ack of -1 means the packet has none, and "/" is the default namespace. So 4312["ok"] splits
  // into 4, 3, ack 12 and the data. In 451-[...] the "1-" counts binary attachments: it is neither
  // an ack id nor part of the data.
  struct Case {
    const char* text;
    char engine;
    int sio;
    const char* nsp;
    int64_t ack;
    const char* data;
  } cases[] = {
      {R"(0{"sid":"a","pingInterval":25000})", '0', -1, "/", -1, R"({"sid":"a","pingInterval":25000})"},
      {"2", '2', -1, "/", -1, ""},
      {"3", '3', -1, "/", -1, ""},
      {"1", '1', -1, "/", -1, ""},
      {R"(40{"sid":"x"})", '4', 0, "/", -1, R"({"sid":"x"})"},
      {R"(44{"message":"no"})", '4', 4, "/", -1, R"({"message":"no"})"},
      {"41", '4', 1, "/", -1, ""},
      {R"(42["msg","{}"])", '4', 2, "/", -1, R"(["msg","{}"])"},
      {R"(4312["ok"])", '4', 3, "/", 12, R"(["ok"])"},
      {R"(42/admin,7["x"])", '4', 2, "/admin", 7, R"(["x"])"},
      {R"(451-["msg",{"_placeholder":true,"num":0}])", '4', 5, "/", -1, R"(["msg",{"_placeholder":true,"num":0}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SocketIoPacket p;
    ASSERT_TRUE(SocketIoPacket::Parse(c.text, p));
    EXPECT_EQ(p.engineType, c.engine);
    EXPECT_EQ(p.sioType, c.sio);
    EXPECT_EQ(p.nsp, c.nsp);
    EXPECT_EQ(p.ackId, c.ack);
    EXPECT_EQ(p.data, c.data);
  }
  SocketIoPacket p;
  EXPECT_FALSE(SocketIoPacket::Parse("", p));
  EXPECT_FALSE(SocketIoPacket::Parse("9", p));
  EXPECT_FALSE(SocketIoPacket::Parse("4x", p));
  EXPECT_FALSE(SocketIoPacket::Parse("HTTP/1.1 400", p)) << "a rejected handshake's raw answer";
}

TEST(SocketIoPacketTest, EncodesEventsWithAndWithoutAcknowledgement) {
  // The argument is a string that holds JSON, not an object, so its inner quotes must come out
  // escaped.
  Json args = Json::array({"{\"name\":\"CS_GET_TEXT_NOTIFY\",\"body\":{}}"});
  EXPECT_EQ(SocketIoPacket::EncodeEvent("msg", args), R"(42["msg","{\"name\":\"CS_GET_TEXT_NOTIFY\",\"body\":{}}"])");
  // The ack id stands between the type digits and the array: 4, 2, then 5.
  EXPECT_EQ(SocketIoPacket::EncodeEvent("msg", Json::array({1}), 5), R"(425["msg",1])");
}

TEST(SocketIoClientTest, BackOffGrowsFromOneSecondToFiveWithHalfTheDelayEitherWay) {
  SocketClientOptions options;
  for (int attempt = 0; attempt < 12; ++attempt) {
    SCOPED_TRACE(attempt);
    // The undisturbed delay doubles per attempt: 1000, 2000, 4000, 8000. The exponent stops at 10
    // to keep the shift small.
    const double raw = 1000.0 * (1 << std::min(attempt, 10));
    for (double r : {0.0, 0.05, 0.15, 0.55, 0.95, 0.999}) {
      const int64_t delay = SocketIoClient::ReconnectDelayMs(options, attempt, r);
      EXPECT_LE(delay, 5000);
      // The 5000 limit applies after the random part. Attempt 3 starts from 8000, so it may drop
      // to 4000 but not to half of 5000. From attempt 4 on, half of 16000 already exceeds the
      // limit and the delay is exactly 5000.
      EXPECT_GE(delay, static_cast<int64_t>(std::min(raw * 0.5, 5000.0)));
    }
  }
  EXPECT_EQ(SocketIoClient::ReconnectDelayMs(options, 0, 0.0), 1000) << "no randomness, no deviation";
  // The deviation is r * 0.5 * delay, here 0.45 * 0.5 * 1000 = 225. The first decimal of r picks
  // the sign: 4 is even, so it is subtracted.
  EXPECT_EQ(SocketIoClient::ReconnectDelayMs(options, 0, 0.45), 1000 - 225) << "an even tenth subtracts";
  EXPECT_EQ(SocketIoClient::ReconnectDelayMs(options, 1, 0.15), 2000 + 150) << "an odd tenth adds";
  EXPECT_EQ(SocketIoClient::ReconnectDelayMs(options, 5, 0.0), 5000);
}

// The client against a bare Engine.IO peer in node: heartbeats, object arguments, acks, and
// the watchdog when the pings stop.
class SocketIoClientLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FindNode().empty() || !std::filesystem::exists(RepoRoot() + "/server/node_modules/ws"))
      GTEST_SKIP() << "node or the server's npm packages (ws) are missing: " << ServerUnavailable();
    // Work still queued by an earlier test must not run inside this one.
    MainThreadQueue::Clear();
  }
  void TearDown() override { MainThreadQueue::Clear(); }

  bool StartPeer(const std::string& mode) {
    // The port is chosen once and kept, so a test can point a client at it first and start the
    // peer there later.
    if (port == 0) port = FreePort();
    return peer.Start({RepoRoot() + "/tests/fixtures/net/fake_socketio_server.js", RepoRoot() + "/server/node_modules",
                       std::to_string(port), mode},
                      dir.File("peer.log"), port);
  }

  // The port must be set before this call, since it goes into the URL. The handlers capture the
  // fixture, so the client must not outlive it; the tests hold it in a local variable.
  std::unique_ptr<SocketIoClient> Client() {
    SocketClientOptions options;
    options.url = "http://127.0.0.1:" + std::to_string(port) + "/socket.io/";
    SocketClientHandlers h;
    h.onConnect = [this] { trail.push_back("connect"); };
    h.onDisconnect = [this](const std::string& reason) {
      trail.push_back("disconnect:" + reason);
      // Taken inside the handler, so it marks the drop itself and not the later moment when a
      // waiting test notices it.
      disconnectedAt = std::chrono::steady_clock::now();
    };
    h.onReconnecting = [this](int attempt) { trail.push_back("reconnecting:" + std::to_string(attempt)); };
    h.onReconnect = [this](int) { trail.push_back("reconnect"); };
    h.onEvent = [this](const std::string& event, const Json& args) { events.push_back({event, args}); };
    return std::make_unique<SocketIoClient>(options, h);
  }

  // Whole entries are compared, so counting "connect" does not pick up "reconnect".
  size_t Count(const std::string& entry) const { return std::count(trail.begin(), trail.end(), entry); }

  // Members are destroyed in reverse order, so the peer goes before the directory that holds its
  // log.
  storage_test::TempDir dir;
  NodeProcess peer;
  int port = 0;
  std::vector<std::string> trail;
  std::vector<std::pair<std::string, Json>> events;
  std::chrono::steady_clock::time_point disconnectedAt;
};

TEST_F(SocketIoClientLinkTest, AnsweredPingsKeepTheLinkAndEventsAndAcksArrive) {
  ASSERT_TRUE(StartPeer("ping"));
  auto client = Client();
  client->Emit("msg", Json::array({"queued before the connection"}));  // waits in the buffer
  client->Open();
  ASSERT_TRUE(PumpUntil([&] { return client->IsConnected() && !events.empty(); }, 10));
  EXPECT_EQ(events[0].first, "msg");
  ASSERT_EQ(events[0].second.size(), 1u);
  EXPECT_TRUE(events[0].second[0].is_object()) << "an object argument stays an object";
  EXPECT_EQ(events[0].second[0]["body"]["text"], "hello 1");
  std::vector<Json> acks;
  client->Emit("msg", Json::array({"x"}), [&](const Json& args) { acks.push_back(args); });
  ASSERT_TRUE(PumpUntil([&] { return !acks.empty(); }, 5));
  EXPECT_EQ(acks[0], Json::array({"ok"}));
  // A second of 100 ms heartbeats: a missed pong would have closed it.
  PumpUntil([] { return false; }, 1.0);
  EXPECT_TRUE(client->IsConnected());
  // IsConnected alone would also hold after a drop and a quick reconnection; a trail with a single
  // entry rules that out.
  EXPECT_EQ(trail, (std::vector<std::string>{"connect"}));
  client->Close();
  EXPECT_FALSE(client->IsConnected());
}

TEST_F(SocketIoClientLinkTest, SilentServerIsDroppedAfterIntervalPlusTimeoutAndRetried) {
  ASSERT_TRUE(StartPeer("silent"));
  auto client = Client();
  client->Open();
  ASSERT_TRUE(PumpUntil([&] { return client->IsConnected(); }, 10));
  const auto connectedAt = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil([&] { return Count("disconnect:ping timeout") == 1; }, 10));
  // The bound is 250 ms and not 300 because connectedAt is read only after the wait has noticed
  // the connection, slightly late.
  EXPECT_GE(std::chrono::duration<double>(disconnectedAt - connectedAt).count(), 0.25)
      << "200 ms interval + 100 ms timeout before the link counts as dead";
  ASSERT_TRUE(PumpUntil([&] { return Count("connect") == 2; }, 10));
  // The order matters as well: "reconnect" is reported before the "connect" of the same new link.
  EXPECT_EQ(trail, (std::vector<std::string>{"connect", "disconnect:ping timeout", "reconnecting:1", "reconnect",
                                             "connect"}));
  client.reset();  // closes; nothing queued afterwards may run
  // The condition is never true, so this waits the full 0.3 s and gives a late callback time to
  // show itself.
  PumpUntil([] { return false; }, 0.3);
  EXPECT_EQ(Count("connect"), 2u);
}

TEST_F(SocketIoClientLinkTest, NoServerMeansRetriesWithoutEndAndNothingLeftAfterClose) {
  port = FreePort();
  auto client = Client();
  client->Open();
  // A second attempt is announced only after the first retry has failed too, so the loop is known
  // to go on before the peer starts.
  ASSERT_TRUE(PumpUntil([&] { return Count("reconnecting:2") == 1; }, 10));
  EXPECT_FALSE(client->IsConnected());
  ASSERT_TRUE(StartPeer("ping"));
  // Waits between attempts are at most 5 s, so 15 s leaves room for more than one further try.
  ASSERT_TRUE(PumpUntil([&] { return client->IsConnected(); }, 15)) << "a server that comes up is found";
  EXPECT_EQ(Count("reconnect"), 1u) << "the first connection made by the retry loop counts as a reconnection";
  client->Close();
}

}  // namespace
