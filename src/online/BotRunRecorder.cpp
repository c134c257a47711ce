/*
 * Drives a whole cup race without a display, with the autopilot at the wheel, and returns its
 * outcome and, for Record, the recorded run. Race saves the global switches, starts the engine,
 * installs the planned profile, loads the scene and then steps frames until the race is over.
 * ApplySkill weakens the car and pilot once, as soon as the car exists. The order matters: the
 * profile and switches must be in place before the scene loads, and the switches go back on every
 * way out.
 */
#include "online/BotRunRecorder.h"

#include <algorithm>
#include <cstdint>

#include "core/Common.h"
#include "data/CarConfig.h"
#include "data/CarUpgradeType.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/ItemCarData.h"
#include "data/RemoteConfig.h"
#include "maps/MapLoader.h"
#include "modes/CupController.h"
#include "modes/PlayerCup.h"
#include "online/BotPedal.h"
#include "online/PlayingData.h"
#include "online/PlayingDataManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "race/GameController.h"
#include "screens/BaseScene.h"
#include "vehicle/Autopilot.h"
#include "vehicle/Car.h"
#include "vehicle/GasButton.h"

namespace {
// Counted at 60 frames a second: 54000 frames.
constexpr int64_t MAX_FRAMES = 60 * 60 * 15;  // fifteen minutes of race time
// Each value also serves as the index into BotPlan::upgrades.
constexpr CarUpgradeType PARTS[] = {CarUpgradeType::ENGINE, CarUpgradeType::SUSPENSION, CarUpgradeType::TIRE,
                                    CarUpgradeType::FUEL};

// The process-wide switches a race reads, put back when the race is over.
struct Switches {
  bool autopilot = Autopilot::enabled;
  bool quit = GameController::quitAfterGameOver;
  bool enablePlayingData = RemoteConfig::CONFIG ? RemoteConfig::CONFIG->enablePlayingData : true;
  int numBotRacing = RemoteConfig::CONFIG ? RemoteConfig::CONFIG->numBotRacing : 0;
  Log::Sink sink;
  ~Switches() {
    Autopilot::enabled = autopilot;
    GameController::quitAfterGameOver = quit;
    // The configuration may have been loaded during the race, so it is tested again here rather
    // than remembered.
    if (RemoteConfig::CONFIG) {
      RemoteConfig::CONFIG->enablePlayingData = enablePlayingData;
      RemoteConfig::CONFIG->numBotRacing = numBotRacing;
    }
    Log::SetSink(sink);
    CupController::ResetLevel();
  }
};

void MakeProfile(const BotPlan& plan) {
  GameData::DATA = std::make_shared<GameData>();
  GameData& profile = *GameData::DATA;
  profile.playerId = plan.racer.playerId;
  profile.name = plan.racer.name;
  profile.countryCode = plan.racer.countryCode;
  profile.characterData.selectedCharacterId = plan.characterId;
  profile.carData.selectedCarId = plan.carId;
  // Adds the planned car if the new profile lacks it, and otherwise reuses the entry already
  // there.
  ItemCarData& owned = profile.carData.dicCarData.try_emplace(plan.carId, plan.carId).first->second;
  owned.selectedSkinId = plan.carSkinId;
  const CarConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetCarConfig(plan.carId) : nullptr;
  for (CarUpgradeType part : PARTS) {
    const int top = config ? config->GetMaxUpgrade(part) : 0;
    // Keeps a plan within what the car offers: level 9 with a top of 5 becomes 5, and without a
    // configuration every part stays at 0.
    const int level = std::clamp(plan.upgrades[static_cast<size_t>(part)], 0, top);
    owned.SetUpgrade(part, level);
    owned.SetSelectedUpgrade(part, level);
  }
}
}  // namespace

// Any reason other than these two, including an empty one, counts as dead.
int BotRunRecorder::EndState(const std::string& endReason) {
  if (endReason == "OutOfFuel") return PlayingData::STATE_OUT_OF_FUEL;
  if (endReason == "FinishCup") return PlayingData::STATE_FINISH;
  return PlayingData::STATE_DEAD;
}

// Scales the car's values in place, so a second call on the same car would weaken it twice; Race
// guards this with its tuned flag.
void BotRunRecorder::ApplySkill(Car& car, const BotPlan& plan) {
  const BotPlan::Skill& k = plan.skill;
  if (auto* pilot = car.GetComponent<Autopilot>()) {
    pilot->minHoldSeconds = k.reactionSeconds;
    pilot->noseUpLimit = k.noseUpLimit;
    pilot->noseUpBrake = k.noseUpBrake;
    pilot->airTolerance = k.airTolerance;
    pilot->airLookAhead = k.airLookAhead;
  }
  // The floor of 0.05 keeps a plan with a share of 0 from leaving the car without power, and the
  // cap of 1 keeps it from exceeding the car's own.
  car.motorPower *= std::clamp(k.motorShare, 0.05f, 1.0f);
  // Copied after the scaling, so the power in use matches the reduced one.
  car.currentMotoPower = car.motorPower;
  // Without a gas button there is no pedal to limit; the pilot and motor settings above still
  // hold.
  if (car.btnGas == nullptr) return;
  car.btnGas->dGar *= std::clamp(k.gasRamp, 0.05f, 1.0f);
  auto* foot = car.gameObject()->AddComponent<BotPedal>();
  foot->maxGas = std::clamp(k.maxGas, 0.05f, 1.0f);
  foot->liftsPerMinute = k.liftsPerMinute;
  foot->liftSeconds = k.liftSeconds;
  foot->liftDepth = k.liftDepth;
  foot->SetPedal(car.btnGas, plan.seed);
}

