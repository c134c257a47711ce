#pragma once
#include <array>
#include <cstdint>

#include "race/RacerNames.h"

// Who drives one recorded run of a cup level, in what, and how well.
struct BotPlan {
  // How the driver handles the car: the autopilot's judgement plus a weaker or shakier foot.
  struct Skill {
    float motorShare = 1.0f;        // share of the car's motor target that is used
    float maxGas = 1.0f;            // deepest the gas pedal goes, 0..1
    float gasRamp = 1.0f;           // how fast the pedal goes down, share of the pedal's own pace
    float liftsPerMinute = 0.0f;    // moments the foot comes off the gas
    float liftSeconds = 0.3f;       // how long such a moment lasts
    float liftDepth = 0.3f;         // pedal share left while lifted
    float reactionSeconds = 0.12f;  // a pedal decision is kept at least this long
    float noseUpLimit = 32.0f;      // degrees; the autopilot's own values by default
    float noseUpBrake = 55.0f;
    float airTolerance = 12.0f;
    float airLookAhead = 0.35f;
  };

  // Runs that are meant to end early, for a field that does not all finish.
  enum class Intent { RACE, RECKLESS, THIRSTY };

  int level = 1;
  int slot = 0;  // place in the level's list of runs
  RacerNames::Racer racer;
  int characterId = 0;
  int carId = 0;
  int carSkinId = 0;
  std::array<int, 4> upgrades{};  // by CarUpgradeType
  float strength = 0.5f;          // 0 clumsy .. 1 the autopilot at its best
  Intent intent = Intent::RACE;
  Skill skill;
  uint64_t seed = 0;              // for the foot's moments
};
