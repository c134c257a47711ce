/*
 * Times turning messages into wire text and back, with no socket involved. Small maker functions
 * fill in the messages, and the encode and decode templates take such a maker as a template
 * argument and call it once, before their timed loop. Both go through Frame(), which is the timed
 * work when encoding but only prepares the input when decoding. Larger bodies are assembled from
 * other makers, so a change to Run() or Ranking() shifts the sizes and times of several benchmarks
 * at once.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "modes/DailyCupInfo.h"
#include "online/CSFinishDailyCup.h"
#include "online/CSGetListDailyCup.h"
#include "online/CSGetPlayingData.h"
#include "online/CSGetPlayingDataDailyCup.h"
#include "online/CSGetRank.h"
#include "online/CSGetRankFinishDailyCup.h"
#include "online/CSGetTextNotify.h"
#include "online/CSInitSession.h"
#include "online/CSLogAdsEvent.h"
#include "online/CSLogCoin.h"
#include "online/CSLogGameData.h"
#include "online/CSLogPlayEvent.h"
#include "online/CSLogPlayingData.h"
#include "online/CSLogUIEvent.h"
#include "online/CSPushNotificationToken.h"
#include "online/CSUpdateInfo.h"
#include "online/ConnectionManager.h"
#include "online/MessageData.h"
#include "online/SCFinishDailyCup.h"
#include "online/SCGetListDailyCup.h"
#include "online/SCGetPlayingData.h"
#include "online/SCGetPlayingDataDailyCup.h"
#include "online/SCGetRank.h"
#include "online/SCGetRankFinishDailyCup.h"
#include "online/SCGetTextNotify.h"
#include "online/SCInitSession.h"
#include "platform/net/SocketIoPacket.h"

// The server envelope both ways, per message: the body's JSON, the envelope text and the
// Socket.IO frame going out; the frame read, the envelope parsed and the body read into its
// class coming in. Every message of the catalogue in the direction the game handles it (what it
// sends is encoded, what it receives decoded), with bodies of a real game's size; the ranking
// and the rivals' runs also the other way, as the largest frames of all.
namespace {

CSLogCoin CoinLog() { return CSLogCoin(CSLogCoin::TYPE_COIN, -500, "UpgradeCar_Dialog", std::string("UpgradeType_ENGINE")); }

// UpdateInfo() copies playerInfo from here, so a field added to it changes the size of both
// messages.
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
  // The integer division in 40 - i / 2 takes that column from 40 down to 16 at i = 49, so it stays
  // positive.
  for (int i = 0; i < 50; ++i)
    m.listTop.push_back({i + 1, "P" + std::to_string(100000 + i), "Racer" + std::to_string(i), "fr", 40 - i / 2, 20, 10,
                         91234 - i * 17, 1234.5f + static_cast<float>(i)});
  for (int i = 0; i < 21; ++i)
    m.listNearby.push_back({500 + i, "P" + std::to_string(200000 + i), "Near" + std::to_string(i), "de", 2, 1, 0,
                            4321 - i, 300.25f});
  // The middle of the 21 nearby rows: rank 510, id P200010, with ten rows on either side.
  m.myRank = m.listNearby[10];
  return m;
}

// A five-minute run (3000 samples), packed.
PlayingData Run(int r) {
  PlayingData run;
  // Only the id and the name depend on r; the path is the same for every run.
  run.playerId = "P" + std::to_string(r);
  run.name = "Rival" + std::to_string(r);
  run.state = PlayingData::STATE_FINISH;
  // x advances by 1.1 a sample to about 3299, the height cycles through 37 values from 20.0 to
  // 21.8, and the angle grows by 7, wrapping from 357 to 4 between samples 51 and 52. No two
  // neighbouring samples are equal.
  for (int i = 0; i < 3000; ++i)
    run.AddPlayingDataInstant(
        {{static_cast<float>(i) * 1.1f, 20.0f + static_cast<float>(i % 37) * 0.05f}, static_cast<float>(i * 7 % 360)});
  // Packs the samples added so far, so it has to follow the loop.
  run.Encode();
  return run;
}

SCGetPlayingDataDailyCup Rivals() {
  SCGetPlayingDataDailyCup m;
  m.cupId = 20261225;
  // Four runs of 3000 samples put 12,000 samples into one body.
  for (int r = 0; r < 4; ++r) m.listPlayingData.push_back(Run(r));
  return m;
}

CSUpdateInfo UpdateInfo() {
  CSUpdateInfo m;
  m.playerInfo = Session().playerInfo;
  m.playerInfo.statData.goldMedal = 31;
  m.playerInfo.statData.totalBestDistance = 18250;
  m.updateId = "1a2afc86672-1-b72f45a38ce5";
  return m;
}
CSGetRank GetRank() { return CSGetRank("PHWDgphAGXjjy", CSGetRank::AREA_ALL, CSGetRank::TYPE_CUP); }
CSGetRankFinishDailyCup GetRankFinishDailyCup() { return CSGetRankFinishDailyCup("PHWDgphAGXjjy", 359); }
CSGetListDailyCup GetListDailyCup() { return CSGetListDailyCup("PHWDgphAGXjjy"); }
CSGetPlayingDataDailyCup GetPlayingDataDailyCup() { return CSGetPlayingDataDailyCup("PHWDgphAGXjjy", 359, 1); }
CSFinishDailyCup FinishDailyCup() {
  CSFinishDailyCup m;
  m.playerId = "PHWDgphAGXjjy";
  m.cupId = 359;
  m.mapVersion = 1;
  // A whole 3000-sample run travels in this request, so its cost is mostly that of the packed run,
  // unlike the short requests around it.
  m.playingData = Run(9);
  m.runId = "1a2afc86672-2-0c61d2e5a9f1";
  return m;
}
CSGetPlayingData GetPlayingData() {
  CSGetPlayingData m;
  m.playerId = "PHWDgphAGXjjy";
  m.mode = 2;
  m.mapId = 359;
  return m;
}
// Encoded just as constructed, with no field filled in here, like GameDataLog() below.
CSGetTextNotify GetTextNotify() { return CSGetTextNotify(); }
CSLogPlayEvent PlayEvent() {
  CSLogPlayEvent m;
  m.state = CSLogPlayEvent::STATE_END;
  m.mapId = 20;
  m.posDie = 408;
  m.reason = "FinishCup";
  return m;
}
CSLogUIEvent UiEvent() {
  CSLogUIEvent m;
  m.viewId = 7;
  m.uiId = 91;
  return m;
}
CSLogAdsEvent AdsEvent() {
  CSLogAdsEvent m;
  m.complete = true;
  m.where = "DialogGameOver_DoubleCoin";
  return m;
}
CSLogPlayingData PlayingDataLog() { return CSLogPlayingData(Run(7)); }
CSLogGameData GameDataLog() { return CSLogGameData(); }
CSPushNotificationToken PushToken() {
  CSPushNotificationToken m;
  m.token = std::string(152, 'k');
  return m;
}

SCInitSession InitSession() {
  SCInitSession m;
  m.playerId = "PHWDgphAGXjjy";
  m.name = "DesertCoyote407";
  m.countryCode = "de";
  m.accessToken = std::string(43, 't');
  m.appConfig = AppConfig();
  return m;
}
SCGetRankFinishDailyCup CupBoard() {
  SCGetRankFinishDailyCup m;
  m.cupId = 359;
  // Held in a local because assign() needs both iterators from the same list; two calls to
  // Ranking() would give iterators into two different vectors. The + 3 relies on at least three
  // top rows, and there are 50.
  const SCGetRank ranking = Ranking();
  m.listTop.assign(ranking.listTop.begin(), ranking.listTop.begin() + 3);
  m.myRank = ranking.myRank;
  return m;
}
SCGetListDailyCup CupList() {
  SCGetListDailyCup m;
  // Cups 358, 359 and 360 with 5000 characters of map text apiece, about 15 KB in all.
  for (int i = 0; i < 3; ++i) {
    DailyCupInfo cup;
    cup.id = 358 + i;
    cup.name = "Canyon Run";
    cup.difficult = "Normal";
    cup.mapVersion = 1;
    cup.data = std::string(5000, 'm');  // a daily map's text is about 5 KB
    m.listDailyCupInfo.push_back(cup);
  }
  return m;
}
SCFinishDailyCup Finished() {
  SCFinishDailyCup m;
  m.cupId = 359;
  m.runId = "1a2afc86672-2-0c61d2e5a9f1";
  const SCGetRankFinishDailyCup board = CupBoard();
  m.listTop = board.listTop;
  m.myRank = board.myRank;
  return m;
}
SCGetPlayingData PlayingDataList() { return SCGetPlayingData(); }
SCGetTextNotify Notice() {
  SCGetTextNotify m;
  m.text = "Today's daily cup is open: beat the ghosts of other drivers and climb the world ranking!";
  return m;
}

// Wraps a message the way it goes on the wire: body, then envelope, then a "msg" event. M has to
// offer Body() and a static ATTRIBUTE with its messageName.
template <class M>
std::string Frame(const M& message) {
  Json args = Json::array();
  // The envelope enters the array as a string, not as a nested object. Its quotes are therefore
  // escaped in the frame, and a reader has to parse JSON twice.
  args.push_back(ConnectionManager::EnvelopeText(std::string(M::ATTRIBUTE.messageName), message.Body()));
  return SocketIoPacket::EncodeEvent("msg", args);
}

// Make is a template argument rather than a runtime one, so each message and maker pair becomes a
// function of its own that can be registered by name.
template <class M, M (*Make)()>
void BM_EncodeEnvelope(benchmark::State& state) {
  // Built outside the loop, so filling in the message is not part of the time.
  const M message = Make();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string frame = Frame(message);
    bytes = frame.size();
    benchmark::DoNotOptimize(frame);
  }
  state.counters["frame_bytes"] = static_cast<double>(bytes);
  // Multiplies the size of the last frame by the iterations, which counts on the frame keeping its
  // size from pass to pass.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

template <class M, M (*Make)()>
void BM_DecodeEnvelope(benchmark::State& state) {
  // The input comes from our own encoder, so a message that is decoded here needs Body() as well
  // as ReadBody().
  const std::string frame = Frame(Make());
  for (auto _ : state) {
    // The packet, the JSON values and the message are new in each pass. Building and freeing them
    // is part of the time, and nothing carries over from the pass before.
    SocketIoPacket packet;
    SocketIoPacket::Parse(frame, packet);
    Json array;
    ParseJson(packet.data, array);
    Json envelopeJson;
    // Element 0 is the event name and element 1 the envelope text. get_ref reads that string in
    // place, so no copy of it is timed, and it throws if the element is not a string.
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

// #M puts the class name into the reported name, as in Envelope/Encode/CSLogCoin. A maker has to
// return exactly M, or the template does not match.
#define ENCODE(M, Make) BENCHMARK(BM_EncodeEnvelope<M, Make>)->Name("Envelope/Encode/" #M)
#define DECODE(M, Make) BENCHMARK(BM_DecodeEnvelope<M, Make>)->Name("Envelope/Decode/" #M)

// What the game sends.
ENCODE(CSInitSession, Session);
ENCODE(CSUpdateInfo, UpdateInfo);
ENCODE(CSGetRank, GetRank);
ENCODE(CSGetRankFinishDailyCup, GetRankFinishDailyCup);
ENCODE(CSGetListDailyCup, GetListDailyCup);
ENCODE(CSGetPlayingDataDailyCup, GetPlayingDataDailyCup);
ENCODE(CSFinishDailyCup, FinishDailyCup);
ENCODE(CSGetPlayingData, GetPlayingData);
ENCODE(CSGetTextNotify, GetTextNotify);
ENCODE(CSLogCoin, CoinLog);
ENCODE(CSLogPlayEvent, PlayEvent);
ENCODE(CSLogUIEvent, UiEvent);
ENCODE(CSLogAdsEvent, AdsEvent);
ENCODE(CSLogPlayingData, PlayingDataLog);
ENCODE(CSLogGameData, GameDataLog);
ENCODE(CSPushNotificationToken, PushToken);

// What it receives.
DECODE(SCInitSession, InitSession);
DECODE(SCGetRank, Ranking);  // 71 rows
DECODE(SCGetRankFinishDailyCup, CupBoard);
DECODE(SCGetListDailyCup, CupList);
DECODE(SCGetPlayingDataDailyCup, Rivals);  // four five-minute runs
DECODE(SCFinishDailyCup, Finished);
DECODE(SCGetPlayingData, PlayingDataList);
DECODE(SCGetTextNotify, Notice);

// The two largest frames, also built (as the server's side of the wire would).
ENCODE(SCGetRank, Ranking);
ENCODE(SCGetPlayingDataDailyCup, Rivals);

}  // namespace
