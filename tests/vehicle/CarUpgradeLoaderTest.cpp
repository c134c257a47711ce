/*
 * Feeds small hand-built cars and made-up numbers through CarUpgradeLoader::Load and checks where
 * each result lands. The levels selected in GameData pick a point on the car's upgrade curves in
 * GameConfig; Load then writes the outcome to the target's own fields, the wheel joints, the
 * bodies and the tire material. Config, save data and mode are globals, so SetUp fills them before
 * a car is loaded and TearDown puts fresh or empty ones back.
 */
#include "vehicle/CarUpgradeLoader.h"

#include <gtest/gtest.h>

#include <memory>

#include "../platform/physics/PhysicsTestSupport.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "modes/LevelAdventureData.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace {

// A car as a template builds it: a body with a centre-of-mass marker, a back and a front wheel
// on wheel joints, the loader on the root.
struct TestCar {
  GameObject* root = nullptr;
  CarUpgradeLoader* loader = nullptr;
  WheelJoint2D* joints[2] = {nullptr, nullptr};
  // Both wheels share this one material, so a single friction write reaches both. The starting
  // value of 0.4 tells the tests whether the loader has touched it.
  std::shared_ptr<PhysicsMaterial2D> tireMaterial = PhysicsMaterial2D::Create(0.4f);
  // Goes into Load with the car id, body, marker and wheels, and comes back with motor power, top
  // speed, fuel and rotation forces filled in.
  CarUpgradeTarget target;
};

class CarUpgradeLoaderTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Constant::Reset();
    Common::Reset();
    auto config = std::make_shared<GameConfig>();
    config->listCarConfig.clear();
    config->listBoxConfig.clear();
    config->listCharacterConfig.clear();
    config->listDailyRewardConfig.clear();
    config->levelAdventureConfig.listLevelAdventureItemConfig.clear();
    // The two cars differ only in id and body mass, 3 against 5, which is how the fallback test
    // can tell that car 0's entry was used.
    for (int id : {0, 4}) {
      CarConfig car;
      car.id = id;
      car.bodyMass = id == 0 ? 3.0f : 5.0f;
      car.bodyGravity = 1.4f;
      car.tireMass = 0.8f;
      car.tireGravity = 0.6f;
      car.rotateForceUp = 14.0f;
      car.rotateForceDown = 16.0f;
      car.listFavoriteMap = {MapId::DESERT};
      // The leading arguments work as pairs of start value and gain per level. At level 2 the
      // engine gives 2000 + 2 * 100 = 2200 for the motor and 95 + 2 * 5 = 105 for the speed,
      // before the loader scales them.
      car.upgradeEngine = UpgradeEngine(2000, 100, 95, 5, 1000, 250);
      car.upgradeSuspension = UpgradeSuspension(150, 20, 40, 2, -10, -3, 800, 180);
      car.upgradeTire = UpgradeTire(80, 10, 800, 200, -80, 2);
      car.upgradeFuel = UpgradeFuel(100, 12, 600, 150);
      // Twelve levels counted from 0, so the highest one that can be raced is 11.
      car.upgradeEngine.maxUpgrade = 12;
      config->listCarConfig.push_back(car);
    }
    GameConfig::Use(config);
    GameData::DATA = std::make_shared<GameData>();
    LevelAdventureData::DATA = std::make_shared<LevelAdventureData>();
  }
  void TearDown() override {
    GameData::DATA.reset();
    LevelAdventureData::DATA.reset();
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    Constant::Reset();
    Common::Reset();
    PhysicsTest::TearDown();
  }

  TestCar Build(int carId, float backRadius = 0.4f) {
    TestCar car;
    car.root = Object("Car", {0, 2});
    car.loader = car.root->AddComponent<CarUpgradeLoader>();
    GameObject* body = Object("Body", {0, 0}, 0.0f, car.root);
    auto* bodyRb = body->AddComponent<Rigidbody2D>();
    body->AddComponent<BoxCollider2D>()->SetSize({2.0f, 0.5f});
    GameObject* marker = Object("CenterOfMass", {0.1f, -0.2f}, 0.0f, body);
    car.target.carId = carId;
    car.target.body = bodyRb;
    car.target.centerOfMass = &marker->transform();
    for (int i = 0; i < 2; ++i) {
      const float radius = i == 0 ? backRadius : 0.4f;
      GameObject* wheel = Object(i == 0 ? "BackWheel" : "FrontWheel", {i == 0 ? -0.8f : 0.8f, -0.45f}, 0.0f, car.root);
      auto* wheelRb = wheel->AddComponent<Rigidbody2D>();
      auto* circle = wheel->AddComponent<CircleCollider2D>();
      circle->SetRadius(radius);
      circle->SetSharedMaterial(car.tireMaterial);
      auto* joint = body->AddComponent<WheelJoint2D>();
      joint->SetConnectedBody(wheelRb);
      // The anchor's height differs from the wheel's -0.45 on purpose of the checks: Load works
      // out a new y from the wheel's position, and keeping -0.4 would show.
      joint->SetAnchor({i == 0 ? -0.8f : 0.8f, -0.4f});
      joint->SetSuspension({0.7f, 2.0f, 90.0f});
      car.joints[i] = joint;
      // The empty last field is the friction setter. While it is empty, the loader writes friction
      // to the collider's shared material.
      car.target.wheels.push_back({wheelRb, circle, i == 0, {}});
    }
    return car;
  }

  ItemCarData& Own(int carId, int engineLevel, int suspension, int tire, int fuel) {
    GameData::DATA->carData.dicCarData[carId] = ItemCarData(carId);
    ItemCarData& item = GameData::DATA->carData.dicCarData[carId];
    item.engine = item.suspension = item.tire = item.fuel = 9;  // bought more than is raced
    item.engineSelected = engineLevel;
    item.suspensionSelected = suspension;
    item.tireSelected = tire;
    item.fuelSelected = fuel;
    return item;
  }
};

