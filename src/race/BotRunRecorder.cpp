/*
 * Runs one cup race headless with the autopilot driving a BotPlan, and gathers the result and, for
 * Record, the recorded run. Race works in a fixed order: save the global switches, build the
 * engine, start the application, then write profile, level and settings over what that start
 * loaded. A callback during the race tunes the car once and holds on to the recording. Afterwards
 * frames go on until the recorder has stopped, and the saved switches return when Race leaves.
 */
#include "race/BotRunRecorder.h"

#include <algorithm>
#include <cstdint>

#include "data/CarUpgradeType.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "maps/MapLoader.h"
#include "modes/CupController.h"
#include "modes/PlayerCup.h"
#include "online/PlayingData.h"
#include "online/PlayingDataManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "race/BotPedal.h"
#include "race/GameController.h"
#include "race/HeadlessRace.h"
#include "screens/BaseScene.h"
#include "vehicle/Autopilot.h"
#include "vehicle/Car.h"
#include "vehicle/GasButton.h"

namespace {
constexpr int64_t MAX_FRAMES = 60 * 60 * 15;  // fifteen minutes of race time

// The process-wide switches a race reads, put back when the race is over.
struct Switches {
  bool autopilot = Autopilot::enabled;
  bool quit = GameController::quitAfterGameOver;
  // With no RemoteConfig loaded yet the fallbacks true and 0 are kept, and the destructor writes
  // them into a configuration loaded in the meantime.
  bool enablePlayingData = RemoteConfig::CONFIG ? RemoteConfig::CONFIG->enablePlayingData : true;
  int numBotRacing = RemoteConfig::CONFIG ? RemoteConfig::CONFIG->numBotRacing : 0;
  ~Switches() {
    Autopilot::enabled = autopilot;
    GameController::quitAfterGameOver = quit;
    if (RemoteConfig::CONFIG) {
      RemoteConfig::CONFIG->enablePlayingData = enablePlayingData;
      RemoteConfig::CONFIG->numBotRacing = numBotRacing;
    }
    CupController::ResetLevel();
  }
};

// The lambda hands NewProfile the plan's level for a part; identity, driver and skin are then set
// on the profile it returns. That profile must already hold an entry for plan.carId, since at()
// does not create one.
void MakeProfile(const BotPlan& plan) {
  GameData& profile = HeadlessRace::NewProfile(
      plan.carId, [&plan](CarUpgradeType part, int) { return plan.upgrades[static_cast<size_t>(part)]; });
  profile.playerId = plan.racer.playerId;
  profile.name = plan.racer.name;
  profile.countryCode = plan.racer.countryCode;
  profile.characterData.selectedCharacterId = plan.characterId;
  profile.carData.dicCarData.at(plan.carId).selectedSkinId = plan.carSkinId;
}
}  // namespace

// Reasons other than these two, such as BreakDown or DeadByExit, count as a death.
int BotRunRecorder::EndState(const std::string& endReason) {
  if (endReason == "OutOfFuel") return PlayingData::STATE_OUT_OF_FUEL;
  if (endReason == "FinishCup") return PlayingData::STATE_FINISH;
  return PlayingData::STATE_DEAD;
}

