/*
 * Runs ConnectionManager against an in-process socket and checks the order of outgoing messages,
 * the handling of incoming ones and what survives a dropped link or a restart. The fixture resets
 * the static state the tests share, installs the fake socket's factory and fills in a complete
 * local profile. A test then takes the socket from Socket(), plays the server by connecting,
 * dropping and delivering envelopes, and reads the results from socket.sent, the log and the
 * game's static caches. Settings that switch sending off must be in place before the socket
 * connects, because the first connect already sends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../platform/storage/StorageTestSupport.h"
#include "FakeSocket.h"
#include "core/AppUtils.h"
#include "core/BaseBehaviour.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "data/AppConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "online/CSFinishDailyCup.h"
#include "online/CSGetRank.h"
#include "online/CSGetRankFinishDailyCup.h"
#include "online/CSLogUIEvent.h"
#include "online/SCGetPlayingDataDailyCup.h"
#include "online/SCGetRank.h"
#include "online/SCGetTextNotify.h"
#include "online/SCInitSession.h"
#include "online/ServerOutbox.h"
#include "platform/Engine.h"
#include "services/AdsManager.h"
#include "platform/GameObject.h"
#include "platform/storage/SecurePrefs.h"

namespace {
using online_test::FakeSocket;

// A behaviour with one message handler, as the screens declare them.
class RankListener : public BaseBehaviour {
 public:
  void DeclareMessages(EventTable& messages) override {
    BaseBehaviour::DeclareMessages(messages);
    messages.On(&RankListener::OnGetRank);
  }
  void OnGetRank(const SCGetRank& reply) { heard.push_back(reply.listTop.size()); }
  std::vector<size_t> heard;
};

class ConnectionManagerTest : public storage_test::StorageFixture {
 protected:
  void SetUp() override {
    StorageFixture::SetUp();
    Constant::Reset();
    Constant::SHOW_LOG = true;
    Common::Reset();
    EventManager::Clear();
    RemoteConfig::Load();
    AppConfig::InitAppConfig();
    GameData::DATA = std::make_shared<GameData>();
    GameData::DATA->playerId = "p-local";
    GameData::DATA->name = "Local";
    GameData::DATA->countryCode = "de";
    ConnectionManager::Reset();
    FakeSocket::Install();
    ConnectionManager::LoadAllMessage();
    ConnectionManager::SetServerUrlOverride("http://127.0.0.1:1/socket.io/");
    // The address of changes serves as the listener's key. The callback reads the connected flag
    // itself, so the list shows the state listeners see during the event.
    EventManager::AddEvent(EventConst::SERVER_CONNECTION_CHANGE_EVENT, &changes,
                           [this](const BaseEvent&) { changes.push_back(ConnectionManager::connected); });
  }
  void TearDown() override {
    ConnectionManager::Reset();
    ConnectionManager::SetSocketFactory(nullptr);
    ConnectionManager::SetServerUrlOverride("");
    EventManager::Clear();
    GameData::DATA.reset();
    SCGetTextNotify::sCGetTextNotify.reset();
    Constant::Reset();
    Common::Reset();
    StorageFixture::TearDown();
  }

  // Makes the socket on first use, so a test can change switches beforehand. ConnectionManager
  // owns it: after ConnectionManager::Reset() the reference is dead and Socket() has to be called
  // again. Do not call it where no socket can be made, as it dereferences current without a check.
  FakeSocket& Socket() {
    if (!FakeSocket::current) ConnectionManager::MakeConnection();
    return *FakeSocket::current;
  }

  // Searches the info and error lines gathered so far for a substring. Lines from earlier steps of
  // the same test count too, so a check for absence may need them cleared first.
  bool Logged(const std::string& part) const {
    auto has = [&](const std::vector<std::string>& lines) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    return has(log->infos) || has(log->errors);
  }

  Engine engine{EngineOptions{}};
  std::vector<bool> changes;
};

// Ranks count from 1 and players from p0, so rows = 2 gives rank 1 to p0 and rank 2 to p1. There
// is no status; a test that needs a failure adds one.
Json RankBody(int area, int rows) {
  Json top = Json::array();
  for (int i = 0; i < rows; ++i) top.push_back({{"rank", i + 1}, {"playerId", "p" + std::to_string(i)}, {"name", "N"}});
  return {{"playerId", "p-local"}, {"area", area}, {"type", 0}, {"mapId", 0}, {"listTop", top}};
}

// Equal sizes plus a lookup of each listed name mean the maps hold exactly these 16 outgoing and 8
// incoming names. Each factory is also called, to catch one registered under another message's
// name.
TEST_F(ConnectionManagerTest, EveryCatalogueNameIsRegisteredOnceWithItsDirection) {
  const std::vector<std::string> out = {
      "CS_INIT_SESSION",      "CS_UPDATE_INFO",       "CS_GET_RANK",         "CS_GET_RANK_FINISH_DAILY_CUP",
      "CS_GET_LIST_DAILY_CUP", "CS_GET_PLAYING_DATA_DAILY_CUP", "CS_FINISH_DAILY_CUP", "CS_GET_PLAYING_DATA",
      "CS_GET_TEXT_NOTIFY",   "CS_LOG_COIN",          "CS_LOG_PLAY_EVENT2",  "CS_LOG_UI_EVENT2",
      "CS_LOG_ADS_EVENT2",    "CS_LOG_PLAYING_DATA2", "CS_LOG_GAME_DATA",    "CS_PUSH_NOTIFICATION_TOKEN"};
  const std::vector<std::string> in = {"SC_INIT_SESSION",      "SC_GET_RANK",        "SC_GET_RANK_FINISH_DAILY_CUP",
                                       "SC_GET_LIST_DAILY_CUP", "SC_GET_PLAYING_DATA_DAILY_CUP", "SC_FINISH_DAILY_CUP",
                                       "SC_GET_PLAYING_DATA",  "SC_GET_TEXT_NOTIFY"};
  EXPECT_EQ(ConnectionManager::messageOutMap.size(), out.size());
  EXPECT_EQ(ConnectionManager::messageInMap.size(), in.size());
  for (const auto& name : out) {
    // Has to end the test on a missing name: operator[] below would insert an empty factory and
    // then call it.
    ASSERT_TRUE(ConnectionManager::messageOutMap.count(name)) << name;
    EXPECT_EQ(ConnectionManager::NameOf(*ConnectionManager::messageOutMap[name]()), name);
  }
  for (const auto& name : in) {
    ASSERT_TRUE(ConnectionManager::messageInMap.count(name)) << name;
    EXPECT_EQ(ConnectionManager::messageInMap[name]()->messageName, name);
  }
}

TEST_F(ConnectionManagerTest, StringAndObjectArgumentsReachTheHandlerAlike) {
  FakeSocket& socket = Socket();
  socket.Connect();
  std::vector<size_t> rows;
  ConnectionManager::AddHandler<SCGetRank>(&rows, [&](const SCGetRank& r) { rows.push_back(r.listTop.size()); });
  const Json envelope = {{"name", "SC_GET_RANK"}, {"body", RankBody(0, 3)}};
  socket.Deliver(Json(DumpJson(envelope)));  // text
  socket.Deliver(envelope);                   // object
  EXPECT_EQ(rows, (std::vector<size_t>{3, 3}));
  // The handler captures rows by reference, so it has to go before rows does.
  ConnectionManager::RemoveHandler<SCGetRank>(&rows);
}

// The cache and the saved key are addressed by area, type and map, so area 1, type 0, map 0 is
// kept under _1_0_0. The failed reply uses area 0, which nothing has filled yet.
TEST_F(ConnectionManagerTest, MissingStatusIsSuccessAndFailuresChangeNothing) {
  FakeSocket& socket = Socket();
  socket.Connect();
  socket.DeliverText("SC_GET_RANK", RankBody(1, 2));  // no status
  auto cached = SCGetRank::GetRank(1, 0, 0);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->listTop.size(), 2u);
  EXPECT_TRUE(SecurePrefs::HasKey("pref_sc_get_rank_1_0_0"));

  Json failed = RankBody(0, 5);
  failed["status"] = 3;
  socket.DeliverText("SC_GET_RANK", failed);
  EXPECT_FALSE(SCGetRank::GetRank(0, 0, 0));
  socket.DeliverText("SC_GET_RANK", Json{{"area", 1}, {"type", 0}, {"mapId", -1}});
  EXPECT_TRUE(SCGetRank::GetRank(1, 0, -1)) << "a country ranking echoing map -1 is kept under _-1";
}

// Both the build's switch and the remote one must be on. Then a session and a ranking request go
// out, 1 * 2 = 2 messages; with either switch off the total is 0.
TEST_F(ConnectionManagerTest, ServerSwitchesSilenceEverythingIncludingTheSession) {
  struct Case {
    const char* label;
    bool logServer;
    bool enableLogServer;
    size_t initSessions;
  } cases[] = {{"both on", true, true, 1}, {"remote off", true, false, 0}, {"build off", false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Drops the previous case's socket, so Socket() makes a new one with an empty sent list.
    ConnectionManager::Reset();
    Constant::LOG_SERVER = c.logServer;
    RemoteConfig::CONFIG->enableLogServer = c.enableLogServer;
    FakeSocket& socket = Socket();
    socket.Connect();
    ConnectionManager::SendMessage(CSGetRank("p-local", 0, 0));
    EXPECT_EQ(socket.Count("CS_INIT_SESSION"), c.initSessions);
    EXPECT_EQ(socket.sent.size(), c.initSessions * 2);
  }
}

// A session is started once per established link, whichever callback reports it. The count goes 1,
// 2, 3 over one connect and two drops, and repeated callbacks add nothing to changes.
TEST_F(ConnectionManagerTest, OnlyTheFirstConnectStartsASessionLaterOnesComeAsReconnects) {
  FakeSocket& socket = Socket();
  socket.Connect();
  EXPECT_EQ(socket.Count("CS_INIT_SESSION"), 1u);
  socket.handlers.onConnect();  // a repeated connect is not taken
  EXPECT_EQ(socket.Count("CS_INIT_SESSION"), 1u);
  socket.handlers.onReconnect(1);  // still connected: nothing
  EXPECT_EQ(socket.Count("CS_INIT_SESSION"), 1u);

  socket.Disconnect();
  EXPECT_FALSE(ConnectionManager::connected);
  socket.Reconnect();
  EXPECT_TRUE(ConnectionManager::connected);
  EXPECT_EQ(socket.Count("CS_INIT_SESSION"), 2u);
  socket.Disconnect();
  socket.Reconnect();
  EXPECT_EQ(socket.Count("CS_INIT_SESSION"), 3u);
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_TRUE(Logged("ConnectionManager: OnConnect"));
  EXPECT_TRUE(Logged("ConnectionManager: OnReconnect"));
  EXPECT_TRUE(Logged("ConnectionManager: OnDisconnect"));
}

// Here onReconnect arrives before any onConnect. The one taken first must mark the link as up, so
// that the other starts no second session and raises no second change event.
TEST_F(ConnectionManagerTest, FirstConnectionMadeByTheRetryLoopStartsOneSession) {
  FakeSocket& socket = Socket();
  socket.Reconnect();  // reconnect, then connect
  EXPECT_EQ(socket.Count("CS_INIT_SESSION"), 1u);
  EXPECT_EQ(changes, (std::vector<bool>{true}));
}

// A behaviour's subscriptions have to end with its game object, or a later reply would call a
// destroyed listener. The listener pointer must not be used after DestroyImmediate.
TEST_F(ConnectionManagerTest, DestroyedBehaviourStopsReceiving) {
  FakeSocket& socket = Socket();
  socket.Connect();
  GameObject* object = GameObject::Create("Ranks");
  auto* listener = object->AddComponent<RankListener>();
  socket.DeliverText("SC_GET_RANK", RankBody(0, 4));
  ASSERT_EQ(listener->heard, (std::vector<size_t>{4}));
  GameObject::DestroyImmediate(object);
  EXPECT_EQ(EventManager::ListenerCount("SC_GET_RANK"), 0u);
  socket.DeliverText("SC_GET_RANK", RankBody(0, 4));  // reaches nobody, breaks nothing
  EXPECT_FALSE(Logged("Error when handler"));
}

// Connecting sends the session first and then the waiting messages, oldest first. The two requests
// differ in area, 0 and then 1, which is how the order shows.
TEST_F(ConnectionManagerTest, MessagesSentWhileDownFollowTheNextSessionInOrder) {
  FakeSocket& socket = Socket();
  ConnectionManager::SendMessage(CSGetRank("p-local", 0, 0));
  ConnectionManager::SendMessage(CSGetRank("p-local", 1, 0));
  EXPECT_TRUE(socket.sent.empty());
  EXPECT_EQ(ConnectionManager::PendingCount(), 2u);
  socket.Connect();
  ASSERT_EQ(socket.Names(), (std::vector<std::string>{"CS_INIT_SESSION", "CS_GET_RANK", "CS_GET_RANK"}));
  EXPECT_EQ(socket.sent[1].body["area"], 0);
  EXPECT_EQ(socket.sent[2].body["area"], 1);
  EXPECT_EQ(socket.sent[1].body["mapId"], -1);
  EXPECT_EQ(socket.sent[1].body["numTop"], -1);
  EXPECT_EQ(socket.sent[1].body["numNearby"], -1);
  EXPECT_EQ(ConnectionManager::PendingCount(), 0u);
}

// Two stores have to be merged by send order: saved entries, such as finished runs and the profile
// copy, and messages held only in memory, such as coin logs. Sending one store after the other
// would ask for the ranking before its run or misplace the profile copy.
TEST_F(ConnectionManagerTest, AfterAnOutageSavedAndMemoryQueuesGoOutInTheOrderSent) {
  FakeSocket& socket = Socket();
  socket.Connect();
  CSFinishDailyCup earlier;  // sent before the cut and never acknowledged
  earlier.cupId = 6;
  ConnectionManager::SendMessage(earlier);
  socket.Disconnect();
  // Forgets the first session and the first send of run 6, so the checks below see only what
  // follows the reconnect.
  socket.sent.clear();

  CSFinishDailyCup finish;
  finish.cupId = 7;
  ConnectionManager::SendMessage(finish);
  ConnectionManager::SendMessage(CSGetRankFinishDailyCup("p-local", 7));
  GameData::DATA->UpdateGem(3, "DailyReward", std::nullopt, false);  // a coin log, then a profile copy
  // Sent in full, the two changes would be copy, log, copy, log. Dropping the first copy leaves
  // log, copy, log, the end of the list below.
  GameData::DATA->UpdateGem(2, "DailyReward", std::nullopt, false);  // the copy replaces the first one
  socket.Reconnect();
  ASSERT_EQ(socket.Names(), (std::vector<std::string>{"CS_INIT_SESSION", "CS_FINISH_DAILY_CUP", "CS_FINISH_DAILY_CUP",
                                                      "CS_GET_RANK_FINISH_DAILY_CUP", "CS_LOG_COIN", "CS_UPDATE_INFO",
                                                      "CS_LOG_COIN"}));
  EXPECT_EQ(socket.sent[1].body["cupId"], 6) << "the run left over from before the cut goes first";
  EXPECT_EQ(socket.sent[2].body["cupId"], 7) << "the ranking is asked after its run";
  EXPECT_EQ(socket.sent[5].body["playerInfo"]["gem"], 5) << "one copy, the latest, in the place of the last";
  EXPECT_EQ(ConnectionManager::PendingCount(), 0u);
}

// Without a socket, messages are dropped instead of queued, so PendingCount stays at 0.
TEST_F(ConnectionManagerTest, NoServerUrlMeansNoSocketAndSendsAreDropped) {
  ConnectionManager::SetServerUrlOverride("");
  RemoteConfig::CONFIG->serverUrl = "";
  // Called directly, because Socket() would dereference the null current.
  ConnectionManager::MakeConnection();
  EXPECT_EQ(FakeSocket::current, nullptr);
  ConnectionManager::SendMessage(CSGetRank("p-local", 0, 0));
  EXPECT_EQ(ConnectionManager::PendingCount(), 0u);
}

// A finished run is saved when it is sent and removed by the server's acknowledgement, not by
// being emitted. It keeps one id through the restart and the resend, so the repeats can be
// recognised as the same run.
TEST_F(ConnectionManagerTest, FinishedRunSurvivesARestartUntilTheServerAcknowledgesIt) {
  {
    FakeSocket& socket = Socket();  // never connects: the cut came before the send
    CSFinishDailyCup finish;
    finish.playerId = "p-local";
    finish.cupId = 7;
    finish.mapVersion = 2;
    finish.playingData.distance = 321.0f;
    ConnectionManager::SendMessage(finish);
    EXPECT_TRUE(socket.sent.empty());
  }
  ASSERT_EQ(ServerOutbox::Entries().size(), 1u);
  const std::string runId = ServerOutbox::Entries()[0].id;
  EXPECT_FALSE(runId.empty());

  // The game is closed and started again.
  ConnectionManager::Reset();
  // Closing and reopening the same directory leaves only what was written to disk, as a new
  // process would find it.
  Storage::Close();
  ASSERT_TRUE(Storage::Open(dir.Path()));
  FakeSocket& socket = Socket();
  socket.Connect();
  ASSERT_EQ(socket.Names(), (std::vector<std::string>{"CS_INIT_SESSION", "CS_FINISH_DAILY_CUP"}));
  EXPECT_EQ(socket.sent[1].body["runId"], runId);
  EXPECT_EQ(socket.sent[1].body["cupId"], 7);

  // The link drops before the acknowledgement: the same run goes again with the same id.
  socket.Disconnect();
  socket.Reconnect();
  ASSERT_EQ(socket.Count("CS_FINISH_DAILY_CUP"), 2u);
  EXPECT_EQ(socket.Last("CS_FINISH_DAILY_CUP")->body["runId"], runId);
  // Plays the server's acknowledgement through the callback given to Emit. After it a reconnect
  // must not send the run again, so the count stays at 2.
  socket.Last("CS_FINISH_DAILY_CUP")->ack(Json::array());
  EXPECT_TRUE(ServerOutbox::Entries().empty());
  socket.Disconnect();
  socket.Reconnect();
  EXPECT_EQ(socket.Count("CS_FINISH_DAILY_CUP"), 2u);
}

// The profile and the log treat an overdrawn amount differently: with 300 coins and a change of
// -500 the profile copy ends at 0, while the log keeps -500. Both changes happen before the first
// connect, so everything sent here comes from the queues.
TEST_F(ConnectionManagerTest, ProfileCopiesKeepOnlyTheLatestAndTheCoinLogCarriesTheAskedAmount) {
  FakeSocket& socket = Socket();
  GameData::DATA->coin = 300;
  GameData::DATA->UpdateCoin(-500, "BuyCar", std::string("CarId_2"), true, true, false);
  GameData::DATA->UpdateGem(4, "DailyReward", std::nullopt, false);
  ASSERT_EQ(ServerOutbox::Entries().size(), 1u) << "two profile copies, the later one kept";
  socket.Connect();
  // Each change sends its copy, then its log; the one copy kept goes in the place of the last.
  ASSERT_EQ(socket.Names(), (std::vector<std::string>{"CS_INIT_SESSION", "CS_LOG_COIN", "CS_UPDATE_INFO", "CS_LOG_COIN"}));
  EXPECT_EQ(socket.sent[1].body["value"], -500);
  EXPECT_EQ(socket.sent[1].body["where"], "BuyCar");
  EXPECT_EQ(socket.sent[3].body["type"], 1);
  EXPECT_TRUE(socket.sent[3].body["detail"].is_null());
  EXPECT_EQ(socket.sent[2].body["playerInfo"]["gem"], 4);
  EXPECT_EQ(socket.sent[2].body["playerInfo"]["coin"], 0);
}

// The parts of a reply are taken separately: the switches and the token are kept even when the
// identity is not. The second reply has no token, and the stored one must outlive it.
TEST_F(ConnectionManagerTest, SessionReplyTakesIdentityOnlyWhenCompleteAndKeepsTheTokenSecret) {
  FakeSocket& socket = Socket();
  socket.Connect();
  EXPECT_EQ(socket.sent[0].body["accessToken"], "");
  // The server tells game versions apart by the release number, never 0 for a real build.
  EXPECT_EQ(socket.sent[0].body["playerInfo"]["appVersion"], AppUtils::GetAppVersion());
  EXPECT_GT(AppUtils::GetAppVersion(), 0);
  socket.DeliverText("SC_INIT_SESSION", Json{{"playerId", "srv-9"},
                                             {"name", "Dune 9"},
                                             {"accessToken", "tok-secret-123"},
                                             {"appConfig", {{"logPlayEvent", false}, {"logUIEvent", true}}}});
  EXPECT_EQ(GameData::DATA->playerId, "p-local") << "no country: the profile stays";
  EXPECT_FALSE(AppConfig::CONFIG->logPlayEvent) << "the switches are still taken";
  EXPECT_EQ(SCInitSession::StoredAccessToken(), "tok-secret-123");

  socket.DeliverText("SC_INIT_SESSION", Json{{"playerId", "srv-9"}, {"name", "Dune 9"}, {"countryCode", "fr"}});
  EXPECT_EQ(GameData::DATA->playerId, "srv-9");
  EXPECT_EQ(GameData::DATA->countryCode, "fr");

  // A reconnect builds a new session message, which must pick up the stored token and the new
  // player id.
  socket.Disconnect();
  socket.Reconnect();
  EXPECT_EQ(socket.Last("CS_INIT_SESSION")->body["accessToken"], "tok-secret-123");
  EXPECT_EQ(socket.Last("CS_INIT_SESSION")->body["playerInfo"]["playerId"], "srv-9");
  EXPECT_TRUE(Logged("Receiver message: SC_INIT_SESSION"));
  EXPECT_TRUE(Logged("Send message: CS_INIT_SESSION"));
  EXPECT_FALSE(Logged("tok-secret-123")) << "the token never reaches the log";
}

// Bad input must leave a log line and nothing else: no exception out of the callback and no lost
// connection.
TEST_F(ConnectionManagerTest, UnknownNamesAndBrokenEnvelopesAreLoggedAndIgnored) {
  FakeSocket& socket = Socket();
  socket.Connect();
  socket.DeliverText("SC_NOT_A_THING", Json::object());
  EXPECT_TRUE(Logged("ConnectionManager: Could not find handler for message: "));
  socket.Deliver(Json("{not json"));
  EXPECT_TRUE(Logged("ConnectionManager: Error when handler for message: {not json"));
  // The line about the unknown name above would otherwise satisfy the search below.
  log->infos.clear();
  socket.DeliverText("SC_GET_PLAYING_DATA", Json{{"listPlayingData", Json::array()}});
  EXPECT_FALSE(Logged("Could not find handler"));
  EXPECT_TRUE(ConnectionManager::connected);
}

// Three runs followed by one for the same cup must leave 1, not 4.
TEST_F(ConnectionManagerTest, SecondRunListForACupReplacesTheFirst) {
  FakeSocket& socket = Socket();
  socket.Connect();
  auto runs = [](int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"pi", "r" + std::to_string(i)}, {"data", "0,0;0|10,0;0"}});
    return list;
  };
  socket.DeliverText("SC_GET_PLAYING_DATA_DAILY_CUP", Json{{"cupId", 5}, {"listPlayingData", runs(3)}});
  socket.DeliverText("SC_GET_PLAYING_DATA_DAILY_CUP", Json{{"cupId", 5}, {"listPlayingData", runs(1)}});
  ASSERT_EQ(Common::dicListPlayingData[5].size(), 1u);
  EXPECT_EQ(Common::dicListPlayingData[5][0]->playerId, "r0");
}

// The interface switch stops interface events, while a coin change made with it off is still
// logged.
TEST_F(ConnectionManagerTest, InterfaceLogsFollowTheServerSwitchMoneyLogsDoNot) {
  FakeSocket& socket = Socket();
  socket.Connect();
  AppConfig off;
  off.logUIEvent = false;
  AppConfig::SaveNewConfig(off);
  CSLogUIEvent::Send(EViewId::GAME, EUIId::GAME_PAUSE);
  GameData::DATA->UpdateCoin(10, "PlayCup", std::string("Level_1"), false, false, false);
  EXPECT_EQ(socket.Count("CS_LOG_UI_EVENT2"), 0u);
  EXPECT_EQ(socket.Count("CS_LOG_COIN"), 1u);
  AppConfig::SaveNewConfig(AppConfig{});
  CSLogUIEvent::Send(ESceneId::HOME, EViewId::GAME, EUIId::GAME_PAUSE);
  ASSERT_EQ(socket.Count("CS_LOG_UI_EVENT2"), 1u);
  EXPECT_EQ(socket.Last("CS_LOG_UI_EVENT2")->body["sceneId"], 0);
  EXPECT_EQ(socket.Last("CS_LOG_UI_EVENT2")->body["playerId"], "p-local");
}

}  // namespace

namespace {

// Mode and level are read from Common, not passed by the caller. The two flags of
// EventShowRewarded become isInterInRewarded and complete, in that order, so true, false is sent
// as such.
TEST_F(ConnectionManagerTest, AdvertEventsTravelWithTheirPlacementAndRunContext) {
  FakeSocket& socket = Socket();
  socket.Connect();
  Common::mode = GameMode::CUP;
  Common::currentLevel = 12;
  AdsManager::EventShowInterstitial("DialogFinishCup_btnNext");
  AdsManager::EventShowRewarded("DialogRevive", true, false);
  ASSERT_EQ(socket.Count("CS_LOG_ADS_EVENT2"), 2u);
  EXPECT_EQ(socket.sent[1].body, (Json{{"playerId", "p-local"}, {"type", 0}, {"complete", true}, {"isInterInRewarded", false},
                                       {"where", "DialogFinishCup_btnNext"}, {"mode", 1}, {"level", 12}}));
  EXPECT_EQ(socket.sent[2].body["type"], 1);
  EXPECT_EQ(socket.sent[2].body["isInterInRewarded"], true);
  EXPECT_EQ(socket.sent[2].body["complete"], false);
}

}  // namespace
