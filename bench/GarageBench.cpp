// The garage's car carousel at 1280 x 720 on the software renderer: all ten cars built as the
// race draws them, the carousel gliding from car to car, the upgrade rows and race buttons over
// it. One iteration is one frame (update and draw).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "modes/DailyCupData.h"
#include "modes/LevelData.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/ui/Carousel.h"
#include "screens/SceneCanvas.h"
#include "screens/garage/ViewGarage.h"

namespace {
void BM_GarageCarouselFrameSoftware1280x720(benchmark::State& state) {
  bench::LogTap quiet;
  bench::RaceEnvironment environment;
  if (!environment.ok) {
    state.SkipWithError("no save folder or configuration");
    return;
  }
  Engine engine(bench::HeadlessOptions());
  GameData::DATA = std::make_shared<GameData>();
  LevelData::DATA = std::make_shared<LevelData>();
  DailyCupData::DATA = std::make_shared<DailyCupData>();
  SceneCanvas ui = SceneCanvas::Create();
  ViewGarage* garage = ViewGarage::Create(ui.allView);
  garage->Show(nullptr);
  OffscreenTarget target(1280, 720);
  for (int i = 0; i < 3; ++i) {
    engine.Frame();
    target.DrawFrame();  // warm the picture caches
  }
  const int cars = static_cast<int>(garage->listItemCar.size());
  int frame = 0;
  int next = 1;
  for (auto _ : state) {
    // A new car every half second, back and forth along the whole carousel.
    if (frame++ % 30 == 0) {
      garage->rect->SnapTo(next, true, true);
      next = (next + 1) % cars;
    }
    engine.Frame();
    target.DrawFrame();
    benchmark::DoNotOptimize(target.GetSurface());
  }
  state.counters["cars"] = cars;
  if (!quiet.firstError.empty()) state.SkipWithError(quiet.firstError.c_str());
}
BENCHMARK(BM_GarageCarouselFrameSoftware1280x720)->Unit(benchmark::kMillisecond);
}  // namespace
