#pragma once
#include <cstdint>

// What the last frame cost, for the debugging overlay. Written by the engine loop and the
// drawing code on the main thread.
struct FrameStats {
  static inline double frameMs = 0.0;        // wall time of the last whole frame, ms
  static inline double physicsMs = 0.0;      // fixed steps of the last frame, ms
  static inline double simulationMs = 0.0;   // input, game code and fixed steps: all before drawing, ms
  static inline double drawMs = 0.0;         // drawing, without presenting, ms
  static inline double presentMs = 0.0;      // handing the frame to the display (a vsync wait shows here), ms
  static inline int physicsSteps = 0;        // fixed steps of the last frame
  static inline int drawCalls = 0;           // draw calls of the last frame
  static inline int drawCallsCounting = 0;   // draw calls of the frame being drawn

  static void CountDraw() { ++drawCallsCounting; }
  // The drawing of a frame is done: its count becomes drawCalls.
  static void EndDraw() {
    drawCalls = drawCallsCounting;
    drawCallsCounting = 0;
  }
};
