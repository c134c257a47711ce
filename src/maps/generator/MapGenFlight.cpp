/*
 * Drives a point along sampled ground heights in fixed time steps and records each stretch where
 * it leaves the ground. It switches between following the ground and free fall, and a landing
 * passes its speed back to the ground phase. A flight still in the air at x1 is not reported.
 */
#include "maps/generator/MapGenFlight.h"

#include <algorithm>
#include <cmath>

std::vector<MapGenFlight::Flight> MapGenFlight::Simulate(const std::vector<float>& path, float originX, float step,
                                                         float x0, float x1, float speed, float g) {
  std::vector<Flight> flights;
  if (path.size() < 2 || speed <= 0.0f) return flights;
  auto at = [&](float x) {
    const float f = std::clamp((x - originX) / step, 0.0f, static_cast<float>(path.size() - 1));
    const size_t i = std::min(static_cast<size_t>(f), path.size() - 2);
    const float a = path[i], b = path[i + 1];
    // A NaN sample is replaced by its neighbour, so a single hole does not spoil the height.
    return std::isnan(a) ? b : std::isnan(b) ? a : a + (b - a) * (f - static_cast<float>(i));
  };
  auto slope = [&](float x) { return (at(x + 0.15f) - at(x - 0.15f)) / 0.3f; };
  constexpr float DT = 0.01f;
  float x = x0, y = at(x0);
  float ground = speed;  // speed along the ground
  Vector2 v{speed, 0.0f};
  bool air = false;
  Flight flight;
  while (x < x1) {
    if (!air) {
      const float s = slope(x);
      const float norm = std::sqrt(1.0f + s * s);
      // Climbs slow the car below its top speed; the engine brings it back.
      ground = std::clamp(ground + (ENGINE_ACCELERATION - g * s / norm) * DT, MIN_SPEED, speed);
      v = {ground / norm, ground * s / norm};
      const float nx = x + v.x * DT;
      const float ballistic = y + v.y * DT - 0.5f * g * DT * DT;
      // The car takes off when free fall would leave it more than 2 mm above the ground ahead.
      if (ballistic > at(nx) + 0.002f) {
        air = true;
        flight = Flight{};
        flight.launchX = x;
        v.y -= g * DT;
        y = ballistic;
      } else {
        y = at(nx);
      }
      x = nx;
      continue;
    }
    v.y -= g * DT;
    x += v.x * DT;
    y += v.y * DT;
    flight.airTime += DT;
    if (y > at(x)) continue;
    air = false;
    ground = std::min(speed, v.Magnitude());
    flight.landX = x;
    flight.velocity = v;
    // Ground rising at 10 degrees met while falling at 20 gives 30; landing parallel to the ground
    // gives 0.
    flight.against = (std::atan(slope(x)) - std::atan2(v.y, v.x)) * Mathf::RAD2DEG;
    flights.push_back(flight);
    y = at(x);
  }
  return flights;
}
