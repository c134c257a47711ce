/*
 * Advances one 64-bit state by a fixed step per draw and scrambles a copy of it into the result;
 * the other draws build on that. Adding, dropping or reordering draws changes everything drawn
 * later from the same seed.
 */
#include "maps/generator/MapGenRandom.h"

#include <cstddef>

uint64_t MapGenRandom::NextU64() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
float MapGenRandom::Next01() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

float MapGenRandom::Range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  return lo + (hi - lo) * Next01();
}

int MapGenRandom::RangeInt(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened to 64 bits because hi - lo can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  return static_cast<int>(lo + static_cast<int64_t>(NextU64() % span));
}

bool MapGenRandom::Chance(float percent) {
  if (percent <= 0.0f) return false;
  if (percent >= 100.0f) return true;
  return Next01() * 100.0f < percent;
}

int MapGenRandom::Pick(const std::vector<float>& weights) {
  float total = 0.0f;
  for (float w : weights)
    if (w > 0.0f) total += w;
  if (total <= 0.0f) return -1;
  // With weights {2, 0, 3} and r = 2.5, index 0 leaves 0.5, index 1 is skipped and index 2 is
  // drawn.
  float r = Next01() * total;
  int last = -1;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0.0f) continue;
    last = static_cast<int>(i);
    if (r < weights[i]) return last;
    r -= weights[i];
  }
  return last;  // rounding left r just above the last weight
}

uint64_t MapGenRandom::Mix(uint64_t seed, uint64_t tag) {
  MapGenRandom r(seed ^ (tag * 0xD1B54A32D192ED03ull));
  r.NextU64();
  return r.NextU64();
}
