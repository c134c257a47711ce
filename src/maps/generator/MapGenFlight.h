#pragma once
#include <vector>

#include "platform/Math.h"

class MapGenSurface;

// Where a car driving over the ground at its top speed leaves it and comes down again: it
// follows a path (the centre of a wheel of BODY_RADIUS resting on the ground), slowed by climbs and brought
// back to speed by its engine, until the path falls away faster than gravity bends its flight,
// then flies until it meets the path. A point model: the car's length and turning are left out,
// which is what the checker's margins are for.
class MapGenFlight {
 public:
  // What the engine adds to the car's speed along the ground, m/s^2, and the least speed it
  // keeps on a climb, m/s.
  static constexpr float ENGINE_ACCELERATION = 5.0f;
  static constexpr float MIN_SPEED = 2.0f;
  // The car's body follows the ground like a wheel this big (metres): shorter dips and steps,
  // potholes say, are taken by the suspension and throw nobody.
  static constexpr float BODY_RADIUS = 1.5f;

  struct Flight {
    float launchX = 0.0f;  // metres
    float landX = 0.0f;
    Vector2 velocity;      // m/s when it comes down
    float airTime = 0.0f;  // seconds
    float against = 0.0f;  // degrees the ground at landX rises against the flight
  };

  // Flights over path samples (heights every `step` metres from originX) between x0 and x1, at
  // top speed (m/s) under gravity g (m/s^2, positive down).
  static std::vector<Flight> Simulate(const std::vector<float>& path, float originX, float step, float x0, float x1,
                                      float speed, float g);
};
