#pragma once
// Shared by the race benchmarks: a throwaway save folder, a quiet log that keeps the map-load
// times, and the static game state of a cup or adventure race; races run through HeadlessRace.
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
#include "race/HeadlessRace.h"
#include "screens/MySceneManager.h"
#include "vehicle/Autopilot.h"
#include "vehicle/Car.h"

namespace bench {

constexpr int RACE_LEVEL = 80;  // the last cup level
constexpr int RACE_CAR = 9;     // a car the autopilot takes through it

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
    RaceReports::current = nullptr;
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
  GameData& profile = HeadlessRace::NewProfile(carId, [](CarUpgradeType, int top) { return top / 4; });
  profile.playerId = "Player_bench";
  profile.name = "Bench";
  profile.countryCode = "us";
}

// Static state of a cup race of level with the autopilot on carId and up to bots bots.
inline void PrepareCupRace(int level, int carId, int bots) {
  RaceEnvironment::Reset();
  PrepareProfile(carId);
  RemoteConfig::CONFIG->enablePlayingData = true;
  RemoteConfig::CONFIG->numBotRacing = bots;
  HeadlessRace::Prepare(GameMode::CUP, level);
}

inline void PrepareAdventure(int map, int carId) {
  RaceEnvironment::Reset();
  PrepareProfile(carId);
  HeadlessRace::Prepare(GameMode::ADVENTURE, map);
  LevelAdventureData::DATA = std::make_shared<LevelAdventureData>();
  LevelAdventureData::DATA->selectedLevel = map;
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

using RaceOutcome = HeadlessRace::Outcome;

inline std::string Describe(const RaceOutcome& r) {
  char text[160];
  std::snprintf(text, sizeof text, "%s, %.0f m in %.1f s", r.result.reason.empty() ? "no end" : r.result.reason.c_str(),
                static_cast<double>(r.result.maxDistance), static_cast<double>(r.result.timePlay));
  return text;
}

}  // namespace bench
