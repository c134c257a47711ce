#pragma once
#include "core/BaseBehaviour.h"

class CanvasGroup;

// Draws the eye to a HUD element while it is shown: its alpha blinks (through a CanvasGroup on
// the object) and, with pulseScale above 1, it breathes in size. Runs on unscaled time so that
// it keeps blinking while the race is paused.
class HudBlink : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "HudBlink";

  float period = 0.8f;      // seconds per blink
  float minAlpha = 0.25f;   // alpha at the dim end
  float pulseScale = 1.0f;  // scale at the big end; 1 keeps the size

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void Update() override;

 private:
  CanvasGroup* group = nullptr;
  double startTime = 0.0;
};
