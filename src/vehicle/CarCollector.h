#pragma once
#include "platform/Behaviour.h"

class Car;

// The car's pickup trigger: coins, fuel cans, chests, stars, the finish gate and checkpoints,
// reported to the race controller and then collected. A finished or dead car, and any bot,
// collects nothing.
class CarCollector : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "CarCollector";

  Car* car = nullptr;

  void OnTriggerEnter2D(Collider2D* other) override;
};
