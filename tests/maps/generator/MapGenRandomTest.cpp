#include "maps/generator/MapGenRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The maps are written from this stream: if it changes, every generated map changes with it.
TEST(MapGenRandomTest, IsSplitMix64) {
  MapGenRandom r(0);
  // SplitMix64's published first outputs for the seed 0.
  EXPECT_EQ(r.NextU64(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(r.NextU64(), 0x6E789E6AA1B965F4ull);
  EXPECT_EQ(r.NextU64(), 0x06C45D188009454Full);
}

TEST(MapGenRandomTest, DrawsStayInTheirRanges) {
  MapGenRandom r(7);
  for (int i = 0; i < 5000; ++i) {
    const float f = r.Range(-2.5f, 4.0f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LT(f, 4.0f);
    const int n = r.RangeInt(3, 6);
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 6);
  }
  EXPECT_EQ(r.Range(5.0f, 5.0f), 5.0f);  // an empty range gives its low end
  EXPECT_EQ(r.RangeInt(4, 2), 4);
}

TEST(MapGenRandomTest, ChanceAndPickFollowTheirOdds) {
  MapGenRandom r(11);
  int always = 0, never = 0, picks[3] = {0, 0, 0};
  constexpr int N = 20000;
  for (int i = 0; i < N; ++i) {
    always += r.Chance(100.0f);
    never += r.Chance(0.0f);
    ++picks[r.Pick({1.0f, 0.0f, 3.0f})];
  }
  EXPECT_EQ(always, N);
  EXPECT_EQ(never, 0);
  EXPECT_EQ(picks[1], 0);  // a zero weight is never drawn
  EXPECT_NEAR(static_cast<double>(picks[2]) / N, 0.75, 0.02);
  EXPECT_EQ(r.Pick({0.0f, -1.0f}), -1);
}

TEST(MapGenRandomTest, MixedSeedsAreStableAndDistinct) {
  EXPECT_EQ(MapGenRandom::Mix(42, 3), MapGenRandom::Mix(42, 3));
  EXPECT_NE(MapGenRandom::Mix(42, 3), MapGenRandom::Mix(42, 4));
  EXPECT_NE(MapGenRandom::Mix(42, 3), MapGenRandom::Mix(43, 3));
}

}  // namespace
