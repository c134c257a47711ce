#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

class Car;
class SpriteRenderer;

// The tread of a crawler: a picture stretched between the car's back and front wheels, turned to
// their angle, whose frames cycle as the back wheel turns.
class CarTrack : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "CarTrack";
  static constexpr float DEGREES_PER_FRAME = 20.0f;  // wheel turn that moves the tread one frame

  Car* car = nullptr;
  std::vector<std::string> frames;
  Vector2 size{2.8f, 1.0f};  // metres drawn
  int sortingOrder = 0;
  SpriteRenderer* spriteRenderer = nullptr;

  void Awake() override;
  void LateUpdate() override;
};
