#include "core/Vec3.h"

#include <cmath>

namespace {
// Multiplied in float, as the engine does; trunc keeps huge values out of integer overflow.
float OneDecimal(float f) { return std::trunc(static_cast<float>(f * 10.0f)) / 10.0f; }
}  // namespace

Vec3::Vec3(const Vector3& v) : x(OneDecimal(v.x)), y(OneDecimal(v.y)), z(OneDecimal(v.z)) {}
