#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "online/PlayingData.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"

// Packing and unpacking of a five-minute recorded run: one sample every RATE physics steps at
// 50 Hz is 3,000 samples, plus a handful of booster uses.
namespace {

constexpr int RATE = 5;
constexpr float RUN_SECONDS = 300.0f;
constexpr float SAMPLE_SECONDS = RATE * Time::FIXED_DELTA_TIME;
constexpr int SAMPLES = static_cast<int>(RUN_SECONDS / SAMPLE_SECONDS + 0.5f);

// A car over rolling hills at a varying speed, nose following the slope, with a flip now and
// then so that the rotation wraps past 360.
PlayingData FiveMinuteRun() {
  PlayingData run;
  run.rate = RATE;
  run.playerId = "Player_1234567890";
  run.name = "Bench";
  run.countryCode = "us";
  run.mapId = 80;
  run.carId = 9;
  run.state = PlayingData::STATE_FINISH;
  run.deadTime = RUN_SECONDS;
  run.timePlay = RUN_SECONDS - 6.0f;
  float x = 0.0f;
  for (int i = 0; i < SAMPLES; ++i) {
    const float t = static_cast<float>(i) * SAMPLE_SECONDS;
    x += SAMPLE_SECONDS * (11.0f + 7.0f * std::sin(t * 0.05f));
    const float y = 20.0f + 6.0f * std::sin(x * 0.02f) + 1.5f * std::sin(x * 0.11f);
    const float slope = std::atan(6.0f * 0.02f * std::cos(x * 0.02f) + 1.5f * 0.11f * std::cos(x * 0.11f)) * Mathf::RAD2DEG;
    const float flip = std::fmod(t, 60.0f) < 1.5f ? std::fmod(t, 60.0f) / 1.5f * 360.0f : 0.0f;
    run.AddPlayingDataInstant(PlayingDataInstant(Vec2(x, y), Mathf::Repeat360(slope + flip)));
  }
  for (int i = 0; i < 6; ++i) {
    const float start = 12.37f + 45.0f * static_cast<float>(i);
    const bool jump = i % 3 == 2;
    run.AddPlayingDataAction(PlayingDataAction(jump ? PlayingDataAction::TYPE_BOOSTER_JUMP : PlayingDataAction::TYPE_BOOSTER_SPEED,
                                               start, start + (jump ? 0.3f : 2.0f)));
  }
  run.distance = x;
  return run;
}

// Largest distance in centimetres between a decoded position and the recorded one cut to whole
// centimetres, as packing cuts it: anything above zero is drift from summing the deltas.
double WorstDriftCm(const PlayingData& recorded, const PlayingData& decoded) {
  double worst = 0.0;
  const size_t n = std::min(recorded.listPlayingDataInstant.size(), decoded.listPlayingDataInstant.size());
  for (size_t i = 0; i < n; ++i) {
    const Vec2& a = recorded.listPlayingDataInstant[i].bodyPos;
    const Vec2& b = decoded.listPlayingDataInstant[i].bodyPos;
    const double dx = PlayingDataInstant::NormalizeValue(a.x) - static_cast<double>(b.x) * 100.0;
    const double dy = PlayingDataInstant::NormalizeValue(a.y) - static_cast<double>(b.y) * 100.0;
    worst = std::max({worst, std::fabs(dx), std::fabs(dy)});
  }
  return worst;
}

void SetSizes(benchmark::State& state, const PlayingData& run) {
  state.counters["samples"] = static_cast<double>(run.listPlayingDataInstant.size());
  state.counters["dataBytes"] = static_cast<double>(run.data.size());
  state.counters["actionBytes"] = static_cast<double>(run.actionData.size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(run.listPlayingDataInstant.size()));
}

// Samples and actions to the two packed texts (at the end of a race).
void BM_PlayingDataEncode5Minutes(benchmark::State& state) {
  PlayingData run = FiveMinuteRun();
  for (auto _ : state) {
    run.Encode();
    benchmark::DoNotOptimize(run.data.data());
  }
  SetSizes(state, run);
}
BENCHMARK(BM_PlayingDataEncode5Minutes)->Unit(benchmark::kMicrosecond);

// The packed texts back to samples and actions (when a bot is created).
void BM_PlayingDataDecode5Minutes(benchmark::State& state) {
  const PlayingData recorded = FiveMinuteRun();
  PlayingData run = recorded;
  run.Encode();
  bool clean = true;
  for (auto _ : state) {
    clean = run.Decode() && clean;
    benchmark::DoNotOptimize(run.listPlayingDataInstant.data());
  }
  if (!clean || run.listPlayingDataInstant.size() != recorded.listPlayingDataInstant.size() ||
      run.listPlayingDataAction.size() != recorded.listPlayingDataAction.size())
    state.SkipWithError("the packed run did not read back whole");
  state.counters["worstDriftCm"] = WorstDriftCm(recorded, run);
  SetSizes(state, run);
}
BENCHMARK(BM_PlayingDataDecode5Minutes)->Unit(benchmark::kMicrosecond);

// The whole way to the server: pack, then the record's JSON text.
void BM_PlayingDataEncodeToJson5Minutes(benchmark::State& state) {
  PlayingData run = FiveMinuteRun();
  size_t bytes = 0;
  for (auto _ : state) {
    run.Encode();
    const std::string text = ToJsonText(run);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["jsonBytes"] = static_cast<double>(bytes);
  SetSizes(state, run);
}
BENCHMARK(BM_PlayingDataEncodeToJson5Minutes)->Unit(benchmark::kMicrosecond);

// The whole way to a bot: a cup level's JSON text of the run, parsed and unpacked.
void BM_PlayingDataDecodeFromJson5Minutes(benchmark::State& state) {
  PlayingData recorded = FiveMinuteRun();
  recorded.Encode();
  const std::string text = ToJsonText(recorded);
  PlayingData run;
  bool clean = true;
  for (auto _ : state) {
    run = PlayingData();
    clean = FromJsonText(text, run) && run.Decode() && clean;
    benchmark::DoNotOptimize(run.listPlayingDataInstant.data());
  }
  if (!clean || run.listPlayingDataInstant.size() != recorded.listPlayingDataInstant.size())
    state.SkipWithError("the run did not read back whole");
  SetSizes(state, run);
}
BENCHMARK(BM_PlayingDataDecodeFromJson5Minutes)->Unit(benchmark::kMicrosecond);

}  // namespace
