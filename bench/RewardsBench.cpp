#include <benchmark/benchmark.h>

#include <memory>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/OffscreenTarget.h"
#include "screens/SceneCanvas.h"
#include "screens/dialogs/DialogOpenBox.h"
#include "screens/dialogs/IDialogOpenBox.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// The chest dialog from Show() until its open chest idles (reveal plus half a second), every
// frame stepped and drawn at 1280 x 720 on the software renderer. Reported per frame.
void BM_DialogOpenBoxOpenToIdle(benchmark::State& state) {
  Log::SetEnabled(false);
  Engine engine(EngineOptions{});
  GameConfig::Init();
  GameData::DATA = std::make_shared<GameData>();
  SceneCanvas::Create();
  OffscreenTarget target(1280, 720);
  const int frames = static_cast<int>((DialogOpenBox::REVEAL_AT + 0.5f) / FRAME);
  int64_t drawn = 0;
  for (auto _ : state) {
    IDialogOpenBox(ChestType::GOLDEN).SetCoin(2500).SetBoosterJump(2).SetBoosterFuel(1).Show();
    for (int i = 0; i < frames; ++i) {
      engine.Frame();
      target.DrawFrame();
    }
    ++drawn;
    state.PauseTiming();
    if (DialogOpenBox* view = DialogOpenBox::Instance()) view->Close();
    engine.Frame();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(drawn * frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  GameData::DATA.reset();
  Log::SetEnabled(true);
}
BENCHMARK(BM_DialogOpenBoxOpenToIdle)->Unit(benchmark::kMillisecond);
}  // namespace