TEST_F(CarUpgradeLoaderTest, WritesTheSelectedLevelsIntoTheCarAndItsPhysics) {
  // Four different levels, so a mix-up between engine, suspension, tire and fuel would give a
  // wrong number somewhere below.
  Own(4, 2, 3, 4, 5);
  TestCar car = Build(4);
  car.loader->Load(car.target);

  EXPECT_FLOAT_EQ(car.target.rotateForceUp, 14.0f);
  EXPECT_FLOAT_EQ(car.target.rotateForceDown, 16.0f);
  // 2200 * 0.3 / 0.4 = 1650: the motor target is scaled by 0.3 over the back wheel's radius.
  EXPECT_FLOAT_EQ(car.target.motorPower, (2000 + 2 * 100) * 0.3f / 0.4f);
  EXPECT_FLOAT_EQ(car.target.maxSpeed, (95 + 2 * 5) / 10.0f);
  EXPECT_FLOAT_EQ(car.target.maxFuel, 100 + 5 * 12);
  for (WheelJoint2D* joint : car.joints) {
    EXPECT_FLOAT_EQ(joint->suspension().dampingRatio, (150 + 3 * 20) / 1000.0f);
    EXPECT_FLOAT_EQ(joint->suspension().frequency, (40 + 3 * 2) / 10.0f);
    EXPECT_FLOAT_EQ(joint->suspension().angle, 90.0f);  // kept from the first joint
    // Anchor x kept; y = tyre offset + the wheel's height above the body (-0.45).
    EXPECT_NEAR(joint->anchor().y, (-80 + 4 * 2) / 1000.0f - 0.45f, 1e-5f);
  }
  EXPECT_FLOAT_EQ(car.joints[0]->anchor().x, -0.8f);
  EXPECT_FLOAT_EQ(car.tireMaterial->friction(), (80 + 4 * 10) / 100.0f);

  Steps(1);  // the physics sees it all
  Rigidbody2D* body = car.target.body;
  EXPECT_FLOAT_EQ(body->mass(), 5.0f);
  EXPECT_FLOAT_EQ(body->gravityScale(), 1.4f);
  EXPECT_NEAR(body->centerOfMass().x, 0.1f, 1e-5f);
  // The marker's own height plus the suspension's offset in hundredths: -0.2 + (-19 / 100) =
  // -0.39.
  EXPECT_NEAR(body->centerOfMass().y, -0.2f + (-10 - 3 * 3) / 100.0f, 1e-5f);
  for (const auto& wheel : car.target.wheels) {
    EXPECT_FLOAT_EQ(wheel.body->mass(), 0.8f);
    EXPECT_FLOAT_EQ(wheel.body->gravityScale(), 0.6f);
    EXPECT_FLOAT_EQ(wheel.collider->friction(), 1.2f);
  }
  EXPECT_TRUE(car.joints[0]->IsJointCreated());
}

TEST_F(CarUpgradeLoaderTest, HalfTheBackWheelRadiusDoublesTheMotorTarget) {
  Own(4, 0, 0, 0, 0);
  TestCar small = Build(4, 0.5f);
  TestCar big = Build(4, 1.0f);
  small.loader->Load(small.target);
  big.loader->Load(big.target);
  EXPECT_FLOAT_EQ(small.target.motorPower, 2 * big.target.motorPower);
  EXPECT_FLOAT_EQ(big.target.motorPower, 2000 * 0.3f);

  TestCar noBackWheel = Build(4);
  // With no wheel marked as a back tire there is no radius to divide by, so the motor value stays
  // at its unscaled 2000.
  noBackWheel.target.wheels[0].isBackTire = false;
  noBackWheel.loader->Load(noBackWheel.target);
  EXPECT_FLOAT_EQ(noBackWheel.target.motorPower, 2000.0f);
}

