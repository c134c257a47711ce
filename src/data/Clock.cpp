#include "data/Clock.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Math.h"

void Clock::SetClock(float value) {
  if (maxValue <= 0.0f) return;
  float v = std::min(value, maxValue);
  targetAngle = -(minAngle + v * (maxAngle - minAngle) / maxValue);
}

void Clock::Update() {
  if (!clockWise) return;
  Transform& t = clockWise->transform();
  // The needle's angle read in (-360, 0], the range the targets live in.
  float current = Mathf::Repeat360(t.localRotation);
  if (current > 0.0f) current -= 360.0f;
  t.localRotation = Mathf::MoveTowards(current, targetAngle, MAX_STEP_DEG);
}
