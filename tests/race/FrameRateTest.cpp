// The same race at any frame rate: a window drawing 30, 120 or 144 frames a second drives the
// race the 60 Hz headless twin drives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RaceTestSupport.h"
#include "race/HeadlessRace.h"
#include "vehicle/GasButton.h"

namespace {

using race_test::RaceTest;

class FrameRateTest : public RaceTest {
 protected:
  struct Outcome {
    std::string reason;
    float distance = 0.0f;
    float time = 0.0f;
  };

  void UseFrameRate(int fps) {
    engine.reset();
    EngineOptions options;
    options.targetFrameRate = fps;
    engine = std::make_unique<Engine>(options);
  }

  // Level 1 with the autopilot, in frames of 1/fps s, until the race ends.
  Outcome Race(int fps) {
    UseFrameRate(fps);
    CupController::ResetLevel();
    HeadlessRace::Prepare(GameMode::CUP, 1, Autopilot::enabled);
    HeadlessRace::Load(true);
    engine->Frame();
    EXPECT_NE(GameController::INSTANCE, nullptr) << Errors();
    if (!GameController::INSTANCE) return {};
    const RaceResult r = HeadlessRace::Run(*engine, {}, 150.0f).result;
    return {r.reason, r.maxDistance, r.timePlay};
  }
};

TEST_F(FrameRateTest, LevelOneEndsAlikeAt30To144FramesASecond) {
  Autopilot::enabled = true;
  const Outcome reference = Race(60);
  ASSERT_EQ(reference.reason, "FinishCup") << Errors();
  for (int fps : {30, 120, 144}) {
    SCOPED_TRACE(std::to_string(fps) + " frames a second");
    const Outcome o = Race(fps);
    EXPECT_EQ(o.reason, reference.reason);
    EXPECT_NEAR(o.distance, reference.distance, reference.distance * 0.01f);
    EXPECT_NEAR(o.time, reference.time, 0.1f);
  }
}

// The rules tuned per 60 Hz frame: the gas pedal's ramp and the speed cap easing back down
// after a booster, over half a second.
TEST_F(FrameRateTest, PerFrameRulesGiveTheSameAmountsPerSecond) {
  struct Seen {
    float gas = 0.0f;
    float capRatio = 0.0f;
  };
  auto halfSecond = [&](int fps) {
    UseFrameRate(fps);
    HudController();
    Car* car = PlayerCar({0.0f, 50.0f});
    EXPECT_NE(car, nullptr);
    if (!car || !car->btnGas) return Seen{};
    car->currentRatioMaxSpeed = 1.3f;
    car->btnGas->Hold(GasButton::AUTOPILOT, true);
    for (int i = 0; i < fps / 2; ++i) engine->Frame();
    return Seen{car->btnGas->gas, car->currentRatioMaxSpeed};
  };
  const Seen at60 = halfSecond(60);
  EXPECT_NEAR(at60.gas, 0.3f, 0.02f);        // 0.01 a frame
  EXPECT_NEAR(at60.capRatio, 1.15f, 0.01f);  // 0.005 a frame
  for (int fps : {30, 120, 144}) {
    SCOPED_TRACE(std::to_string(fps) + " frames a second");
    const Seen seen = halfSecond(fps);
    EXPECT_NEAR(seen.gas, at60.gas, 0.02f);
    EXPECT_NEAR(seen.capRatio, at60.capRatio, 0.01f);
  }
}

}  // namespace
