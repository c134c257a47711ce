/*
 * Holds two curves without state of their own: one eases a value to its target using a velocity
 * the caller keeps, the other weakens a pull past an end.
 */
#include "platform/ui/ScrollMath.h"

#include <algorithm>
#include <cmath>

float ScrollMath::SmoothDamp(float current, float target, float* velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (*velocity + omega * change) * dt;
  *velocity = (*velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    *velocity = 0.0f;
  }
  return output;
}

float ScrollMath::RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return overStretch;
  // A pull of 100 on a view of 400 gives about 48; the result approaches viewSize but stays below
  // it.
  float k = 1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f);
  return k * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}
