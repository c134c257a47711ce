#pragma once
#include "platform/Json.h"
#include "platform/Math.h"

// A 3D float vector kept to one decimal, saved as JSON {"x", "y", "z"}.
class Vec3 {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vec3() = default;
  // Each component cut to one decimal toward zero: 1.37 -> 1.3, -1.37 -> -1.3.
  explicit Vec3(const Vector3& v);

  Vector3 GetVector3() const { return {x, y, z}; }

  bool operator==(const Vec3&) const = default;
};

JSON_FIELDS(Vec3, x, y, z)
