#pragma once
#include <cmath>
#include <cstdint>

// Frame time as game code reads it. Written by the engine at the start of every frame and,
// during the fixed phase, for every fixed step.
struct Time {
  static constexpr float FIXED_DELTA_TIME = 0.02f;  // seconds of scaled time per physics step

  static inline float timeScale = 1.0f;          // 0 stops physics, scaled waits and scaled tweens
  static inline float deltaTime = 0.0f;          // scaled seconds of this frame (fixed step inside FixedUpdate)
  static inline float unscaledDeltaTime = 0.0f;  // seconds of this frame, ignoring timeScale
  // Seconds since the last frame with no cap: a long frame (the first, a loading one) counts in
  // full. For what shows real time passing, such as a loading bar; the game itself runs capped.
  static inline float wallDeltaTime = 0.0f;
  static inline double time = 0.0;               // scaled seconds since start
  static inline double unscaledTime = 0.0;       // seconds since start, ignoring timeScale
  static inline double fixedTime = 0.0;          // scaled seconds of physics simulated so far
  static inline float fixedDeltaTime = FIXED_DELTA_TIME;
  static inline int64_t frameCount = 0;
  static inline bool inFixedStep = false;

  // Rules tuned as "so much per frame" at 60 frames a second, made the same per second at any
  // frame rate. Exactly the tuned value for a frame of 1/60 s, so a 60 Hz race is unchanged.
  static constexpr float TUNED_FRAMES_PER_SECOND = 60.0f;
  // A linear amount per 60 Hz frame, for a frame of dt seconds.
  static float PerTunedFrame(float amountPerFrame, float dt) {
    const float frames = dt * TUNED_FRAMES_PER_SECOND;
    return frames == 1.0f ? amountPerFrame : amountPerFrame * frames;
  }
  // A smoothing factor (the share of the gap closed per 60 Hz frame, 0..1), compounded for a
  // frame of dt seconds.
  static float SmoothingPerTunedFrame(float sharePerFrame, float dt) {
    const float frames = dt * TUNED_FRAMES_PER_SECOND;
    if (frames == 1.0f) return sharePerFrame;
    if (sharePerFrame >= 1.0f) return 1.0f;
    return 1.0f - std::pow(1.0f - sharePerFrame, frames);
  }

  static void Reset() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = wallDeltaTime = 0.0f;
    time = unscaledTime = fixedTime = 0.0;
    fixedDeltaTime = FIXED_DELTA_TIME;
    frameCount = 0;
    inFixedStep = false;
  }
};
