#pragma once
#include <string>

// The debugging overlay: frame time, frames per second, physics step time, draw calls and
// memory in the top-left corner over everything, toggled with F3 (off at start).
class DebugOverlay {
 public:
  static constexpr const char* OBJECT_NAME = "DebugOverlay";
  static constexpr int SORTING_ORDER = 2000;  // above the advert overlay

  // Creates the overlay once per engine (hidden).
  static void Init();
  static bool IsVisible();
  static void SetVisible(bool visible);
  // The overlay's text for the current figures.
  static std::string Describe(double frameMs, double fps, double physicsMs, int physicsSteps, int drawCalls,
                              double residentMb);
  // Resident memory of the process in MB (0 when the system does not say).
  static double ResidentMegabytes();
};
