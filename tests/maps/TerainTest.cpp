/*
 * Checks the formulas that turn a level number into terrain limits, the running distances of stars
 * and fuel cans, and the output folder and name. Most expectations come from default settings, so
 * changing a default in Terain or TerainCup can break them. Each limit moves with the level until
 * it meets a bound.
 */
#include "maps/Terain.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "maps/TerainCup.h"

namespace {

TEST(TerainTest, LevelFunctionsMoveFromTheDefaultsAndStopAtTheirBounds) {
  const Terain t;
  struct Case {
    const char* what;
    std::function<float(int)> f;
    int level;
    float expected;
  };
  // Rows pair a level on the slope with one at the bound. MinHeight falls from 2 to 1 in five
  // levels, or 0.2 per level, and MinDistance already starts on its floor of 1. MapLength is cast
  // to float only to fit the shared function type.
  const std::vector<Case> cases = {
      {"MinHeight", [&](int l) { return t.MinHeight(l); }, 0, 2.0f},
      {"MinHeight", [&](int l) { return t.MinHeight(l); }, 5, 1.0f},
      {"MinHeight", [&](int l) { return t.MinHeight(l); }, 20, 0.0f},  // 2 - 4 = -2, raised to the floor
      {"MaxHeight", [&](int l) { return t.MaxHeight(l); }, 10, 14.0f},
      {"MaxHeight", [&](int l) { return t.MaxHeight(l); }, 100, 20.0f},
      {"ChangeHeight", [&](int l) { return t.ChangeHeight(l); }, 10, 7.0f},
      {"ChangeHeight", [&](int l) { return t.ChangeHeight(l); }, 1000, 20.0f},
      {"MinChangeHeight", [&](int l) { return t.MinChangeHeight(l); }, 50, 0.0f},
      {"MinDistance", [&](int l) { return t.MinDistance(l); }, 0, 1.0f},
      {"MinDistance", [&](int l) { return t.MinDistance(l); }, 30, 1.0f},
      {"MaxDistance", [&](int l) { return t.MaxDistance(l); }, 30, 5.0f},  // its own floor
      {"MinAngle", [&](int l) { return t.MinAngle(l); }, 10, -70.0f},
      {"MinAngle", [&](int l) { return t.MinAngle(l); }, 40, -80.0f},
      {"MaxAngle", [&](int l) { return t.MaxAngle(l); }, 20, 65.0f},
      {"MaxAngle", [&](int l) { return t.MaxAngle(l); }, 40, 75.0f},  // not 85
      {"MinChangeHeightPotholes", [&](int l) { return t.MinChangeHeightPotholes(l); }, 40, 0.4f},
      {"MinChangeHeightPotholes", [&](int l) { return t.MinChangeHeightPotholes(l); }, 400, 1.0f},
      {"MaxChangeHeightPotholes", [&](int l) { return t.MaxChangeHeightPotholes(l); }, 400, 1.0f},
      {"MapLength", [&](int l) { return static_cast<float>(t.MapLength(l)); }, 30, 200.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.f(c.level), c.expected) << c.what << "(" << c.level << ")";
}

TEST(TerainTest, DistancesShrinkEachDownToItsOwnFloor) {
  Terain t;
  t.minDistance = 3.0f;
  t.maxDistance = 8.0f;
  t.minMaxDistance = 4.0f;
  // Ten levels take 1 off both distances. A hundred would take 10, giving -7 and -2, which are
  // raised to the floors 1 and 4.
  EXPECT_FLOAT_EQ(t.MinDistance(10), 2.0f);
  EXPECT_FLOAT_EQ(t.MaxDistance(10), 7.0f);
  EXPECT_FLOAT_EQ(t.MinDistance(100), 1.0f);
  EXPECT_FLOAT_EQ(t.MaxDistance(100), 4.0f);
}

TEST(TerainTest, StarsAndFuelCansAreSpacedByGrowingGaps) {
  const Terain t;
  // Results are distances from the start, not gaps. The star gaps are 180, 205, 230 and 255,
  // growing by 25; the fuel gaps below are 80, 90, 100 and 110.
  const std::vector<float> stars = {180, 385, 615, 870};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(t.DistanceStar(i), stars[static_cast<size_t>(i)]) << i;

  // Index -1 stands for the start, before the first can, so the gap to can 0 is 80 - 0.
  EXPECT_FLOAT_EQ(t.DistanceFuel(-1), 0.0f);
  const std::vector<float> fuel = {80, 170, 270, 380};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(t.DistanceFuel(i), fuel[static_cast<size_t>(i)]) << i;
  // Gaps grow by 10 up to 200 (gap 12 is exactly 200), then stay there.
  EXPECT_FLOAT_EQ(t.DistanceFuel(12) - t.DistanceFuel(11), 200.0f);
  // Gap 13 would be 80 + 13 * 10 = 210 and is held at 200, while gap 11 is still 80 + 110 = 190.
  EXPECT_FLOAT_EQ(t.DistanceFuel(13) - t.DistanceFuel(12), 200.0f);
  EXPECT_FLOAT_EQ(t.DistanceFuel(11) - t.DistanceFuel(10), 190.0f);

  TerainCup cup;
  cup.dDistanceFuel = 50.0f;
  cup.maxDistanceFuel = 150.0f;
  // Index 3 sums four gaps. With a step of 50 they would be 80, 130, 180 and 230, and the last two
  // are held at 150, giving 510.
  EXPECT_FLOAT_EQ(cup.DistanceFuel(3), 80.0f + 130.0f + 150.0f + 150.0f);
}

TEST(TerainTest, OutputFolderAndNames) {
  Terain t;
  t.templateFolder = "Levels/";
  t.mapId = MapId::VOLCANO;
  // The map's own subfolder is appended and ends in a single backslash, written escaped here. Cup
  // mode leaves that subfolder out and returns templateFolder unchanged.
  EXPECT_EQ(t.TemplateFolder(), "Levels/Map6\\");
  t.isCupMode = true;
  EXPECT_EQ(t.TemplateFolder(), "Levels/");
  // The name carries the first argument only; the 3 leaves no trace in it.
  EXPECT_EQ(t.TemplateName(12, 3), "MapPath12");
}

}  // namespace
