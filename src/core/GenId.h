#pragma once

// Process-wide id counter for map pickups. Safe from any thread.
class GenId {
 public:
  // The next id; the first is 1.
  static int Get();
  // Back to 0, so the next Get() gives 1.
  static void Reset();
};
