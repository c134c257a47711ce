#pragma once
#include "vehicle/CarTemplateData.h"

class CarConfig;
class GameObject;

// Builds a car model's object tree from its geometry and its configuration: the root with Car
// and CarUpgradeLoader; the body (collider, picture, sounds, effects, centre-of-mass marker,
// the seated driver, the head and collector sensors); the wheels on motorised wheel joints with
// their ground sensors and tyre smoke; and the name tag. Every part is on Car::LAYER_CAR.
class CarBuilder {
 public:
  // Torque of each driven wheel's motor per kg of car (body and wheels), N m / kg, for wheels up
  // to REFERENCE_RADIUS; larger wheels get proportionally more so they push as hard.
  static constexpr float TORQUE_PER_KG = 2.5f;
  static constexpr float REFERENCE_RADIUS = 0.4f;  // metres
  static constexpr float SENSOR_MARGIN = 0.06f;    // metres the wheel's ground sensor reaches past the tyre
  static constexpr int BODY_SORTING_ORDER = 10;

  // The car "Cars/Car<carId>" from its file (or the built-in shape).
  static GameObject* Build(int carId, GameObject* parent);
  static GameObject* Build(int carId, const CarTemplateData& data, GameObject* parent);
  // Motor torque of each driven wheel for that configuration and wheel radius, N m.
  static float MotorTorque(const CarConfig& config, int wheelCount, float radius);
};
