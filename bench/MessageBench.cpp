#include <benchmark/benchmark.h>

#include <string>

#include "online/CSInitSession.h"
#include "online/CSLogCoin.h"
#include "online/ConnectionManager.h"
#include "online/MessageData.h"
#include "online/SCGetPlayingDataDailyCup.h"
#include "online/SCGetRank.h"
#include "platform/net/SocketIoPacket.h"

// The server envelope both ways, per message: the body's JSON, the envelope text and the
// Socket.IO frame going out; the frame read, the envelope parsed and the body read into its
// class coming in. Sizes from the small coin log to a daily cup's four five-minute runs.
namespace {

CSLogCoin CoinLog() { return CSLogCoin(CSLogCoin::TYPE_COIN, -500, "UpgradeCar_Dialog", std::string("UpgradeType_ENGINE")); }

CSInitSession Session() {
  CSInitSession m;
  m.playerInfo.playerId = "PHWDgphAGXjjy";
  m.playerInfo.name = "DesertCoyote407";
  m.playerInfo.operatingSystem = "Linux 6.1.0-18-amd64";
  m.playerInfo.deviceModel = "Desktop x86_64";
  m.playerInfo.pack = "com.dunehop.game";
  m.playerInfo.coin = 123456;
  m.playerInfo.gem = 78;
  m.accessToken = std::string(43, 't');
  m.locale = "en_US";
  return m;
}

SCGetRank Ranking() {
  SCGetRank m;
  for (int i = 0; i < 50; ++i)
    m.listTop.push_back({i + 1, "P" + std::to_string(100000 + i), "Racer" + std::to_string(i), "fr", 40 - i / 2, 20, 10,
                         91234 - i * 17, 1234.5f + i});
  for (int i = 0; i < 21; ++i)
    m.listNearby.push_back({500 + i, "P" + std::to_string(200000 + i), "Near" + std::to_string(i), "de", 2, 1, 0,
                            4321 - i, 300.25f});
  m.myRank = m.listNearby[10];
  return m;
}

SCGetPlayingDataDailyCup Rivals() {
  SCGetPlayingDataDailyCup m;
  m.cupId = 20261225;
  for (int r = 0; r < 4; ++r) {
    PlayingData run;
    run.playerId = "P" + std::to_string(r);
    run.name = "Rival" + std::to_string(r);
    run.state = PlayingData::STATE_FINISH;
    for (int i = 0; i < 3000; ++i) run.AddPlayingDataInstant({{i * 1.1f, 20.0f + (i % 37) * 0.05f}, (i * 7 % 360) * 1.0f});
    run.Encode();
    m.listPlayingData.push_back(run);
  }
  return m;
}

template <class M>
std::string Frame(const M& message) {
  Json args = Json::array();
  args.push_back(ConnectionManager::EnvelopeText(std::string(M::ATTRIBUTE.messageName), message.Body()));
  return SocketIoPacket::EncodeEvent("msg", args);
}

template <class M, M (*Make)()>
void BM_EncodeEnvelope(benchmark::State& state) {
  const M message = Make();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string frame = Frame(message);
    bytes = frame.size();
    benchmark::DoNotOptimize(frame);
  }
  state.counters["frame_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

template <class M, M (*Make)()>
void BM_DecodeEnvelope(benchmark::State& state) {
  const std::string frame = Frame(Make());
  for (auto _ : state) {
    SocketIoPacket packet;
    SocketIoPacket::Parse(frame, packet);
    Json array;
    ParseJson(packet.data, array);
    Json envelopeJson;
    ParseJson(array[1].get_ref<const std::string&>(), envelopeJson);
    MessageData envelope;
    FromJson(envelopeJson, envelope);
    M message;
    message.ReadBody(envelope.body, nullptr);
    benchmark::DoNotOptimize(message);
  }
  state.counters["frame_bytes"] = static_cast<double>(frame.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}

BENCHMARK(BM_EncodeEnvelope<CSLogCoin, CoinLog>)->Name("Envelope/Encode/CS_LOG_COIN");
BENCHMARK(BM_EncodeEnvelope<CSInitSession, Session>)->Name("Envelope/Encode/CS_INIT_SESSION");
BENCHMARK(BM_EncodeEnvelope<SCGetRank, Ranking>)->Name("Envelope/Encode/SC_GET_RANK_71_rows");
BENCHMARK(BM_DecodeEnvelope<SCGetRank, Ranking>)->Name("Envelope/Decode/SC_GET_RANK_71_rows");
BENCHMARK(BM_DecodeEnvelope<SCGetPlayingDataDailyCup, Rivals>)->Name("Envelope/Decode/SC_GET_PLAYING_DATA_DAILY_CUP_4_runs");
BENCHMARK(BM_EncodeEnvelope<SCGetPlayingDataDailyCup, Rivals>)->Name("Envelope/Encode/SC_GET_PLAYING_DATA_DAILY_CUP_4_runs");

}  // namespace
