#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../platform/storage/StorageTestSupport.h"
#include "NodeProcess.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "core/EventManager.h"
#include "data/AppConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "online/CSFinishDailyCup.h"
#include "online/CSGetListDailyCup.h"
#include "online/CSGetPlayingDataDailyCup.h"
#include "online/CSGetRank.h"
#include "online/CSGetRankFinishDailyCup.h"
#include "online/CSUpdateInfo.h"
#include "online/PlayerInfo.h"
#include "online/ConnectionManager.h"
#include "online/SCFinishDailyCup.h"
#include "online/SCGetListDailyCup.h"
#include "online/SCGetPlayingDataDailyCup.h"
#include "online/SCGetRank.h"
#include "online/SCGetRankFinishDailyCup.h"
#include "online/SCInitSession.h"
#include "online/ServerOutbox.h"
#include "platform/WallClock.h"
#include "platform/net/SocketIoClient.h"

namespace {
using namespace online_test;

// The game's own connection against the real game server (server/, in node) on a free port with
// a database of its own: session, ranking, a daily cup's requests and finish, and a server that
// dies and comes back while a finished run waits to be sent.
class ServerIntegrationTest : public storage_test::StorageFixture {
 protected:
  void SetUp() override {
    const std::string missing = ServerUnavailable();
    if (!missing.empty()) GTEST_SKIP() << "The game server cannot run here: " << missing;
    StorageFixture::SetUp();
    Constant::Reset();
    Common::Reset();
    EventManager::Clear();
    MainThreadQueue::Clear();
    RemoteConfig::Load();
    AppConfig::InitAppConfig();
    GameData::DATA = std::make_shared<GameData>();
    GameData::DATA->playerId = "Player_local";
    GameData::DATA->name = "Local";
    GameData::DATA->countryCode = "fr";
    port = FreePort();
    ConnectionManager::Reset();
    ConnectionManager::LoadAllMessage();
    ConnectionManager::SetSocketFactory(SocketIoClient::Factory());
    ConnectionManager::SetServerUrlOverride("http://127.0.0.1:" + std::to_string(port) + "/socket.io/");
    ConnectionManager::AddHandler<SCInitSession>(this, [this](const SCInitSession& m) { sessions.push_back(m.playerId); });
    ConnectionManager::AddHandler<SCGetRank>(this, [this](const SCGetRank& m) { ranks.push_back(m); });
    ConnectionManager::AddHandler<SCGetListDailyCup>(this, [this](const SCGetListDailyCup& m) { cups.push_back(m); });
    ConnectionManager::AddHandler<SCGetPlayingDataDailyCup>(this, [this](const SCGetPlayingDataDailyCup& m) { runs.push_back(m); });
    ConnectionManager::AddHandler<SCFinishDailyCup>(this, [this](const SCFinishDailyCup& m) { finishes.push_back(m); });
    ConnectionManager::AddHandler<SCGetRankFinishDailyCup>(this, [this](const SCGetRankFinishDailyCup& m) { boards.push_back(m); });
  }
  void TearDown() override {
    if (IsSkipped()) return;
    ConnectionManager::Reset();
    ConnectionManager::SetSocketFactory(nullptr);
    ConnectionManager::SetServerUrlOverride("");
    server.Kill();
    MainThreadQueue::Clear();
    EventManager::Clear();
    GameData::DATA.reset();
    Common::Reset();
    StorageFixture::TearDown();
  }

  bool StartServer() {
    return server.Start({RepoRoot() + "/server/src/main.js", "--host", "127.0.0.1", "--port", std::to_string(port),
                         "--data-dir", dir.File("server-data"), "--quiet"},
                        dir.File("server.log"), port);
  }
  std::string ServerLog() const { return storage_test::ReadFile(dir.File("server.log")); }

