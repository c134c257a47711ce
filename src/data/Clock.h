#pragma once
#include "core/BaseBehaviour.h"

class GameObject;

// A needle gauge: SetClock gives the value, and the needle turns toward its angle by at most
// MAX_STEP_DEG degrees a frame, so it sweeps instead of jumping.
class Clock : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "Clock";
  static constexpr float MAX_STEP_DEG = 3.0f;  // degrees per frame

  GameObject* clockWise = nullptr;  // the needle; turns about its own pivot
  float minAngle = 0.0f;            // degrees clockwise from the needle's rest at value 0
  float maxAngle = 240.0f;          // degrees clockwise at maxValue
  float maxValue = 8000.0f;         // the value of a full sweep, in the gauge's own unit

  // Values above maxValue pin the needle at maxAngle.
  void SetClock(float value);
  // The z rotation the needle moves toward, degrees in [-maxAngle, -minAngle].
  float TargetAngle() const { return targetAngle; }

 protected:
  void Update() override;

 private:
  float targetAngle = 0.0f;
};
