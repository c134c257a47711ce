#pragma once
#include "platform/Behaviour.h"

class Tire;

// A wheel's trigger, a little larger than the wheel: counts the land, water and ice it touches
// and tells the wheel whether it is on the ground and on ice. Water counts as ground, so a car
// floating in shallow water is not in the air. Works for bots too.
class TireCollider : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "TireCollider";

  Tire* tire = nullptr;
  int numLandCollision = 0;  // ground contacts of the trigger now

  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
};
