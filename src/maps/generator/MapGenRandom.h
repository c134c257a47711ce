#pragma once
#include <cstdint>
#include <vector>

// The map generator's random source: SplitMix64 with its own float and integer draws, spelled
// out here so one seed gives the same map text with any compiler and standard library (the
// std distributions differ between libraries).
class MapGenRandom {
 public:
  explicit MapGenRandom(uint64_t seed) : state(seed) {}

  uint64_t NextU64();
  // Uniform in [0, 1), 24 bits.
  float Next01();
  // Uniform in [lo, hi); lo when hi <= lo.
  float Range(float lo, float hi);
  // Uniform in lo .. hi, both included; lo when hi <= lo.
  int RangeInt(int lo, int hi);
  // True with the given probability in percent (0 never, 100 always).
  bool Chance(float percent);
  // An index drawn in proportion to the weights; weights of 0 or less are never drawn, -1 when
  // all are.
  int Pick(const std::vector<float>& weights);

  // A seed for an independent stream: the same (seed, tag) always gives the same result.
  static uint64_t Mix(uint64_t seed, uint64_t tag);

 private:
  uint64_t state;
};
