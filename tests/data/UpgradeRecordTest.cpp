/*
 * Checks the upgrade records for engine, suspension, tyre and fuel, which share level, maximum
 * level and price in UpgradeBase. A quantity is its start value plus the level times its step,
 * while the price grows with a square. The tests need no fixture, as the records are plain values
 * without shared state.
 */
#include <gtest/gtest.h>

#include "data/UpgradeEngine.h"
#include "data/UpgradeFuel.h"
#include "data/UpgradeSuspension.h"
#include "data/UpgradeTire.h"
#include "platform/Json.h"

namespace {

// From level 1 on the price is the base plus (level - 1) squared times the step: level 4 costs
// 4000 + 3 * 3 * 2000 = 22000.
TEST(UpgradeRecordTest, PriceIsFreeAtLevelZeroAndGrowsWithTheSquareOfTheLevel) {
  UpgradeBase curve;  // 4000 and 2000
  const int64_t expected[] = {0, 4000, 6000, 12000, 22000};
  for (int level = 0; level < 5; ++level) {
    curve.upgrade = level;
    EXPECT_EQ(curve.PriceCoin(), expected[level]) << "level " << level;
  }
  curve.upgrade = 49;
  EXPECT_EQ(curve.PriceCoin(), 4000 + 48LL * 48 * 2000);
}

// Distinct numbers are passed so that two swapped arguments would show.
TEST(UpgradeRecordTest, ConstructorsStoreTheirArgumentsInTheirOwnOrder) {
  const UpgradeEngine engine(1, 2, 3, 4, 5, 6);
  EXPECT_EQ((std::tuple{engine.motoPower, engine.dMotoPower, engine.maxSpeed, engine.dMaxSpeed, engine.priceCoin,
                        engine.dPriceCoin}),
            (std::tuple{1, 2, 3, 4, int64_t{5}, int64_t{6}}));
  const UpgradeSuspension suspension(1, 2, 3, 4, 5, 6, 7, 8);
  EXPECT_EQ((std::tuple{suspension.damping, suspension.dDamping, suspension.frequency, suspension.dFrequency,
                        suspension.centerOfMassY, suspension.dCenterOfMassY, suspension.priceCoin,
                        suspension.dPriceCoin}),
            (std::tuple{1, 2, 3, 4, 5, 6, int64_t{7}, int64_t{8}}));
  // The tyre takes its prices between friction and anchor.
  const UpgradeTire tire(1, 2, 3, 4, 5, 6);
  EXPECT_EQ((std::tuple{tire.friction, tire.dFriction, tire.priceCoin, tire.dPriceCoin, tire.tireAnchorY,
                        tire.dTireAnchorY}),
            (std::tuple{1, 2, int64_t{3}, int64_t{4}, 5, 6}));
  const UpgradeFuel fuel(1, 2, 3, 4);
  EXPECT_EQ((std::tuple{fuel.maxFuel, fuel.dMaxFuel, fuel.priceCoin, fuel.dPriceCoin}),
            (std::tuple{1, 2, int64_t{3}, int64_t{4}}));
  // No constructor takes a level or a maximum, so each record starts at level 0 of 50.
  for (const UpgradeBase* record : std::initializer_list<const UpgradeBase*>{&engine, &suspension, &tire, &fuel}) {
    EXPECT_EQ(record->maxUpgrade, 50);
    EXPECT_EQ(record->upgrade, 0);
  }
}

// The named getters use the record's own level: damping is 10 + 3 * 2 = 16. Value(5) ignores that
// level and gives the first quantity at level 5, 10 + 5 * 2 = 20.
TEST(UpgradeRecordTest, QuantitiesFollowTheRecordsLevelAndValueTakesAnyLevel) {
  UpgradeSuspension suspension(10, 2, 40, 1, 0, -4, 4000, 4000);
  suspension.upgrade = 3;
  EXPECT_EQ(suspension.Damping(), 16);
  EXPECT_EQ(suspension.Frequency(), 43);
  EXPECT_EQ(suspension.CenterOfMassY(), -12);
  EXPECT_EQ(suspension.Value(5), 20);

  UpgradeTire tire(50, 10, 4000, 4000, -84, 1);
  tire.upgrade = 2;
  EXPECT_EQ(tire.Friction(), 70);
  EXPECT_EQ(tire.TireAnchorY(), -82);
  EXPECT_EQ(tire.Value(0), 50);

  UpgradeEngine engine(2000, 100, 90, 2, 4000, 4000);
  engine.upgrade = 4;
  EXPECT_EQ(engine.MotoPower(), 2400);
  EXPECT_EQ(engine.MaxSpeed(), 98);
  // Called through the base to show that Value is dispatched to the engine: 2000 + 1 * 100. The
  // base alone has no quantity and gives 0.
  const UpgradeBase& asBase = engine;
  EXPECT_EQ(asBase.Value(1), 2100);
  EXPECT_EQ(UpgradeBase().Value(7), 0);

  UpgradeFuel fuel(100, 10, 4000, 4000);
  fuel.upgrade = 7;
  EXPECT_EQ(fuel.MaxFuel(), 170);

  UpgradeEngine copy = engine.Copy();
  copy.upgrade = 0;
  EXPECT_EQ(engine.upgrade, 4);  // a copy is its own record
  EXPECT_EQ(ToJsonText(copy.Copy()), ToJsonText(copy));
}

// The record's own fields are written first and the base fields after them. The maximum of 8
// differs from the default 50, so reading it back proves that it was stored.
TEST(UpgradeRecordTest, JsonFormKeepsTheBaseFields) {
  UpgradeFuel fuel(120, 14, 600, 150);
  fuel.maxUpgrade = 8;
  EXPECT_EQ(ToJsonText(fuel),
            R"({"maxFuel":120,"dMaxFuel":14,"upgrade":0,"maxUpgrade":8,"priceCoin":600,"dPriceCoin":150})");
  UpgradeFuel read;
  ASSERT_TRUE(FromJsonText(ToJsonText(fuel), read));
  EXPECT_EQ(read.maxUpgrade, 8);
  EXPECT_EQ(read.dPriceCoin, 150);
}

}  // namespace
