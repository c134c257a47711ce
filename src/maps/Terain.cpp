/*
 * Works out the generator's limits for one piece from the level-0 settings, and the spacing and
 * names of what it places. The level functions share one pattern: a base value moves linearly with
 * the level and is clamped by a bound from the settings. The functions change no settings, so they
 * can be called in any order.
 */
#include "maps/Terain.h"

#include <algorithm>

#include "maps/MapPath.h"
#include "maps/SplineShapeTerain.h"

int Terain::MapLength(int /*level*/) const { return mapLength; }

// With the default settings level 5 gives 2 - 0.2 * 5 = 1 m, and from level 10 on the floor of 0
// holds.
float Terain::MinHeight(int level) const { return std::max(minMinHeight, minHeight - dHeight * static_cast<float>(level)); }

float Terain::MaxHeight(int level) const { return std::min(maxMaxHeight, maxHeight + dHeight * static_cast<float>(level)); }

float Terain::ChangeHeight(int level) const {
  return std::min(maxChangeHeight, changeHeight + dChangeHeight * static_cast<float>(level));
}

float Terain::MinChangeHeight(int /*level*/) const { return minChangeHeight; }

float Terain::MinDistance(int level) const {
  return std::max(minMinDistance, minDistance - dDistance * static_cast<float>(level));
}

// Shrinks by the same step as MinDistance but stops at its own floor; the defaults start at that
// floor, so 5 m stays 5 m.
float Terain::MaxDistance(int level) const {
  return std::max(minMaxDistance, maxDistance - dDistance * static_cast<float>(level));
}

float Terain::MinAngle(int level) const { return std::max(minMinAngle, minAngle - dAngle * static_cast<float>(level)); }

float Terain::MaxAngle(int level) const { return std::min(maxMaxAngle, maxAngle + dAngle * static_cast<float>(level)); }

float Terain::MinChangeHeightPotholes(int level) const {
  return std::min(maxMinChangeHeightPotholes, minChangeHeightPotholes + dChangeHeightPotholes * static_cast<float>(level));
}

float Terain::MaxChangeHeightPotholes(int level) const {
  return std::min(maxMaxChangeHeightPotholes, maxChangeHeightPotholes + dChangeHeightPotholes * static_cast<float>(level));
}

float Terain::DistanceStar(int i) const {
  // Widened before multiplying, because i * (i + 1) leaves the 32-bit range for large i.
  const int64_t triangle = static_cast<int64_t>(i) * (static_cast<int64_t>(i) + 1) / 2;
  return distanceStar * static_cast<float>(i + 1) + dDistanceStar * static_cast<float>(triangle);
}

float Terain::DistanceFuel(int i) const { return DistanceFuel(i, distanceFuel, dDistanceFuel, maxDistanceFuel); }

float Terain::DistanceFuel(int i, float distance, float dDistance, float maxDistance) {
  float sum = 0.0f;
  // The cap applies to a single gap, not to the sum: with the defaults, i = 2 gives 80 + 90 + 100
  // = 270.
  for (int k = 0; k <= i; ++k) sum += std::min(maxDistance, distance + dDistance * static_cast<float>(k));
  return sum;
}

std::string Terain::TemplateFolder() const {
  if (isCupMode) return templateFolder;
  return templateFolder + "Map" + std::to_string(static_cast<int>(mapId)) + "\\";
}

std::string Terain::TemplateName(int level, int /*state*/) const { return templateName + std::to_string(level); }