TEST_F(CarUpgradeLoaderTest, LevelZeroEverywhereInTheDailyCupAndForACarNotOwned) {
  struct Case {
    const char* name;
    bool owned;
    GameMode mode;
  } cases[] = {{"daily cup, fully upgraded", true, GameMode::DAILY_CUP}, {"not owned, cup", false, GameMode::CUP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameData::DATA = std::make_shared<GameData>();
    // Level 11 would give a top speed of (95 + 55) / 10 = 15, so the 9.5 expected below proves
    // that the mode overrides the save. The second case starts from an empty save and has no entry
    // for car 4.
    if (c.owned) Own(4, 11, 9, 9, 9);
    Common::mode = c.mode;
    TestCar car = Build(4);
    car.loader->Load(car.target);
    EXPECT_FLOAT_EQ(car.target.motorPower, 2000 * 0.3f / 0.4f);
    EXPECT_FLOAT_EQ(car.target.maxSpeed, 9.5f);
    EXPECT_FLOAT_EQ(car.target.maxFuel, 100.0f);
    EXPECT_FLOAT_EQ(car.joints[1]->suspension().dampingRatio, 0.15f);
    EXPECT_FLOAT_EQ(car.joints[1]->suspension().frequency, 4.0f);
    EXPECT_FLOAT_EQ(car.tireMaterial->friction(), 0.8f);
    EXPECT_NEAR(car.joints[1]->anchor().y, -0.08f - 0.45f, 1e-5f);
  }
}

TEST_F(CarUpgradeLoaderTest, FallsBackToCarZeroAndHonoursTheSwitches) {
  TestCar unknown = Build(7);
  unknown.loader->Load(unknown.target);
  Steps(1);
  EXPECT_FLOAT_EQ(unknown.target.body->mass(), 3.0f);  // car 0's body

  // Favourite style (the selected adventure map's number read as a style): +1 friction.
  LevelAdventureData::DATA->selectedLevel = static_cast<int>(MapId::DESERT);
  // This switch takes 1.5 off the top speed, from 9.5 to 8. The friction of 1.8 is the level 0
  // value of 0.8 plus 1 for the favourite style.
  Constant::USE_USER_TEST = true;
  TestCar favourite = Build(4);
  favourite.loader->Load(favourite.target);
  EXPECT_FLOAT_EQ(favourite.tireMaterial->friction(), 1.8f);
  EXPECT_FLOAT_EQ(favourite.target.maxSpeed, 9.5f - 1.5f);

  TestCar off = Build(4);
  // A disabled loader must leave the car as built: 1400 is the target's own starting value, and
  // 2.0 and 0.4 come from Build and TestCar.
  off.loader->enable = false;
  off.loader->Load(off.target);
  EXPECT_FLOAT_EQ(off.target.motorPower, 1400.0f);
  EXPECT_FLOAT_EQ(off.joints[0]->suspension().frequency, 2.0f);
  EXPECT_FLOAT_EQ(off.tireMaterial->friction(), 0.4f);

  // A level beyond the curve (a damaged save) races at the top level, not past it.
  Constant::USE_USER_TEST = false;
  Own(4, 40, 0, 0, 0);
  TestCar clamped = Build(4);
  clamped.loader->Load(clamped.target);
  // Level 40 is cut to 11, giving 15. The 9 levels that Own marks as bought play no part in the
  // limit.
  EXPECT_FLOAT_EQ(clamped.target.maxSpeed, (95 + 11 * 5) / 10.0f);

  // An own friction setter (the Tire's) replaces the material write.
  TestCar custom = Build(4);
  float told = 0.0f;
  // The desert map is still selected here, so the setter is told 0.8 + 1 = 1.8, while the shared
  // material has to keep its 0.4.
  for (auto& wheel : custom.target.wheels) wheel.initFriction = [&told](float f) { told = f; };
  custom.loader->Load(custom.target);
  EXPECT_FLOAT_EQ(told, 1.8f);
  EXPECT_FLOAT_EQ(custom.tireMaterial->friction(), 0.4f);
}

TEST_F(CarUpgradeLoaderTest, WithoutAnyConfigurationTheTemplateStays) {
  log->ExpectError("CarUpgradeLoader: no configuration for car 4 nor car 0");
  GameConfig::CONFIG->listCarConfig.clear();
  // The list was emptied by hand, so the lookup built from it is renewed; otherwise car 4 or car 0
  // might still be found.
  GameConfig::CONFIG->Index();
  TestCar car = Build(4);
  car.loader->Load(car.target);
  EXPECT_FLOAT_EQ(car.target.motorPower, 1400.0f);
  EXPECT_FLOAT_EQ(car.joints[0]->suspension().frequency, 2.0f);
}

}  // namespace
