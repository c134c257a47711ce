#pragma once
#include <cstdint>

// Frame time as game code reads it. Written by the engine at the start of every frame and,
// during the fixed phase, for every fixed step.
struct Time {
  static constexpr float FIXED_DELTA_TIME = 0.02f;  // seconds of scaled time per physics step

  static inline float timeScale = 1.0f;          // 0 stops physics, scaled waits and scaled tweens
  static inline float deltaTime = 0.0f;          // scaled seconds of this frame (fixed step inside FixedUpdate)
  static inline float unscaledDeltaTime = 0.0f;  // seconds of this frame, ignoring timeScale
  static inline double time = 0.0;               // scaled seconds since start
  static inline double unscaledTime = 0.0;       // seconds since start, ignoring timeScale
  static inline double fixedTime = 0.0;          // scaled seconds of physics simulated so far
  static inline float fixedDeltaTime = FIXED_DELTA_TIME;
  static inline int64_t frameCount = 0;
  static inline bool inFixedStep = false;

  static void Reset() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = fixedTime = 0.0;
    fixedDeltaTime = FIXED_DELTA_TIME;
    frameCount = 0;
    inFixedStep = false;
  }
};
