#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

class GameObject;
class Rigidbody2D;
class SkeletonAnimation;

// The track of a snowmobile-type car: placed between its two wheels, turned to their angle, and
// its skeleton's belt running with the first wheel: "Forward" while that wheel turns
// counter-clockwise, "Backward" while it turns clockwise, at a speed that follows the turning,
// and still inside a small dead zone.
class SnowMobileChain : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "SnowMobileChain";
  static constexpr const char* FORWARD = "Forward";
  static constexpr const char* BACKWARD = "Backward";
  static constexpr float DEAD_ZONE = 0.1f;      // |turning / 1000| below this shows a still belt
  static constexpr float TURN_SCALE = 1000.0f;  // degrees per second of the wheel for time scale 1

  GameObject* tire1 = nullptr;  // the wheel the belt follows (the front one: tire1 - tire2 points ahead)
  GameObject* tire2 = nullptr;
  SkeletonAnimation* animation = nullptr;
  float lastTireAngularVelocity = 0.0f;  // the last u, wheel degrees per second / 1000
  Rigidbody2D* tireBody = nullptr;       // of tire1, taken at start

  void Start() override;
  void Update() override;
  // The belt for one reading of the wheel's turning (degrees per second).
  void Follow(float tireAngularVelocity);
};

// Keeps a part where it stood relative to a target when it woke, without being its child.
class SnowMobileCangXe : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "SnowMobileCangXe";
  GameObject* target = nullptr;
  Vector3 offset;  // target position - own position at wake-up

  void Awake() override;
  void Update() override;
};
