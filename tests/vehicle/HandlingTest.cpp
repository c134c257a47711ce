// How the cars feel under a newcomer's foot: full gas from rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

#include "VehicleTestSupport.h"

namespace {

class HandlingTest : public VehicleTest {
 protected:
  struct Run {
    float maxPitch = 0.0f;  // degrees above the slope, highest seen
    float distance = 0.0f;  // metres along x
    bool upright = true;
  };

  // The player owns the car with each part at that share of its top level.
  static void OwnCar(int carId, float share) {
    GameData::DATA = std::make_shared<GameData>();
    CarData& cars = GameData::DATA->carData;
    cars.selectedCarId = carId;
    ItemCarData& owned = cars.dicCarData.try_emplace(carId, carId).first->second;
    const CarConfig* config = GameConfig::CONFIG->GetCarConfig(carId);
    for (CarUpgradeType type :
         {CarUpgradeType::ENGINE, CarUpgradeType::SUSPENSION, CarUpgradeType::TIRE, CarUpgradeType::FUEL}) {
      const int level =
          config ? static_cast<int>(std::lround(static_cast<float>(config->GetMaxUpgrade(type)) * share)) : 0;
      owned.SetUpgrade(type, level);
      owned.SetSelectedUpgrade(type, level);
    }
  }

  // A straight run of terrain at slope degrees, the car at rest on it, the gas held for seconds.
  Run FullGas(int carId, float slope, float seconds) {
    const float rise = std::tan(slope * Mathf::DEG2RAD);
    std::vector<Vector2> points;
    for (float x = -40.0f; x <= 500.0f; x += 1.0f) points.push_back({x, x * rise});
    Chain(points);
    // On the start line, held in place, with the gas already down through the countdown.
    Car* car = SpawnCar(carId, {0.0f, 1.3f});
    if (car == nullptr) return {};
    car->SetMainCar();
    Seconds(0.6f);  // settle on the wheels
    const float startX = BodyPosition(car).x;
    gas->Hold(GasButton::CODE, true);
    Seconds(2.0f);
    Play(car);
    Run run;
    for (int step = 0; step < static_cast<int>(seconds / Time::FIXED_DELTA_TIME); ++step) {
      Steps(1);
      const float pitch = Mathf::DeltaAngle(slope, Body(car).rotation());
      run.maxPitch = std::max(run.maxPitch, pitch);
      if (std::fabs(pitch) > 100.0f) run.upright = false;
    }
    run.distance = BodyPosition(car).x - startX;
    return run;
  }
};

TEST_F(HandlingTest, FullGasFromRestKeepsEveryCarOnItsWheels) {
  for (int carId = 0; carId < 10; ++carId) {
    for (float share : {0.0f, 0.25f, 0.5f, 1.0f})
    for (float slope : {0.0f, 8.0f, 15.0f}) {
      SCOPED_TRACE("car " + std::to_string(carId) + " with " + std::to_string(share) + " of its upgrades on " +
                   std::to_string(static_cast<int>(slope)) + " degrees");
      TearDown();
      SetUp();
      OwnCar(carId, share);
      const Run run = FullGas(carId, slope, 10.0f);
      EXPECT_TRUE(run.upright);
      EXPECT_LT(run.maxPitch, 60.0f);
      EXPECT_GT(run.distance, 40.0f);
    }
  }
}

}  // namespace
