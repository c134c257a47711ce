#pragma once
#include "maps/ShapeTangentMode.h"
#include "platform/Math.h"

// One control point of a terrain spline.
struct SplinePoint {
  Vector2 position;                                  // metres, relative to the terrain piece
  ShapeTangentMode mode = ShapeTangentMode::LINEAR;
  Vector2 leftTangent;                               // metres, relative to position, toward the previous point
  Vector2 rightTangent;                              // metres, relative to position, toward the next point

  bool operator==(const SplinePoint&) const = default;
};
