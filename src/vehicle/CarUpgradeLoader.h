#pragma once
#include "platform/Behaviour.h"
#include "vehicle/CarUpgradeTarget.h"

// Applies a car's configuration and the profile's upgrade levels to the player's car: masses,
// gravity scales, tilt torques, the motor target and speed cap, suspension, centre of mass, tyre
// friction, wheel anchors and tank. In the daily cup every part races at level 0; a car the
// player does not own races at level 0; a car without configuration uses car 0's.
class CarUpgradeLoader : public Behaviour {
 public:
  bool enable = true;  // off: Load does nothing

  void Load(CarUpgradeTarget& car) const;
};
