#pragma once

// A small drivable scene that shows the engine working end to end (physics, drawing, interface,
// input) until the real race takes over: a buggy on a hill, keyboard or on-screen pedals.
struct DemoRace {
  static inline bool autopilot = false;  // holds the gas (developer option --autopilot)
  static constexpr const char* SCENE = "DEMO";
};
