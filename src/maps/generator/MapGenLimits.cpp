/*
 * Takes the smallest wheel radius of the listed cars, or 0.4 m without cars.
 */
#include "maps/generator/MapGenLimits.h"

#include <algorithm>

float MapGenLimits::MinWheelRadius() const {
  float r = cars.empty() ? 0.4f : cars.front().wheelRadius;
  for (const CarShape& c : cars) r = std::min(r, c.wheelRadius);
  return r;
}