BotRunRecorder::Result BotRunRecorder::Record(int level, const BotPlan& plan) { return Race(level, plan, 0, true); }

BotRunRecorder::Result BotRunRecorder::RaceAgainstBots(int level, const BotPlan& plan, int numBots) {
  return Race(level, plan, numBots, false);
}

// With keepRun false the result is returned on the first frame after the end, without waiting for
// the recorder.
BotRunRecorder::Result BotRunRecorder::Race(int level, const BotPlan& plan, int numBots, bool keepRun) {
  Result result;
  // A race talks a lot; its first error goes into the result.
  std::string firstError;
  // Declared after firstError and before the engine: locals are destroyed in reverse, so the
  // engine goes first, then the old log sink returns, and only then does the captured string
  // disappear.
  Switches switches;
  switches.sink = Log::SetSink([&firstError](LogLevel logLevel, const std::string& line) {
    if (logLevel == LogLevel::ERROR && firstError.empty()) firstError = line;
  });
  auto fail = [&](const std::string& why) {
    result.endReason = why + (firstError.empty() ? std::string() : " (first error: " + firstError + ")");
    return result;
  };
  if (!SceneManager::HasScene("GAME")) return fail("the race scene GAME is not built into this binary");

  EngineOptions options;
  options.headless = true;
  Engine engine(options);
  // The application starts before the first race, not inside it: its start loads a profile and
  // the settings, which would replace the planned ones.
  BaseScene::InitGame();
  // The lines below write into RemoteConfig::CONFIG, and MakeProfile needs the car limits.
  if (!RemoteConfig::CONFIG || !GameConfig::CONFIG) return fail("no configuration loaded");
  MakeProfile(plan);
  Common::mode = GameMode::CUP;
  Common::currentLevel = level;
  Common::currentLevelName = "Level " + std::to_string(level);
  RemoteConfig::CONFIG->enablePlayingData = true;
  RemoteConfig::CONFIG->numBotRacing = numBots;
  Autopilot::enabled = true;
  GameController::quitAfterGameOver = false;
  CupController::ResetLevel();
  SceneManager::LoadScene("GAME");

  bool tuned = false;
  float overFor = -1.0f;  // seconds since the race ended
  std::shared_ptr<PlayingData> run;
  for (int64_t frame = 0; frame < MAX_FRAMES && engine.Frame(); ++frame) {
    GameController* race = GameController::INSTANCE;
    if (race == nullptr) {
      // About ten seconds at 60 frames a second, counted from the start of the loop.
      if (frame > 600) return fail("no race controller after 10 s");
      continue;
    }
    Car* car = Car::INSTANCE;
    // The car may appear some frames after the controller, so this is tried each frame until it
    // succeeds once.
    if (!tuned && car != nullptr) {
      ApplySkill(*car, plan);
      tuned = true;
    }
    PlayingDataManager* recorder = PlayingDataManager::INSTANCE;
    // Shares ownership, so the run stays available here even if the recorder goes away.
    if (recorder != nullptr && recorder->playingData) run = recorder->playingData;
    if (race->state != GameState::GAMEOVER) continue;

    // The negative start value makes this block run once, on the first GAMEOVER frame, so the
    // figures are those of the finish and not of the pause.
    if (overFor < 0.0f) {
      overFor = 0.0f;
      result.ran = true;
      result.endReason = race->endReason.empty() ? "GAMEOVER without a reason" : race->endReason;
      result.timePlay = race->timePlay;
      result.distance = race->maxDistance;
      result.rank = CupController::GetMyRank();
      // The player's own car is in the list too: five cars mean four bots, and an empty list gives
      // 0 instead of -1.
      result.numBots = race->mapLoader ? std::max(0, static_cast<int>(race->mapLoader->listCar.size()) - 1) : 0;
      for (const auto& racer : CupController::SortAndGetListRankRound())
        result.standings.push_back({racer->name, racer->isBot, racer->rank,
                                    racer->cupRounds.empty() ? 0.0f : racer->cupRounds.front().timePlay});
      if (!keepRun) return result;
    }
    overFor += Time::deltaTime;
    // The recorder goes on sampling through the pause after the end, as in a player's race, and
    // is stopped when the pause is over (unless the race controller did that itself).
    const bool stopped = recorder == nullptr || !recorder->running;
    if (!stopped && overFor < GameController::END_PAUSE_SECONDS - 0.1f) continue;
    if (!stopped && recorder->Stop(EndState(result.endReason))) run->Encode();
    // Packs a run that has samples but no packed data yet, as may be when the controller stopped
    // the recorder; a packed run is left as it is.
    if (run && run->data.empty() && !run->listPlayingDataInstant.empty()) run->Encode();
    result.run = run;
    if (!run) return fail("the race recorded nothing");
    return result;
  }
  // Reached at the frame limit or when the engine stops giving frames; any figures already taken
  // stay in the result.
  return fail(result.ran ? "the race ended but the recorder never stopped" : "no end after fifteen minutes");
}
