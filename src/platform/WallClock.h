#pragma once
#include <cstdint>
#include <functional>

// The one source of wall-clock time: milliseconds since 1970-01-01 00:00 UTC.
// Tests replace it to pin dates, timers and daily draws.
class WallClock {
 public:
  static int64_t NowMs();
  // Pins the clock at a fixed value until Reset(); Advance moves a pinned clock on.
  static void SetFixed(int64_t msSince1970);
  static void Advance(int64_t ms);
  // Any function of our own; an empty one restores the system clock.
  static void SetSource(std::function<int64_t()> source);
  static void Reset();
};
