/*
 * Starts the program: it reads the options, sets up storage, network and driver settings, builds
 * the engine and hands it to one of three ways to run. The static settings are written before the
 * Engine exists, while a race is prepared after it, because that needs the config and profile that
 * InitGame loads. A race gets its parameters through Common's static fields, then the GAME scene
 * is loaded directly. Exit code 2 means a bad option, 1 an engine that did not start.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Benchmark.h"
#include "app/CommandLine.h"
#include "app/DevDialogs.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/CloudServiceManager.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/LevelAdventureConfig.h"
#include "modes/DailyCupInfo.h"
#include "modes/LevelAdventureData.h"
#include "online/ConnectionManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/debug/FrameStats.h"
#include "platform/net/SocketIoClient.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteCache.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Storage.h"
#include "race/GameController.h"
#include "screens/BaseScene.h"
#include "screens/MySceneManager.h"
#include "screens/DemoRaceScene.h"
#include "services/DesktopServices.h"
#include "vehicle/Autopilot.h"

namespace {
// The race the command line asks for, set up as the home screen would before opening it.
// The race the command line asks for, set after the start sequence has loaded the profile (which
// would otherwise replace the selection).
void PrepareRace(const CommandLine& cmd) {
  const int level = cmd.level > 0 ? cmd.level : 1;
  if (cmd.mode == "cup") {
    Common::mode = GameMode::CUP;
    Common::currentLevel = level;
    Common::currentLevelName = "Level " + std::to_string(level);
  } else if (cmd.mode == "adventure") {
    Common::mode = GameMode::ADVENTURE;
    Common::currentLevel = level;
    if (LevelAdventureData::DATA) LevelAdventureData::DATA->selectedLevel = level;
    const auto* map = GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(level);
    // An unknown map, or one with an empty name, is shown by its number, such as "Map 3".
    Common::currentLevelName = map && !map->name.empty() ? map->name : "Map " + std::to_string(level);
  } else {
    // Only dailycup gets here: Parse refuses unknown modes, and main does not call this for the
    // demo.
    Common::mode = GameMode::DAILY_CUP;
    auto info = std::make_shared<DailyCupInfo>();
    info->id = level;
    info->name = "Daily Cup";
    if (!cmd.mapFile.empty()) {
      std::ifstream in(cmd.mapFile, std::ios::binary);
      if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        info->data = text.str();
      } else {
        // Not fatal: the race goes on with info->data as DailyCupInfo set it up.
        Log::Error("dunehop: cannot read the map file " + cmd.mapFile);
      }
    }
    Common::dailyCupInfo = info;
    Common::currentLevel = info->id;
    Common::currentLevelName = info->name;
  }
}

// --car: the car goes into that profile (free, saved) so a developer can drive any of them.
bool SelectCar(int carId) {
  const CarConfig* car = GameConfig::CONFIG ? GameConfig::CONFIG->GetCarConfig(carId) : nullptr;
  if (car == nullptr || !GameData::DATA) return false;
  CarData& cars = GameData::DATA->carData;
  // The explicit selection runs only when BuyCar returns false, so on success this relies on
  // BuyCar to select the car as well.
  if (!cars.BuyCar(carId, false)) cars.SelectedCar(carId, false);
  return true;
}
// Runs the loop as Run does, timing every frame. A start benchmark ends at the first home frame.
int RunBenchmark(Engine& engine, bool race) {
  Benchmark bench(race ? "race" : "start");
  using Clock = std::chrono::steady_clock;
  // All three marks are taken just before the loop, so the first frame has a starting point too.
  // Each later frame runs from the end of the one before, which puts this loop's own bookkeeping
  // into totalMs.
  auto last = Clock::now();
  double lastCpu = Benchmark::ProcessCpuMs();
  double lastThreadCpu = Benchmark::ThreadCpuMs();
  bool more = true;
  while (more) {
    // The result is kept rather than tested at once, so the last frame is recorded too.
    more = engine.Frame();
    const auto now = Clock::now();
    const double cpu = Benchmark::ProcessCpuMs();
    const double threadCpu = Benchmark::ThreadCpuMs();
    if (bench.Empty()) bench.SetFirstFrameMs(Benchmark::MsSinceProcessStart());
    Benchmark::Frame f;
    f.totalMs = std::chrono::duration<double, std::milli>(now - last).count();
    f.simulationMs = FrameStats::simulationMs;
    f.drawMs = FrameStats::drawMs;
    f.presentMs = FrameStats::presentMs;
    f.drawCalls = FrameStats::drawCalls;
    f.cpuMs = cpu - lastCpu;
    f.gameThreadCpuMs = threadCpu - lastThreadCpu;
    last = now;
    lastCpu = cpu;
    lastThreadCpu = threadCpu;
    bench.Add(f);
    const Scene* scene = SceneManager::GetActiveScene();
    // Checked after Add, so the first home frame is part of the figures. A run that ends before
    // home leaves the start time at its negative default.
    if (!race && scene && scene->name == "HOME") {
      bench.SetStartMs(Benchmark::MsSinceProcessStart());
      break;
    }
  }
  bench.SetTextures(SpriteCache::TextureCount());
  bench.SetPeakMemoryMb(Benchmark::PeakResidentMb());
  std::fprintf(stdout, "%s\n", bench.ToJsonLine().c_str());
  std::fflush(stdout);
  return 0;
}
// Runs as Run does, saving each of the last frames: a sequence to check motion frame by frame.
int RunSavingFrames(Engine& engine, const std::string& dir, int64_t frames) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // With 200 frames this is 140, so frames 140 to 199 are saved, 60 pictures. With 40 frames it is
  // -20, and each frame is saved.
  const int64_t first = frames - CommandLine::SEQUENCE_FRAMES;
  for (int64_t i = 0;; ++i) {
    if (i >= first) {
      // 7 characters, up to 19 digits, 4 more and the terminator make 31 at most.
      char name[32];
      std::snprintf(name, sizeof name, "/frame-%05lld.png", static_cast<long long>(i));
      // Asked for before Frame(), because the picture wanted is that of the frame about to run.
      RenderSystem::RequestScreenshot(dir + name);
    }
    if (!engine.Frame()) break;
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  CommandLine cmd;
  if (auto err = cmd.Parse(argc, argv)) {
    std::fprintf(stderr, "dunehop: %s\n%s", err->c_str(), CommandLine::Usage());
    return 2;
  }
  if (cmd.help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }

  if (!cmd.dataDir.empty()) DataDir::Set(cmd.dataDir);
  Storage::Open(DataDir::Get());

  // Headless runs (tests, tools) stay off the network unless a server is named.
  if (!cmd.headless || !cmd.serverUrl.empty()) ConnectionManager::SetSocketFactory(SocketIoClient::Factory());
  ConnectionManager::SetServerUrlOverride(cmd.serverUrl);
  // The named server also hands out the remote settings, and through them the packages.
  if (!cmd.serverUrl.empty()) {
    const std::string settingsUrl = DesktopServices::SettingsUrlFor(cmd.serverUrl);
    if (!settingsUrl.empty()) CloudServiceManager::SetSettingsUrl(settingsUrl);
  }

  DemoRace::autopilot = cmd.autopilot;
  Autopilot::enabled = cmd.autopilot;
  if (!Autopilot::ParseStyle(cmd.driver, Autopilot::style)) {
    std::fprintf(stderr, "dunehop: unknown driver \"%s\" (autopilot, newcomer or gas)\n", cmd.driver.c_str());
    return 2;
  }
  GameController::quitAfterGameOver = cmd.untilGameOver;
  Constant::ENABLE_VIEW_TEST = cmd.testPanels;
  EngineOptions options;
  options.headless = cmd.headless;
  options.maxFrames = cmd.frames;
  if (cmd.benchmark) {
    options.frameCap = false;
    options.vsync = false;
    options.drawHeadless = true;  // a headless benchmark still draws each frame, offscreen
  }
  const bool race = !cmd.mode.empty() && cmd.mode != "demo";
  // Gives a race benchmark an end of its own; a count from --frames, even 0, is kept.
  if (cmd.benchmark && race && options.maxFrames < 0) options.maxFrames = 1800;
  // A race starts with no first scene, since GAME must not open before PrepareRace has filled in
  // Common; it is loaded by hand below.
  options.firstScene = cmd.mode.empty() ? "SPLASH" : race ? "" : DemoRace::SCENE;
  Engine engine(options);
  if (!engine.Ok()) {
    std::fprintf(stderr, "dunehop: %s\n", engine.Error().c_str());
    return 1;
  }
  if (race) {
    BaseScene::InitGame();
    PrepareRace(cmd);
    if (cmd.car >= 0 && !SelectCar(cmd.car)) {
      std::fprintf(stderr, "dunehop: there is no car %d\n", cmd.car);
      // The engine and the game are up by now, so this exit closes the network and then storage,
      // as the normal end does.
      ConnectionManager::OnDestroy();
      Storage::Close();
      return 2;
    }
    // Loading GAME directly goes past MySceneManager, so its record of the current scene is set
    // here to agree.
    if (MySceneManager* scenes = MySceneManager::Instance()) scenes->currentScene = EScene::GAME;
    SceneManager::LoadSceneNow("GAME");
  }
  if (cmd.clockHours != 0.0) DevDialogs::ShiftClock(cmd.clockHours);
  if (!cmd.dialog.empty()) DevDialogs::OpenOnHome(cmd.dialog);
  if (!cmd.screenshot.empty()) RenderSystem::RequestScreenshotOnLastFrame(cmd.screenshot);
  // A benchmark wins over --screenshot-dir when both are given. In the second case cmd.frames
  // equals the engine's frame limit, which the choice of the last frames relies on.
  int code = cmd.benchmark ? RunBenchmark(engine, race)
             : !cmd.screenshotDir.empty() ? RunSavingFrames(engine, cmd.screenshotDir, cmd.frames)
                                          : engine.Run();
  ConnectionManager::OnDestroy();
  Storage::Close();
  return code;
}
