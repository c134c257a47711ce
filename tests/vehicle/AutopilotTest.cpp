/*
 * Tests the autopilot's pedal choice on its own, from a table of situations, and then in whole
 * races over generated ground. The races share a fixture that lays the course, spawns the car and
 * steps the game until it stops playing or the step limit is reached. While stepping, it compares
 * the pedal with the drive value the car uses. The last race holds the gas on the same course.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleTestSupport.h"

namespace {

using Pedal = Autopilot::Pedal;

TEST(AutopilotDecideTest, LevelsTheCarInTheAirAndKeepsItOnItsWheels) {
  Autopilot pilot;
  // The first four values are the air flag, nose angle, turn rate and ground slope, with nose up
  // positive. In the air the angle counts against the slope: 20 over a slope of 20 needs no pedal.
  // The turn rate counts too: at 20 nose up, -60 is left alone but -120 already calls for gas.
  struct Case {
    const char* name;
    Autopilot::Situation s;
    Pedal want;
  } cases[] = {
      {"air, level", {true, 0, 0, 0, 8, 10}, Pedal::NONE},
      {"air, nose up", {true, 35, 0, 0, 8, 10}, Pedal::BRAKE},
      {"air, nose down", {true, -35, 0, 0, 8, 10}, Pedal::GAS},
      {"air, level but spinning nose up", {true, 0, 80, 0, 8, 10}, Pedal::BRAKE},
      {"air, nose up but turning down too fast", {true, 20, -120, 0, 8, 10}, Pedal::GAS},
      {"air, nose up and turning down in time", {true, 20, -60, 0, 8, 10}, Pedal::NONE},
      {"air, parallel to an uphill landing", {true, 20, 0, 20, 8, 10}, Pedal::NONE},
      {"air, nose down onto a downhill landing", {true, -20, 0, -20, 8, 10}, Pedal::NONE},
      {"ground, flat", {false, 0, 0, 0, 3, 10}, Pedal::GAS},
      {"ground, climbing a hill", {false, 25, 0, 25, 6, 10}, Pedal::GAS},
      {"ground, nose rising off a flat", {false, 36, 0, 0, 6, 10}, Pedal::NONE},
      {"ground, wheelie", {false, 60, 0, 0, 6, 10}, Pedal::BRAKE},
      {"ground, nose rising fast", {false, 20, 80, 0, 6, 10}, Pedal::NONE},
      {"ground, steep descent, fast", {false, -30, 0, -30, 7, 10}, Pedal::NONE},
      {"ground, very steep descent, very fast", {false, -40, 0, -40, 9, 10}, Pedal::BRAKE},
      {"ground, steep descent, slow", {false, -30, 0, -30, 2, 10}, Pedal::GAS},
  };
  for (const Case& c : cases) EXPECT_EQ(pilot.Decide(c.s), c.want) << c.name;
}

// Rolling hills with a kicker ramp every 100 m (a 25 degree lip ending in a drop).
std::vector<Vector2> HillsAndJumps() {
  std::vector<Vector2> points;
  for (float x = -20.0f; x < 20.0f; x += 1.0f) points.push_back({x, 0.0f});
  for (float x = 20.0f; x < 600.0f; x += 0.5f) {
    // The hills grow from nothing at x = 20 to full height at x = 60, so they join the flat start
    // without a step.
    const float easeIn = std::min(1.0f, (x - 20.0f) / 40.0f);
    float y = easeIn * (4.0f * std::sin((x - 20.0f) * 2.0f * Mathf::PI / 60.0f) + 0.2f * std::sin(x * 2.0f * Mathf::PI / 9.0f));
    // Zero or less means no ramp yet. At x = 100 it is 80 - 80 = 0, and at x = 107.5 it is 7.5,
    // which lifts the ground by about 3.5 m. At x = 108 the lift is gone, which makes the drop.
    const float intoRamp = std::fmod(x - 20.0f, 100.0f) - 80.0f;
    if (intoRamp > 0.0f && intoRamp < 8.0f) y += intoRamp * std::tan(25.0f * Mathf::DEG2RAD);
    points.push_back({x, y});
  }
  return points;
}

class AutopilotTest : public VehicleTest, public ::testing::WithParamInterface<int> {
 protected:
  // Races the car over the course until the race ends (at most 30 s).
  Car* Race(int carId) {
    Chain(HillsAndJumps());
    Car* car = SpawnCar(carId, {0.0f, 1.5f});
    car->SetMainCar();
    Play(car);
    for (int i = 0; i < 1500 && controller->state == GameState::PLAYING; ++i) {
      Steps(1);
      if (gas->IsHeldBy(GasButton::AUTOPILOT) && !brake->press && gas->gas > 0.05f) {
        ++gasFrames;  // the car reads the pedal before or after it grows this frame
        EXPECT_NEAR(car->horizontalTemp, gas->gas, gas->dGar * 1.01f) << "the autopilot drives through the pedal";
      }
    }
    return car;
  }
  int gasFrames = 0;
};

TEST_P(AutopilotTest, DrivesOverHillsAndJumpsUntilTheTankIsEmpty) {
  Autopilot::enabled = true;
  Car* car = Race(GetParam());
  EXPECT_NE(car->GetComponent<Autopilot>(), nullptr);
  EXPECT_EQ(controller->endReason, "OutOfFuel");
  // The first ramp ends at 108 m, so this distance needs at least one jump survived.
  EXPECT_GT(car->CarDistance(), 120.0f);
  EXPECT_GE(car->numInAir, 1) << "the course made it fly";
  EXPECT_GT(gasFrames, 300);
}

INSTANTIATE_TEST_SUITE_P(SomeModels, AutopilotTest, ::testing::Values(0, 4, 6));

// The free buggy forgives a newcomer who only holds the gas, kickers and drops included.
TEST_F(AutopilotTest, HoldingTheGasAloneTheFreeBuggyStaysOnItsWheelsOnTheSameCourse) {
  // A TEST_F has no parameter, so GetParam() would fail here and the car id is passed directly.
  gas->Hold(GasButton::CODE, true);
  Race(0);
  EXPECT_EQ(controller->endReason, "OutOfFuel");
}

}  // namespace
