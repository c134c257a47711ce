#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/Enums.h"
#include "data/CarUpgradeType.h"
#include "platform/Log.h"
#include "race/RaceResult.h"

class Engine;
class GameController;
class GameData;

// Races the "GAME" scene in a headless engine until the race controller reports the end: the
// one race loop of the tools (mapgen, recordbots), the benchmarks and the tests, so that every
// one of them races the way the game does.
class HeadlessRace {
 public:
  static constexpr float MAX_SECONDS = 15.0f * 60.0f;  // game time after which a race has no end
  static constexpr int64_t CONTROLLER_FRAMES = 600;    // frames the scene has to bring its controller

  struct Outcome {
    bool ended = false;    // the race had reached GAMEOVER when the run stopped
    RaceResult result;     // as the controller had it when the run stopped; no reason without an end
    std::string problem;   // why the run stopped without an end (not when `watch` stopped it)
    int64_t frames = 0;    // frames run
    double gameSeconds = 0.0;  // scaled seconds from the first frame run to the last, countdown included
    bool Finished() const { return ended && result.reason == "FinishCup"; }
  };

  // Called after every frame once the race controller exists, before the end is checked;
  // returning true stops the run there.
  using Watch = std::function<bool(GameController& race)>;

  // The static state a race of mode and level reads: the mode, the level and its name, and the
  // autopilot at the wheel of the player's car.
  static void Prepare(GameMode mode, int level, bool autopilot = true);
  // A fresh profile that owns carId with each part at partLevel(part, top), clamped to 0..top.
  static GameData& NewProfile(int carId, const std::function<int(CarUpgradeType part, int top)>& partLevel);
  // False when the binary has no race scene. now: swapped in at once, else at the end of the
  // next frame (as the game's own scene changes do).
  static bool Load(bool now = false);
  // Runs frames until GAMEOVER, until watch says stop, for at most maxSeconds of game time at
  // the engine's frame rate, or until the engine quits.
  static Outcome Run(Engine& engine, const Watch& watch = {}, float maxSeconds = MAX_SECONDS);
  // Load (at the end of the first frame), then Run.
  static Outcome Race(Engine& engine, const Watch& watch = {}, float maxSeconds = MAX_SECONDS);

  // Keeps the first error line logged while alive, and no other line: a race talks a lot.
  class FirstError {
   public:
    FirstError();
    ~FirstError();
    FirstError(const FirstError&) = delete;
    FirstError& operator=(const FirstError&) = delete;
    // text, with " (first error: ...)" when one was logged.
    std::string Explain(const std::string& text) const;
    std::string line;

   private:
    Log::Sink previous;
  };
};
