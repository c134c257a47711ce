#pragma once
#include "platform/Json.h"
#include "platform/Math.h"

// A 2D float vector saved and sent as JSON {"x", "y"}; recorded runs carry their positions in it.
class Vec2 {
 public:
  // Recorded runs keep positions in hundredths of a metre as whole numbers.
  static constexpr float RECORD_SCALE = 100.0f;

  float x = 0.0f;
  float y = 0.0f;

  Vec2() = default;
  Vec2(float x_, float y_) : x(x_), y(y_) {}
  // Drops z.
  explicit Vec2(const Vector3& v) : x(v.x), y(v.y) {}

  // (x, y, 0).
  Vector3 GetVector3() const { return {x, y, 0.0f}; }
  // Metres to the recorded whole hundredths, cut toward zero (1.239 -> 123).
  Vec2& NormalizeValue();
  // Recorded hundredths back to metres (123 -> 1.23).
  Vec2& RevertNormalizeValue();

  bool operator==(const Vec2&) const = default;
};

JSON_FIELDS(Vec2, x, y)
