#pragma once
// Shared by the race benchmarks: a throwaway save folder, a quiet log that keeps the map-load
// times, the static game state of a cup or adventure race, and a headless race loop.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/Constant.h"
#include "data/CarConfig.h"
#include "data/CarData.h"
#include "data/CarUpgradeType.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/ItemCarData.h"
#include "data/RemoteConfig.h"
#include "modes/CupController.h"
#include "modes/LevelAdventureData.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Storage.h"
#include "race/GameController.h"
#include "screens/MySceneManager.h"
#include "vehicle/Autopilot.h"
#include "vehicle/Car.h"

namespace bench {

constexpr int RACE_LEVEL = 80;  // the last cup level
constexpr int RACE_CAR = 9;     // a car the autopilot takes through it
constexpr float MAX_RACE_SECONDS = 15.0f * 60.0f;

// Thread CPU seconds: what one core spent, whatever else the machine is doing.
inline double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Swallows the log while alive (a race writes many lines, and stderr would be part of the
// measurement); keeps the loader's "Time load map" values and the first error.
class LogTap {
 public:
  LogTap() {
    previous = Log::SetSink([this](LogLevel level, const std::string& line) {
      static const std::string LOAD = "Time load map: ";
      if (level == LogLevel::ERROR && firstError.empty()) firstError = line;
      const size_t at = line.find(LOAD);
      if (at != std::string::npos) loadMapMs.push_back(std::atof(line.c_str() + at + LOAD.size()));
    });
  }
  ~LogTap() { Log::SetSink(previous); }
  LogTap(const LogTap&) = delete;
  LogTap& operator=(const LogTap&) = delete;

  std::vector<double> loadMapMs;  // one entry per logged map load, milliseconds
  std::string firstError;

 private:
  Log::Sink previous;
};

// A save folder of its own with the shipped configuration loaded; removed afterwards.
class RaceEnvironment {
 public:
  RaceEnvironment() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dunehop-bench-race-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir = pattern;
    DataDir::Set(dir);
    ok = Storage::Open(dir);
    Reset();
    GameConfig::Init();
    RemoteConfig::Load();
    ok = ok && GameConfig::CONFIG && RemoteConfig::CONFIG;
  }
  ~RaceEnvironment() {
    Reset();
    Resources::SetOverlay("");
    GameData::DATA.reset();
    Storage::Close();
    DataDir::Set("");
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  RaceEnvironment(const RaceEnvironment&) = delete;
  RaceEnvironment& operator=(const RaceEnvironment&) = delete;

  // The static race state back where a run starts.
  static void Reset() {
    Constant::Reset();
    // No fetch of remote settings: it would replace the settings a benchmark chose mid-race.
    Constant::LOAD_REMOTE_CONFIG = false;
    Common::Reset();
    Input::Reset();
    CupController::ResetLevel();
    MySceneManager::ResetInstance();
    GameController::INSTANCE = nullptr;
    Car::INSTANCE = nullptr;
    Autopilot::enabled = false;
    GameController::quitAfterGameOver = false;
    Time::timeScale = 1.0f;
  }

  bool ok = false;
  std::string dir;
};

// A fresh profile that owns carId at a quarter of each part (what the economy expects a player
// to have by then) and has an id, a name and a country, so that its run is recorded and bots move.
inline void PrepareProfile(int carId) {
  GameData::DATA = std::make_shared<GameData>();
  GameData::DATA->playerId = "Player_bench";
  GameData::DATA->name = "Bench";
  GameData::DATA->countryCode = "us";
  CarData& cars = GameData::DATA->carData;
  cars.selectedCarId = carId;
  ItemCarData& owned = cars.dicCarData.try_emplace(carId, carId).first->second;
  const CarConfig* config = GameConfig::CONFIG->GetCarConfig(carId);
  for (CarUpgradeType type : {CarUpgradeType::ENGINE, CarUpgradeType::SUSPENSION, CarUpgradeType::TIRE, CarUpgradeType::FUEL}) {
    const int value = config ? config->GetMaxUpgrade(type) / 4 : 0;
    owned.SetUpgrade(type, value);
    owned.SetSelectedUpgrade(type, value);
  }
}

// Static state of a cup race of level with the autopilot on carId and up to bots bots.
inline void PrepareCupRace(int level, int carId, int bots) {
  RaceEnvironment::Reset();
  PrepareProfile(carId);
  RemoteConfig::CONFIG->enablePlayingData = true;
  RemoteConfig::CONFIG->numBotRacing = bots;
  Common::mode = GameMode::CUP;
  Common::currentLevel = level;
  Common::currentLevelName = "Level " + std::to_string(level);
  Autopilot::enabled = true;
}

inline void PrepareAdventure(int map, int carId) {
  RaceEnvironment::Reset();
  PrepareProfile(carId);
  Common::mode = GameMode::ADVENTURE;
  Common::currentLevel = map;
  LevelAdventureData::DATA = std::make_shared<LevelAdventureData>();
  LevelAdventureData::DATA->selectedLevel = map;
  Autopilot::enabled = true;
}

// The adventure map with the longest distance to its finish (most pieces on a tie).
inline const LevelAdventureItemConfig* LongestAdventureMap() {
  const LevelAdventureItemConfig* best = nullptr;
  for (const auto& map : GameConfig::CONFIG->levelAdventureConfig.listLevelAdventureItemConfig)
    if (!best || map.mapDistance > best->mapDistance || (map.mapDistance == best->mapDistance && map.numPath > best->numPath))
      best = &map;
  return best;
}

inline EngineOptions HeadlessOptions(int frameRate = 60) {
  EngineOptions options;
  options.headless = true;
  options.targetFrameRate = frameRate;
  return options;
}

struct RaceOutcome {
  std::string reason;        // FinishCup, BreakDown, OutOfFuel, DeadByExit; empty without an end
  double gameSeconds = 0.0;  // simulated seconds from the scene load to the end, countdown included
  float timePlay = 0.0f;     // seconds raced after the countdown
  float distance = 0.0f;     // metres
  int64_t frames = 0;
  bool Finished() const { return reason == "FinishCup"; }
};

// Runs frames until the race is over, `until` says stop, or maxSeconds of game time have passed.
inline RaceOutcome RunUntil(Engine& engine, const std::function<bool(GameController&)>& until = {},
                            float maxSeconds = MAX_RACE_SECONDS) {
  RaceOutcome outcome;
  const double start = Time::time;
  const int64_t maxFrames = static_cast<int64_t>(maxSeconds * static_cast<float>(engine.Options().targetFrameRate));
  for (; outcome.frames < maxFrames && engine.Frame(); ++outcome.frames) {
    GameController* race = GameController::INSTANCE;
    if (race == nullptr) continue;
    if (race->state == GameState::GAMEOVER || (until && until(*race))) {
      outcome.reason = race->endReason;
      outcome.timePlay = race->timePlay;
      outcome.distance = race->maxDistance;
      break;
    }
  }
  outcome.gameSeconds = Time::time - start;
  return outcome;
}

// Loads the race scene, then RunUntil.
inline RaceOutcome RunRace(Engine& engine, const std::function<bool(GameController&)>& until = {},
                           float maxSeconds = MAX_RACE_SECONDS) {
  SceneManager::LoadScene("GAME");
  return RunUntil(engine, until, maxSeconds);
}

inline std::string Describe(const RaceOutcome& r) {
  char text[160];
  std::snprintf(text, sizeof text, "%s, %.0f m in %.1f s", r.reason.empty() ? "no end" : r.reason.c_str(),
                static_cast<double>(r.distance), static_cast<double>(r.timePlay));
  return text;
}

}  // namespace bench