// Call it once per car: motorPower and dGar are scaled in place, so a second call would multiply
// the shares again (0.8 becomes 0.64) and add another BotPedal.
void BotRunRecorder::ApplySkill(Car& car, const BotPlan& plan) {
  const BotPlan::Skill& k = plan.skill;
  if (auto* pilot = car.GetComponent<Autopilot>()) {
    pilot->minHoldSeconds = k.reactionSeconds;
    pilot->noseUpLimit = k.noseUpLimit;
    pilot->noseUpBrake = k.noseUpBrake;
    pilot->airTolerance = k.airTolerance;
    pilot->airLookAhead = k.airLookAhead;
  }
  car.motorPower *= std::clamp(k.motorShare, 0.05f, 1.0f);
  car.currentMotoPower = car.motorPower;
  // Without a gas button the autopilot and motor settings still apply; only the ramp and the foot
  // are left out.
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

BotRunRecorder::Result BotRunRecorder::Race(int level, const BotPlan& plan, int numBots, bool keepRun) {
  Result result;
  // Declared before the engine, so it is destroyed after it: on each return the switches go back
  // once the engine is gone.
  Switches switches;
  // A race talks a lot; its first error goes into the result.
  const HeadlessRace::FirstError errors;
  auto fail = [&](const std::string& why) {
    result.endReason = errors.Explain(why);
    return result;
  };
  if (!SceneManager::HasScene("GAME")) return fail("the race scene GAME is not built into this binary");

  EngineOptions options;
  options.headless = true;
  Engine engine(options);
  // The application starts before the first race, not inside it: its start loads a profile and
  // the settings, which would replace the planned ones.
  BaseScene::InitGame();
  if (!RemoteConfig::CONFIG || !GameConfig::CONFIG) return fail("no configuration loaded");
  MakeProfile(plan);
  HeadlessRace::Prepare(GameMode::CUP, level);
  RemoteConfig::CONFIG->enablePlayingData = true;
  RemoteConfig::CONFIG->numBotRacing = numBots;
  GameController::quitAfterGameOver = false;
  CupController::ResetLevel();

  bool tuned = false;
  std::shared_ptr<PlayingData> run;
  // Shares ownership of the recording, so the run outlives its recorder. When the recorder or its
  // recording is missing, the last one seen is kept.
  auto keepRecording = [&] {
    PlayingDataManager* recorder = PlayingDataManager::INSTANCE;
    if (recorder != nullptr && recorder->playingData) run = recorder->playingData;
  };
  const HeadlessRace::Outcome raced = HeadlessRace::Race(engine, [&](GameController&) {
    // The car may not exist on the first calls; the flag waits for it and then keeps ApplySkill
    // from scaling it twice.
    if (!tuned && Car::INSTANCE != nullptr) {
      ApplySkill(*Car::INSTANCE, plan);
      tuned = true;
    }
    keepRecording();
    return false;
  });
  if (!raced.ended) return fail(raced.problem);

  result.ran = true;
  result.endReason = raced.result.reason;
  result.timePlay = raced.result.timePlay;
  result.distance = raced.result.maxDistance;
  result.rank = raced.result.rank;
  const GameController* race = GameController::INSTANCE;
  // The list includes the planned racer's own car, so 7 cars make 6 bots; the floor of 0 covers an
  // empty list.
  result.numBots = race && race->mapLoader ? std::max(0, static_cast<int>(race->mapLoader->listCar.size()) - 1) : 0;
  for (const auto& racer : CupController::SortAndGetListRankRound())
    result.standings.push_back({racer->name, racer->isBot, racer->rank,
                                racer->cupRounds.empty() ? 0.0f : racer->cupRounds.front().timePlay});
  if (!keepRun) return result;

  // The recorder goes on sampling through the pause after the end, as in a player's race, and
  // is stopped when the pause is over (unless the race controller did that itself).
  float overFor = Time::deltaTime;  // seconds since the race ended
  // Counting continues from the race's own frames, so the limit of 54000 bounds race and pause
  // together.
  for (int64_t frame = raced.frames;; ++frame) {
    PlayingDataManager* recorder = PlayingDataManager::INSTANCE;
    const bool stopped = recorder == nullptr || !recorder->running;
    // Ends a tenth of a second short of the controller's pause, to get in before the pause is
    // fully over.
    if (stopped || overFor >= GameController::END_PAUSE_SECONDS - 0.1f) {
      // Stop gets the end state first, and the run is packed only when Stop returns true.
      if (!stopped && recorder->Stop(EndState(result.endReason))) run->Encode();
      break;
    }
    if (frame >= MAX_FRAMES || !engine.Frame()) return fail("the race ended but the recorder never stopped");
    if (GameController::INSTANCE != nullptr) keepRecording();
    overFor += Time::deltaTime;
  }
  // Packs a run that was stopped elsewhere and has samples but no data yet; one that already has
  // data is left alone.
  if (run && run->data.empty() && !run->listPlayingDataInstant.empty()) run->Encode();
  result.run = run;
  if (!run) return fail("the race recorded nothing");
  return result;
}
