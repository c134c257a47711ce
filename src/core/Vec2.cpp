#include "core/Vec2.h"

#include <cmath>

Vec2& Vec2::NormalizeValue() {
  // Multiplied in float, as the engine does, so 0.29 gives 29 and not 28.
  x = std::trunc(static_cast<float>(x * RECORD_SCALE));
  y = std::trunc(static_cast<float>(y * RECORD_SCALE));
  return *this;
}

Vec2& Vec2::RevertNormalizeValue() {
  x /= RECORD_SCALE;
  y /= RECORD_SCALE;
  return *this;
}
