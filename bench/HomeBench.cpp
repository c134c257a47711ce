// The home screen from the request to its first drawn frame at 1280 x 720 on the software
// renderer: the previous scene retired (as when a race ends), the scene built (top bar, the 80-level road, adventure cards, the garage it hosts,
// the car on the ground), its start checks run and the frame drawn. One iteration is one load.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "platform/render/OffscreenTarget.h"
#include "screens/home/HomeController.h"

namespace {
void BM_HomeSceneLoadToFirstFrameSoftware1280x720(benchmark::State& state) {
  bench::LogTap quiet;
  bench::RaceEnvironment environment;
  if (!environment.ok) {
    state.SkipWithError("no save folder or configuration");
    return;
  }
  Engine engine(bench::HeadlessOptions());
  GameData::Load();
  OffscreenTarget target(1280, 720);
  // Once first so the picture caches hold what the screen draws, as after the splash.
  SceneManager::LoadSceneNow("HOME");
  engine.Frame();
  target.DrawFrame();
  for (auto _ : state) {
    SceneManager::LoadSceneNow("HOME");
    engine.Frame();
    target.DrawFrame();
    benchmark::DoNotOptimize(target.GetSurface());
  }
  if (!HomeController::INSTANCE) state.SkipWithError("the home scene did not start");
  // Offline on purpose: the connection manager's one line about it is expected.
  if (!quiet.firstError.empty() && quiet.firstError.find("runs offline") == std::string::npos)
    state.SkipWithError(quiet.firstError.c_str());
}
BENCHMARK(BM_HomeSceneLoadToFirstFrameSoftware1280x720)->Unit(benchmark::kMillisecond);
}  // namespace
