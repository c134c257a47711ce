#pragma once
#include <functional>
#include <vector>

class CircleCollider2D;
class Rigidbody2D;
class Transform;

// What the upgrade loader writes into: a car's own driving values, its body, its
// centre-of-mass marker and its wheels. The car fills it from its template's parts, runs the
// loader and takes the driving values back. The wheel joints are the WheelJoint2D components on
// the body's object.
struct CarUpgradeTarget {
  struct Wheel {
    Rigidbody2D* body = nullptr;
    CircleCollider2D* collider = nullptr;
    bool isBackTire = false;
    // Sets the wheel's friction coefficient. Empty: the collider's shared material gets it
    // (a new material when it has none).
    std::function<void(float friction)> initFriction;
  };

  int carId = 0;
  Rigidbody2D* body = nullptr;
  Transform* centerOfMass = nullptr;  // marker whose local position is the body's centre of mass
  std::vector<Wheel> wheels;

  // Written by the loader (the defaults are the car's own before it runs).
  float rotateForceUp = 10.0f;    // N m, nose up in the air
  float rotateForceDown = 10.0f;  // N m, nose down in the air
  float motorPower = 1400.0f;     // wheel-motor target, degrees per second
  float maxSpeed = 34.0f;         // m/s
  float maxFuel = 100.0f;         // tank size
  float dFuel = 0.1f;             // fuel burnt per physics step (the tuning panel sets 0)
};
