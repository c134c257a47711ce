/*
 * Runs a race without a display by stepping the engine frame by frame and watching the race
 * controller. Prepare and NewProfile fill static state, so they belong before the scene loads.
 * Race joins Load and Run; Run hands back an Outcome with the result, or the problem that stopped
 * it. FirstError stands apart and takes over the log while it lives.
 */
#include "race/HeadlessRace.h"

#include <algorithm>
#include <memory>

#include "core/Common.h"
#include "data/CarConfig.h"
#include "data/CarData.h"
#include "data/CarUpgradeType.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/ItemCarData.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "race/GameController.h"
#include "vehicle/Autopilot.h"

void HeadlessRace::Prepare(GameMode mode, int level, bool autopilot) {
  Common::mode = mode;
  Common::currentLevel = level;
  Common::currentLevelName = "Level " + std::to_string(level);
  Autopilot::enabled = autopilot;
}

GameData& HeadlessRace::NewProfile(int carId, const std::function<int(CarUpgradeType, int)>& partLevel) {
  GameData::DATA = std::make_shared<GameData>();
  CarData& cars = GameData::DATA->carData;
  cars.selectedCarId = carId;
  // try_emplace uses the first carId as the key and the second to construct the entry.
  ItemCarData& owned = cars.dicCarData.try_emplace(carId, carId).first->second;
  const CarConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetCarConfig(carId) : nullptr;
  for (CarUpgradeType part : {CarUpgradeType::ENGINE, CarUpgradeType::SUSPENSION, CarUpgradeType::TIRE, CarUpgradeType::FUEL}) {
    const int top = config ? config->GetMaxUpgrade(part) : 0;
    // With a top of 10, a wish of 12 gives 10 and -1 gives 0. Without a car config the top is 0,
    // so each part stays at level 0.
    const int level = std::clamp(partLevel ? partLevel(part, top) : 0, 0, top);
    owned.SetUpgrade(part, level);
    owned.SetSelectedUpgrade(part, level);
  }
  return *GameData::DATA;
}

bool HeadlessRace::Load(bool now) {
  if (!SceneManager::HasScene("GAME")) return false;
  if (now)
    SceneManager::LoadSceneNow("GAME");
  else
    SceneManager::LoadScene("GAME");
  return true;
}

HeadlessRace::Outcome HeadlessRace::Run(Engine& engine, const Watch& watch, float maxSeconds) {
  Outcome outcome;
  const double start = Time::time;
  // The limit is counted in frames, not clock time: 900 s at a target of 60 frames per second is
  // 54000 frames.
  const auto maxFrames = static_cast<int64_t>(maxSeconds * static_cast<float>(engine.Options().targetFrameRate));
  auto stop = [&](GameController* race, std::string problem) {
    if (race) outcome.result = RaceResult::From(*race);
    outcome.problem = std::move(problem);
    outcome.gameSeconds = Time::time - start;
    return outcome;
  };
  while (outcome.frames < maxFrames) {
    if (!engine.Frame()) return stop(GameController::INSTANCE, "the engine quit before the end");
    ++outcome.frames;
    GameController* race = GameController::INSTANCE;
    if (race == nullptr) {
      // The scene may need some frames to bring its controller, so its absence is a problem only
      // past CONTROLLER_FRAMES.
      if (outcome.frames > CONTROLLER_FRAMES) return stop(nullptr, "no race controller after 10 s");
      continue;
    }
    // The watch runs before the end check, so it also sees the final frame. If it asks to stop on
    // that frame, the race still counts as ended.
    const bool asked = watch && watch(*race);
    if (asked || race->state == GameState::GAMEOVER) {
      outcome.ended = race->state == GameState::GAMEOVER;
      // The returned copy is dropped on purpose, as the reason may still be filled in below.
      stop(race, "");
      if (outcome.ended && outcome.result.reason.empty()) outcome.result.reason = "GAMEOVER without a reason";
      return outcome;
    }
  }
  return stop(GameController::INSTANCE, "no end after " + std::to_string(static_cast<int>(maxSeconds)) + " s");
}

HeadlessRace::Outcome HeadlessRace::Race(Engine& engine, const Watch& watch, float maxSeconds) {
  if (!Load()) {
    Outcome outcome;
    outcome.problem = "the race scene GAME is not built into this binary";
    return outcome;
  }
  return Run(engine, watch, maxSeconds);
}

HeadlessRace::FirstError::FirstError() {
  // The sink captures this, so the object must stay in place while installed; the destructor puts
  // the previous sink back.
  previous = Log::SetSink([this](LogLevel level, const std::string& text) {
    if (level == LogLevel::ERROR && line.empty()) line = text;
  });
}

HeadlessRace::FirstError::~FirstError() { Log::SetSink(previous); }

std::string HeadlessRace::FirstError::Explain(const std::string& text) const {
  return line.empty() ? text : text + " (first error: " + line + ")";
}
