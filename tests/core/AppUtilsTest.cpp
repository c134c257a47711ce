/*
 * Exercises the random, shuffle, clock, vector and logging helpers of AppUtils. Random tests seed
 * the shared generator first, so their statistical checks give the same result on each run. Clock
 * and log tests change global state, so they use fixtures that put it back in TearDown. Without
 * that, a fixed time or a captured log would leak into later tests in the same process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/Constant.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

namespace {

// Integer and float draws are interleaved, so both must restart with SeedRandom for the two
// sequences to match.
TEST(AppUtilsRandomTest, SameSeedGivesSameDraws) {
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(AppUtils::RandomInt(0, 1000)));
      out.push_back(AppUtils::RandomFloat(-5.0f, 5.0f));
    }
    return out;
  };
  AppUtils::SeedRandom(1234);
  const auto first = draw();
  AppUtils::SeedRandom(1234);
  EXPECT_EQ(draw(), first);
  AppUtils::SeedRandom(4321);
  EXPECT_NE(draw(), first);
}

TEST(AppUtilsRandomTest, RandomIntStaysInHalfOpenRangeAndReachesBothEnds) {
  AppUtils::SeedRandom(7);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int v = AppUtils::RandomInt(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  // Seven values share 5000 draws, about 714 each, so one absent from the set means a wrong range
  // rather than bad luck.
  EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST(AppUtilsRandomTest, RandomIntEdgeRanges) {
  AppUtils::SeedRandom(8);
  // An empty or reversed range returns its first argument instead of failing.
  EXPECT_EQ(AppUtils::RandomInt(5, 5), 5);
  EXPECT_EQ(AppUtils::RandomInt(5, 6), 5);
  EXPECT_EQ(AppUtils::RandomInt(9, 2), 9);
  for (int i = 0; i < 200; ++i) {
    // The width of this range does not fit in an int, so max - min computed in int would overflow.
    const int v = AppUtils::RandomInt(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(AppUtilsRandomTest, RandomFloatStaysInClosedRange) {
  AppUtils::SeedRandom(9);
  // Both start beyond the opposite end of the range, so the first draw replaces them.
  float lo = 10.0f;
  float hi = -10.0f;
  for (int i = 0; i < 5000; ++i) {
    const float v = AppUtils::RandomFloat(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Spread over the whole range, not stuck in a corner of it.
  EXPECT_LT(lo, -1.9f);
  EXPECT_GT(hi, 2.9f);
  EXPECT_EQ(AppUtils::RandomFloat(1.5f, 1.5f), 1.5f);
}

TEST(AppUtilsRandomTest, IsOccurrenceFollowsThePercentage) {
  AppUtils::SeedRandom(10);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) {
    EXPECT_FALSE(AppUtils::isOccurrence(0.0f));
    EXPECT_TRUE(AppUtils::isOccurrence(100.5f));
    if (AppUtils::isOccurrence(30.0f)) ++hits;
  }
  // With 10000 draws at 30 percent the standard deviation is about 0.0046, so 0.03 leaves more
  // than six of them.
  EXPECT_NEAR(hits / 10000.0, 0.30, 0.03);
}

TEST(AppUtilsRandomTest, RandomWithProbablyNeverPicksAZeroWeightAndFollowsTheWeights) {
  AppUtils::SeedRandom(11);
  const std::vector<float> weights = {1.0f, 0.0f, 3.0f, 6.0f};
  std::map<int, int> counts;
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) ++counts[AppUtils::RandomWithProbably(weights)];
  // count looks the key up without adding it, whereas counts[1] would insert a zero entry.
  EXPECT_EQ(counts.count(1), 0u);
  // The draw runs over [0, sum - 0.1], so the last weight loses that tenth.
  EXPECT_NEAR(counts[0] / static_cast<double>(draws), 1.0 / 9.9, 0.015);
  EXPECT_NEAR(counts[2] / static_cast<double>(draws), 3.0 / 9.9, 0.015);
  // The running sums are 1, 1, 4 and 10, so index 3 takes the draws from 4 to 9.9, a width of 5.9.
  EXPECT_NEAR(counts[3] / static_cast<double>(draws), 5.9 / 9.9, 0.015);
}

// No weights, or a sum of zero, gives index 0 instead of an error. With weights 0, 0 and 5, every
// draw must pass over the two empty entries and land on index 2.
TEST(AppUtilsRandomTest, RandomWithProbablyFallsBackToZero) {
  AppUtils::SeedRandom(12);
  EXPECT_EQ(AppUtils::RandomWithProbably({}), 0);
  EXPECT_EQ(AppUtils::RandomWithProbably({0.0f, 0.0f, 0.0f}), 0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(AppUtils::RandomWithProbably({0.0f, 0.0f, 5.0f}), 2);
}

TEST(AppUtilsShuffleTest, KeepsTheElements) {
  AppUtils::SeedRandom(13);
  std::vector<std::string> list = {"a", "b", "c", "d", "e", "f", "g", "h"};
  // ShuffleMe works in place, so the copy has to be taken first. The list starts out sorted, which
  // lets the sort below restore it for comparison.
  auto original = list;
  AppUtils::ShuffleMe(list);
  EXPECT_NE(list, original);  // 1 in 40320 chance for this seed to be the identity: it isn't
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, original);
}

TEST(AppUtilsShuffleTest, ShortListsStayAsTheyAre) {
  std::vector<int> empty;
  AppUtils::ShuffleMe(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one = {42};
  AppUtils::ShuffleMe(one);
  EXPECT_EQ(one, std::vector<int>{42});
}

TEST(AppUtilsShuffleTest, EveryOrderIsEquallyLikely) {
  // A k drawn from [0, i) instead of [0, i] would never leave an element in place.
  AppUtils::SeedRandom(14);
  // Three elements have 3! = 6 orders, so 12000 shuffles should give about 2000 of each, and the
  // tolerance allows 240 either way.
  std::map<std::vector<int>, int> counts;
  const int shuffles = 12000;
  for (int i = 0; i < shuffles; ++i) {
    std::vector<int> list = {0, 1, 2};
    AppUtils::ShuffleMe(list);
    ++counts[list];
  }
  // The loop below visits only orders that occurred, so an order that never came up would slip by
  // without this check.
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) EXPECT_NEAR(count / static_cast<double>(shuffles), 1.0 / 6.0, 0.02);
}

// TearDown runs even after a failed assertion, so a fixed clock can't outlive its test.
class AppUtilsTimeTest : public ::testing::Test {
 protected:
  void TearDown() override { WallClock::Reset(); }
};

// The date is packed as year, month, day and the time as hours * 100 + minutes: 09:37 gives 937
// and midnight 0. The row with -1 needs rounding down, since cutting toward zero would land in
// 1970.
TEST_F(AppUtilsTimeTest, ReadsTheUtcDateAndTimeOfTheWallClock) {
  struct Case {
    int64_t ms;
    int date;
    int time;
  };
  const std::vector<Case> cases = {
      {1706693832345, 20240131, 937},   // 2024-01-31 09:37:12.345
      {1704067199999, 20231231, 2359},  // last millisecond of 2023
      {1709164800000, 20240229, 0},     // leap day, midnight
      {0, 19700101, 0},
      {-1, 19691231, 2359},
  };
  for (const auto& c : cases) {
    WallClock::SetFixed(c.ms);
    EXPECT_EQ(AppUtils::CurrentTimeMiliseconds(), c.ms);
    EXPECT_EQ(AppUtils::CurrentDateInt(), c.date) << c.ms;
    EXPECT_EQ(AppUtils::CurrentTimeInt(), c.time) << c.ms;
  }
  WallClock::SetFixed(1706693832345);
  EXPECT_EQ(AppUtils::CurrentTimeSeconds(), 1706693832);
}

// Rotate changes the vector passed in and returns the same value, so callers must not expect their
// argument to stay as it was.
TEST(AppUtilsGeometryTest, RotateTurnsCounterClockwiseAndWritesBack) {
  Vector2 v(1.0f, 0.0f);
  const Vector2 r = AppUtils::Rotate(v, 90.0f);
  EXPECT_NEAR(v.x, 0.0f, 1e-6f);
  EXPECT_NEAR(v.y, 1.0f, 1e-6f);
  EXPECT_EQ(r, v);
  const Vector2 t = AppUtils::Rotate(Vector2(2.0f, 1.0f), -180.0f);
  EXPECT_NEAR(t.x, -2.0f, 1e-5f);
  EXPECT_NEAR(t.y, -1.0f, 1e-5f);
}

// atan2 gives negative angles below the x axis, so these must be moved up by 360: (0, -1) goes
// from -90 to 270. The zero vector counts as 0.
TEST(AppUtilsGeometryTest, AngleDegIsInZeroTo360) {
  struct Case {
    Vector2 v;
    float deg;
  };
  const std::vector<Case> cases = {
      {{1, 0}, 0.0f},    {{0, 1}, 90.0f},   {{-1, 0}, 180.0f}, {{0, -1}, 270.0f},
      {{1, -1}, 315.0f}, {{-1, 1}, 135.0f}, {{0, 0}, 0.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(AppUtils::AngleDeg(c.v), c.deg, 1e-4f) << c.v.x << "," << c.v.y;
  // Just below the x axis: 360 minus a hair, which a float cannot hold apart from 360.
  const float a = AppUtils::AngleDeg({1.0f, -1e-8f});
  // The angle is about -0.0000006 degrees, and floats near 360 are about 0.00003 apart, so adding
  // 360 gives exactly 360. The result must still stay below it.
  EXPECT_GE(a, 0.0f);
  EXPECT_LT(a, 360.0f);
}

TEST(AppUtilsGeometryTest, SetCopiesIntoTheTarget) {
  Vector2 v(1.0f, 2.0f);
  EXPECT_EQ(AppUtils::Set(v, Vector2(-3.0f, 4.0f)), Vector2(-3.0f, 4.0f));
  EXPECT_EQ(v, Vector2(-3.0f, 4.0f));
}

// Collects log lines in memory instead of writing them out. The sink captures this, so it must be
// replaced before the fixture is destroyed. Log is switched on in SetUp so that SHOW_LOG alone
// decides what arrives.
class AppUtilsLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wasEnabled = Log::IsEnabled();
    Log::SetEnabled(true);
    previous = Log::SetSink([this](LogLevel level, const std::string& line) { lines.push_back({level, line}); });
  }
  void TearDown() override {
    Log::SetSink(previous);
    Log::SetEnabled(wasEnabled);
    Constant::Reset();
  }
  bool wasEnabled = true;
  Log::Sink previous;
  std::vector<std::pair<LogLevel, std::string>> lines;
};

// The flag is read at each call, so it can be switched while running. Hidden lines are dropped,
// not held back: they don't appear once it is on again.
TEST_F(AppUtilsLogTest, WritesOnlyWhileShowLogIsOn) {
  Constant::SHOW_LOG = true;
  AppUtils::Log("GameReady");
  AppUtils::LogError("Time load map: 3");
  Constant::SHOW_LOG = false;
  AppUtils::Log("hidden");
  AppUtils::LogError("hidden too");
  Constant::SHOW_LOG = true;
  AppUtils::Log("back");
  const std::vector<std::pair<LogLevel, std::string>> expected = {
      {LogLevel::INFO, "GameReady"}, {LogLevel::ERROR, "Time load map: 3"}, {LogLevel::INFO, "back"}};
  EXPECT_EQ(lines, expected);
}

}  // namespace