  int port = 0;
  NodeProcess server;
  std::vector<std::string> sessions;
  std::vector<SCGetRank> ranks;
  std::vector<SCGetListDailyCup> cups;
  std::vector<SCGetPlayingDataDailyCup> runs;
  std::vector<SCFinishDailyCup> finishes;
  std::vector<SCGetRankFinishDailyCup> boards;
};

// A finished run as this player would send it: a recorded finish among the rivals' runs
// (the server checks that a run holds together, so a made-up one would not do).
PlayingData FinishedRunFrom(const std::vector<PlayingData>& rivals) {
  for (const PlayingData& run : rivals)
    if (run.state == PlayingData::STATE_FINISH && !run.data.empty()) return run;
  return rivals.empty() ? PlayingData{} : rivals.front();
}

TEST_F(ServerIntegrationTest, SessionRanksAndADailyCupSurviveAServerRestart) {
  ASSERT_TRUE(StartServer()) << ServerLog();
  ConnectionManager::MakeConnection();

  // The session: the server names the player and hands out the token.
  ASSERT_TRUE(PumpUntil([&] { return sessions.size() == 1; }, 20)) << ServerLog();
  const std::string playerId = GameData::DATA->playerId;
  EXPECT_EQ(sessions[0], playerId);
  EXPECT_NE(playerId, "Player_local");
  EXPECT_FALSE(SCInitSession::StoredAccessToken().empty());
  EXPECT_TRUE(ConnectionManager::connected);

  // A ranking, stored for the views.
  ConnectionManager::SendMessage(CSGetRank(playerId, CSGetRank::AREA_ALL, CSGetRank::TYPE_CUP));
  ASSERT_TRUE(PumpUntil([&] { return !ranks.empty(); }, 10));
  EXPECT_TRUE(ranks[0].IsSuccess()) << ranks[0].msg;
  ASSERT_TRUE(ranks[0].myRank.has_value());
  EXPECT_EQ(ranks[0].myRank->playerId, playerId);
  EXPECT_TRUE(SCGetRank::GetRank(CSGetRank::AREA_ALL, CSGetRank::TYPE_CUP, ranks[0].mapId));

  // A profile copy has no reply of its own: the server's acknowledgement takes it out of the save.
  CSUpdateInfo update;
  update.playerInfo = PlayerInfo::FromProfile();
  update.playerInfo.name = "Dune Local";
  ConnectionManager::SendMessage(update);
  ASSERT_EQ(ServerOutbox::Entries().size(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return ServerOutbox::Entries().empty(); }, 10)) << ServerLog();
  ConnectionManager::SendMessage(CSGetRank(playerId, CSGetRank::AREA_ALL, CSGetRank::TYPE_CUP));
  ASSERT_TRUE(PumpUntil([&] { return ranks.size() == 2; }, 10));
  ASSERT_TRUE(ranks[1].myRank.has_value());
  EXPECT_EQ(ranks[1].myRank->name, "Dune Local") << "the server stored the copy it acknowledged";

  // Today's cup and its rivals.
  ConnectionManager::SendMessage(CSGetListDailyCup(playerId));
  ASSERT_TRUE(PumpUntil([&] { return !cups.empty(); }, 10));
  const int64_t now = WallClock::NowMs();
  const auto& list = cups[0].listDailyCupInfo;
  auto today = std::find_if(list.begin(), list.end(),
                            [&](const DailyCupInfo& c) { return c.timeStart <= now && now <= c.timeExpired; });
  ASSERT_NE(today, list.end()) << "no cup open now among " << list.size();
  const DailyCupInfo cup = *today;
  EXPECT_FALSE(cup.data.empty()) << "the cup brings its map";
  ConnectionManager::SendMessage(CSGetPlayingDataDailyCup(playerId, cup.id, cup.mapVersion));
  ASSERT_TRUE(PumpUntil([&] { return !runs.empty(); }, 10));
  EXPECT_TRUE(runs[0].IsSuccess()) << runs[0].msg;
  EXPECT_EQ(Common::dicListPlayingData[cup.id].size(), runs[0].listPlayingData.size());
  EXPECT_FALSE(runs[0].listPlayingData.empty()) << "seeded runs stand in while the cup has few players";

  // The server dies; the run finished meanwhile waits in the save.
  server.Kill();
  ASSERT_TRUE(PumpUntil([&] { return !ConnectionManager::connected; }, 60));
  CSFinishDailyCup finish;
  finish.playerId = playerId;
  finish.cupId = cup.id;
  finish.mapVersion = cup.mapVersion;
  finish.playingData = FinishedRunFrom(runs[0].listPlayingData);
  ASSERT_EQ(finish.playingData.state, PlayingData::STATE_FINISH) << "no finished rival run to race";
  finish.runId = ServerOutbox::NewId();
  ConnectionManager::SendMessage(finish);
  ASSERT_EQ(ServerOutbox::Entries().size(), 1u);

  // It comes back: a new session first, then the run, booked once.
  ASSERT_TRUE(StartServer()) << ServerLog();
  ASSERT_TRUE(PumpUntil([&] { return sessions.size() == 2 && !finishes.empty(); }, 40)) << ServerLog();
  EXPECT_EQ(sessions[1], playerId) << "the token finds the same player";
  EXPECT_EQ(finishes[0].runId, finish.runId);
  EXPECT_EQ(finishes[0].msg, "booked");
  EXPECT_TRUE(ServerOutbox::Entries().empty());

  // Sent again (as after a lost answer): the server knows the run.
  ConnectionManager::SendMessage(finish);
  ASSERT_TRUE(PumpUntil([&] { return finishes.size() == 2; }, 10));
  EXPECT_EQ(finishes[1].msg, "already booked");

  ConnectionManager::SendMessage(CSGetRankFinishDailyCup(playerId, cup.id, 6));
  ASSERT_TRUE(PumpUntil([&] { return !boards.empty(); }, 10));
  ASSERT_TRUE(boards[0].myRank.has_value());
  EXPECT_EQ(boards[0].myRank->rank, 1);
  EXPECT_NEAR(boards[0].myRank->totalBestTimePlay, finish.playingData.timePlay, 0.01f);
  EXPECT_EQ(std::count_if(boards[0].listTop.begin(), boards[0].listTop.end(),
                          [&](const RankItemInfo& row) { return row.playerId == playerId; }),
            1);
}

}  // namespace
