#pragma once
#include "platform/Behaviour.h"

class Car;

// The trigger at the driver's head: touching the ground, ice or lava kills the driver and ends
// the race. Bots ignore it.
class CarDead : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "CarDead";

  Car* car = nullptr;

  void OnTriggerEnter2D(Collider2D* other) override;
};
