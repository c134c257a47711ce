#pragma once
#include <memory>
#include <string>
#include <vector>

#include "race/BotPlan.h"

class Car;
class PlayingData;

// Races a cup level headless through the game's own race scene, with the autopilot driving as
// a planned racer, and keeps the run the race's recorder made of it, as a player's race records
// one. Each race gets a fresh engine and a fresh profile made from the plan; the caller keeps an
// open storage for the race to book its result in.
class BotRunRecorder {
 public:
  struct Standing {
    std::string name;
    bool isBot = false;
    int rank = -1;          // -1: did not finish
    float timePlay = 0.0f;  // seconds
  };
  struct Result {
    bool ran = false;         // the race reached its end
    std::string endReason;    // FinishCup, BreakDown, OutOfFuel, DeadByExit, or why it did not run
    float timePlay = 0.0f;    // seconds
    float distance = 0.0f;    // metres
    int rank = 0;             // the planned racer's cup rank; -1 when it did not finish
    int numBots = 0;          // bots raced against
    std::vector<Standing> standings;
    std::shared_ptr<PlayingData> run;  // packed, with its end state; null when nothing was recorded
    bool Finished() const { return ran && endReason == "FinishCup"; }
  };

  // Races the level with no bots and returns the recorded run.
  static Result Record(int level, const BotPlan& plan);
  // Races the level against its own recorded runs (numBots of them), as a player would.
  static Result RaceAgainstBots(int level, const BotPlan& plan, int numBots);

  // The plan's driving applied to the player's car of a race (autopilot, motor and pedal).
  static void ApplySkill(Car& car, const BotPlan& plan);
  // The recorder's end state for a race's end reason.
  static int EndState(const std::string& endReason);

 private:
  static Result Race(int level, const BotPlan& plan, int numBots, bool keepRun);
};
