#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "race/BotPlan.h"

class GameConfig;

// Plans the field of recorded racers for each cup level: on the low levels mostly the cheap
// cars with few upgrades and clumsy drivers, on the top levels the better cars, upgraded, driven
// well. The cars a level may see follow the ladder the economy expects a player to climb. One
// seed always gives the same field; each level draws from its own stream, so recording a few
// levels gives them the same racers as recording all of them.
class BotRoster {
 public:
  static constexpr int RUNS_PER_LEVEL = 6;
  static constexpr int NUM_LEVEL = 80;
  static constexpr uint64_t DEFAULT_SEED = 0x52616365427574ull;

  explicit BotRoster(const GameConfig& config, uint64_t seed = DEFAULT_SEED);

  // The planned racers of a cup level, in the order their runs are listed.
  std::vector<BotPlan> Level(int level) const;
  // The same racer driving better (change > 0) or worse (change < 0) in the same car; attempt
  // gives the foot a fresh seed. A racer meant to end early becomes a plain racer.
  BotPlan Adjusted(const BotPlan& plan, float change, int attempt) const;
  // A player who just started: the free car, no upgrades, the autopilot as it is.
  static BotPlan NewPlayer(int level);
  // The player the economy expects at a level: the newest car of the ladder reached by then,
  // a quarter of each part, the autopilot as it is.
  BotPlan ExpectedPlayer(int level) const;

  // How a driver of that strength handles the car (0 clumsy .. 1 the autopilot at its best).
  static BotPlan::Skill SkillFor(float strength, uint64_t seed);
  // The driver's handling for a run meant to end early.
  static BotPlan::Skill SkillFor(BotPlan::Intent intent, float strength, uint64_t seed);
  // Mean strength of a level's field.
  static float LevelStrength(int level);

 private:
  // What the plans need of a car, copied: the configuration may be reloaded meanwhile.
  struct CarInfo {
    int id = 0;
    int skins = 1;
    std::array<int, 4> topUpgrade{};  // highest level of each part, by CarUpgradeType
  };

  int PickCar(int level, MapGenRandom& random) const;
  const CarInfo& Info(int carId) const;
  static int Upgrade(int level, int carId, int top, MapGenRandom& random);

  uint64_t seed;
  std::vector<CarInfo> cars;      // enabled cars with a ladder level, by id
  std::vector<int> characterIds;  // configured drivers
};
