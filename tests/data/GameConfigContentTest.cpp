/*
 * Loads the built-in configuration and holds its numbers to ranges, orderings and cross
 * references. The fixture first gets the small test catalogue from its base, then GameConfig::Init
 * replaces it, and the tests read the result through Config() without changing it. Several checks
 * compare an entry with the one before it, so reordering cars or maps can fail a test even when
 * their values are unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "DataTestSupport.h"
#include "core/Constant.h"
#include "data/GameConfig.h"

using data_test::DataFixture;

// The shipped configuration, checked against the rules the economy and physics notes rely on
// (resources/GameConfig.md).
namespace {

class GameConfigContentTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // With the flag off, Init takes the built-in configuration and does not ask the package
    // reader. It must be set before Init, which reads it.
    Constant::USE_ASSET_BUNDLE = false;
    GameConfig::Init();
  }
  const GameConfig& Config() const { return *GameConfig::CONFIG; }
};

// Surface speed in m/s that a motor target asks for (the loader scales it by 0.3 / radius).
double MotorSurfaceSpeed(int motoPower) { return motoPower * 0.3 * M_PI / 180.0; }

TEST_F(GameConfigContentTest, LoadsWithoutAConfigurationError) {
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();
}

TEST_F(GameConfigContentTest, TenCarsFromFreeToExpensiveEachWithThreeSkinsForSale) {
  ASSERT_EQ(Config().listCarConfig.size(), 10u);
  EXPECT_EQ(Config().GetNumCar(), 10);
  // Starting at -1 lets the first car cost 0 while prices still have to rise strictly from car to
  // car.
  int64_t previousPrice = -1;
  for (size_t i = 0; i < Config().listCarConfig.size(); ++i) {
    const CarConfig& car = Config().listCarConfig[i];
    SCOPED_TRACE(car.name);
    EXPECT_EQ(car.id, static_cast<int>(i));
    EXPECT_FALSE(car.name.empty());
    EXPECT_FALSE(car.des.empty());
    EXPECT_GT(car.priceCoin, previousPrice);
    previousPrice = car.priceCoin;
    ASSERT_EQ(car.skins.size(), 4u);
    EXPECT_EQ(car.skins[0].id, 0);
    EXPECT_EQ(car.skins[0].priceGem, 0);
    // Skin 0 costs 0 gems, so a strict rise from there also proves that skins 1 to 3 cost
    // something.
    for (int s = 1; s < 4; ++s) {
      EXPECT_EQ(car.skins[s].id, s);
      EXPECT_GT(car.skins[s].priceGem, car.skins[s - 1].priceGem);
    }
    EXPECT_FALSE(car.listFavoriteMap.empty());
  }
  EXPECT_TRUE(Config().GetCarConfig(0)->IsFree());
}

TEST_F(GameConfigContentTest, PhysicsValuesStayOnOneScale) {
  for (const CarConfig& car : Config().listCarConfig) {
    SCOPED_TRACE(car.name);
    // Kilograms of a light scale: body 2-8 kg, each wheel under a third of the body.
    EXPECT_GE(car.bodyMass, 2.0f);
    EXPECT_LE(car.bodyMass, 8.0f);
    EXPECT_LT(car.tireMass * 3.0f, car.bodyMass);
    EXPECT_GT(car.bodyGravity, 0.5f);
    EXPECT_LE(car.bodyGravity, 2.0f);
    EXPECT_GT(car.tireGravity, 0.0f);
    EXPECT_LE(car.tireGravity, car.bodyGravity);
    // Tilt torque in proportion to the body: 3 (sluggish) to 6 (twitchy) N m per kg.
    EXPECT_GE(car.rotateForceUp / car.bodyMass, 3.0f);
    EXPECT_LE(car.rotateForceUp / car.bodyMass, 6.0f);
    EXPECT_GE(car.rotateForceDown / car.bodyMass, 3.0f);
    EXPECT_LE(car.rotateForceDown / car.bodyMass, 6.0f);
    // The motor asks for a little more than the speed cap at every engine level, so the cap
    // (and hills) set the speed, not a motor that cannot reach it.
    const UpgradeEngine& engine = car.upgradeEngine;
    // Cap and motor speed both grow linearly with the level, so holding the limits at the lowest
    // and highest level holds them at the levels between.
    for (int level : {0, engine.maxUpgrade - 1}) {
      // Speeds are stored in tenths of m/s. With maxSpeed 150, dMaxSpeed 10 and level 5 the cap is
      // (150 + 50) / 10 = 20 m/s, and the motor must then lie between 20 and 25.
      const double cap = (engine.maxSpeed + level * engine.dMaxSpeed) / 10.0;
      // The helper reads the target as degrees per second at a radius of 0.3: 1000 gives 1000 *
      // 0.3 * pi / 180, about 5.24 m/s.
      const double motor = MotorSurfaceSpeed(engine.motoPower + level * engine.dMotoPower);
      EXPECT_GT(motor, cap) << "level " << level;
      EXPECT_LT(motor, cap * 1.25) << "level " << level;
    }
    // Damping ratio 0.1 - 0.9 and 2 - 8 Hz over the whole curve.
    const UpgradeSuspension& suspension = car.upgradeSuspension;
    const int topSuspension = suspension.maxUpgrade - 1;
    // Damping is stored in thousandths and frequency in tenths of a hertz. The lower limit is read
    // at level 0 and the upper one at the top level, which spans the curve as long as the steps
    // are not negative.
    EXPECT_GE(suspension.damping / 1000.0, 0.1);
    EXPECT_LE((suspension.damping + topSuspension * suspension.dDamping) / 1000.0, 0.9);
    EXPECT_GE(suspension.frequency / 10.0, 2.0);
    EXPECT_LE((suspension.frequency + topSuspension * suspension.dFrequency) / 10.0, 8.0);
  }
}

TEST_F(GameConfigContentTest, UpgradesAreFeltAndEveryCarHasItsOwnCurve) {
  // Holds the four numbers that define an engine curve. A set drops equal tuples, so its size
  // matches the number of cars only if no two cars share a curve.
  std::set<std::tuple<int, int, int, int>> engines;
  for (const CarConfig& car : Config().listCarConfig) {
    SCOPED_TRACE(car.name);
    engines.insert({car.upgradeEngine.motoPower, car.upgradeEngine.dMotoPower, car.upgradeEngine.maxSpeed,
                    car.upgradeEngine.dMaxSpeed});
    for (auto type : {CarUpgradeType::ENGINE, CarUpgradeType::SUSPENSION, CarUpgradeType::TIRE, CarUpgradeType::FUEL}) {
      const int top = car.GetMaxUpgrade(type);
      ASSERT_GE(top, 5);
      ASSERT_LT(top, 50);
      auto first = car.GetUpgrade(type, 0);
      auto last = car.GetUpgrade(type, top);
      // Stops the test before a missing upgrade is dereferenced below.
      ASSERT_TRUE(first && last);
      EXPECT_GT(last->Value(top), first->Value(0)) << CarUpgradeTypeName(type);
      EXPECT_EQ(first->PriceCoin(), 0);
      // Starts at 2 because each price is compared with the level below, and level 0 is checked on
      // its own to cost nothing.
      for (int level = 2; level <= top; ++level) {
        EXPECT_GT(car.GetPriceCoin(type, level), car.GetPriceCoin(type, level - 1));
      }
    }
    // The engine's top level is at least 40 % faster than level 0.
    const UpgradeEngine& engine = car.upgradeEngine;
    // With maxSpeed 100 and maxUpgrade 6, a step of 10 gives 100 + 5 * 10 = 150, above the 140
    // required.
    EXPECT_GE(engine.maxSpeed + (engine.maxUpgrade - 1) * engine.dMaxSpeed, engine.maxSpeed * 1.4);
  }
  EXPECT_EQ(engines.size(), Config().listCarConfig.size());
}

TEST_F(GameConfigContentTest, DriversBoxesRewardsAndShop) {
  ASSERT_EQ(Config().listCharacterConfig.size(), 5u);
  EXPECT_EQ(Config().GetCharacterConfig(0)->priceGem, 0);
  for (int id = 1; id < 5; ++id) EXPECT_GT(Config().GetCharacterConfig(id)->priceGem, 0);

  for (int type : {1, 2, 6, 7}) EXPECT_NE(Config().GetBoxConfig(type), nullptr) << type;
  ASSERT_EQ(Config().listDailyRewardConfig.size(), 7u);
  for (int day = 1; day <= 7; ++day) {
    ASSERT_NE(Config().GetDailyRewardItemConfig(day), nullptr);
    if (day > 1) {
      EXPECT_GT(Config().GetDailyRewardItemConfig(day)->coin, Config().GetDailyRewardItemConfig(day - 1)->coin);
    }
  }
  EXPECT_GT(Config().piggyConfig.gemEachWinCup, 0);
  // A gemEachWinCup of 5 needs a maxGem of at least 50.
  EXPECT_GE(Config().piggyConfig.maxGem, 10 * Config().piggyConfig.gemEachWinCup);

  std::set<ProductType> products;
  for (const ShopItemInfo& item : Config().listShopItem) {
    EXPECT_GT(item.priceGem, 0) << item.productId;
    EXPECT_GT(item.value, 0) << item.productId;
    // The lookup returns the first entry with an id, so a later entry with the same id gets
    // another address back and fails here.
    EXPECT_EQ(Config().GetShopItem(item.productId), &item) << "duplicate id " << item.productId;
    products.insert(item.type);
  }
  // The set keeps one of each type, so this asks for four different product types in the shop,
  // however many items there are.
  EXPECT_EQ(products.size(), 4u);
}

TEST_F(GameConfigContentTest, MissionPoolCoversEveryKindAndPointsAtRealMapsAndCars) {
  const auto& missions = Config().missionConfig.listMission;
  ASSERT_GE(missions.size(), 15u);
  std::set<int> types;
  int withMap = 0, withCar = 0;
  for (const MissionItemConfig& mission : missions) {
    types.insert(mission.type);
    EXPECT_FALSE(mission.listValue.empty());
    for (float value : mission.listValue) EXPECT_GT(value, 0.0f);
    // A negative map or car id means the mission asks for none, so only ids from 0 up are looked
    // up.
    if (mission.requriedMapId >= 0) {
      ++withMap;
      EXPECT_NE(Config().levelAdventureConfig.GetLevelAdventureConfig(mission.requriedMapId), nullptr);
    }
    if (mission.requriedCarId >= 0) {
      ++withCar;
      EXPECT_NE(Config().GetCarConfig(mission.requriedCarId), nullptr);
    }
    // Only distance missions hear the map and car of a race.
    if (mission.requriedMapId >= 0 || mission.requriedCarId >= 0) {
      EXPECT_EQ(mission.type, 0);
    }
    EXPECT_GT(mission.reward.coin, 0);
  }
  // Comparing whole sets demands that each of the four types occurs and also rejects a type
  // outside them.
  EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3}));
  EXPECT_GE(withMap, 3);
  EXPECT_GE(withCar, 2);
}

TEST_F(GameConfigContentTest, AdventureMapsSpreadOverTheLadderWithTheirOwnGravity) {
  const auto& maps = Config().levelAdventureConfig.listLevelAdventureItemConfig;
  int playable = 0;
  int previousUnlock = -1;
  std::set<std::string> chestIds;
  float normalGravity = 0.0f, moonGravity = 0.0f;
  for (const LevelAdventureItemConfig& map : maps) {
    SCOPED_TRACE(map.name);
    EXPECT_EQ(Config().levelAdventureConfig.GetLevelAdventureConfig(map.level), &map);
    EXPECT_GE(map.levelCupToUnlock, previousUnlock);
    // Equal thresholds are allowed, falling ones are not. After the loop this therefore holds the
    // highest threshold of the ladder.
    previousUnlock = map.levelCupToUnlock;
    EXPECT_LT(map.gravityY, 0.0f);
    if (map.mapId == MapId::COUNTRY_SIDE) normalGravity = map.gravityY;
    if (map.mapId == MapId::MOON) moonGravity = map.gravityY;
    // Announced maps must still fit the order and have a valid gravity, but their length, price
    // and chests are not checked or counted.
    if (map.isCommingSoon) continue;
    ++playable;
    EXPECT_GE(map.mapDistance, 1000);
    // One path is reckoned as 150 units of distance: a map of 1000 needs at least 7 paths, since 6
    // cover only 900.
    EXPECT_GE(map.numPath * 150, map.mapDistance);
    // A map is free in gems exactly when it needs no cup level; one without the other fails.
    EXPECT_EQ(map.gemUnlock == 0, map.levelCupToUnlock == 0);
    EXPECT_FALSE(map.listReward.empty());
    for (const auto& chest : map.listReward) {
      // The set lives outside the map loop, so a chest id must be unique over the playable maps,
      // not just within its own map.
      EXPECT_TRUE(chestIds.insert(chest.id).second) << chest.id;
      EXPECT_GT(chest.posX, 0.0f);
      EXPECT_LT(chest.posX, static_cast<float>(map.mapDistance));
      EXPECT_FALSE(chest.chestRewardConfig.listReward.empty());
      for (const auto& item : chest.chestRewardConfig.listReward) {
        EXPECT_NE(item.type, ChestRewardItemType::GEM);  // chests do not pay gems
        EXPECT_GT(item.value, 0);
      }
    }
  }
  EXPECT_GE(playable, 8);
  EXPECT_EQ(maps.front().levelCupToUnlock, 0);
  EXPECT_GE(previousUnlock, 60);
  // Gravity is negative, so the weaker pull is the larger number: -3 is greater than -10.
  EXPECT_LT(normalGravity, moonGravity);  // the moon pulls less
  EXPECT_GT(moonGravity, -6.0f);
}

TEST_F(GameConfigContentTest, DailyCupOpensMidLadder) {
  // Both bounds are strict, so whole levels from 2 to 79 pass.
  EXPECT_GT(Config().dailyCupConfig.levelCupRequired, 1);
  EXPECT_LT(Config().dailyCupConfig.levelCupRequired, 80);
  EXPECT_GE(Config().dailyCupConfig.numFreePlay, 1);
  EXPECT_GT(Config().dailyCupConfig.gemPlayPrice, 0);
}

}  // namespace
