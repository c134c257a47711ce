// The first levels as new players drive them, on the free car with no upgrades, against the
// levels' shipped bots: one who only holds the gas, and one who lifts off when the nose rears.
#include <gtest/gtest.h>

#include <string>

#include "RaceTestSupport.h"
#include "race/HeadlessRace.h"

namespace {

using race_test::RaceTest;

class DifficultyCurveTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    RemoteConfig::CONFIG->enableRate = false;
    Autopilot::enabled = true;
  }
  void TearDown() override {
    Autopilot::style = Autopilot::Style::BALANCED;
    RaceTest::TearDown();
  }

  struct Outcome {
    std::string reason;
    int rank = 0;
    float distance = 0.0f;
  };
  Outcome Race(Autopilot::Style driver, int level) {
    Autopilot::style = driver;
    CupController::ResetLevel();
    HeadlessRace::Prepare(GameMode::CUP, level);
    HeadlessRace::Load(true);
    Frames(1);
    if (!GameController::INSTANCE) return {"no race", 0, 0.0f};
    const RaceResult r = HeadlessRace::Run(*engine, {}, 120.0f).result;
    return {r.reason, r.rank, r.maxDistance};
  }
};

TEST_F(DifficultyCurveTest, NewPlayersFinishTheFirstLevelsOnTheFreeCar) {
  struct Case {
    const char* driver;
    Autopilot::Style style;
    int level;
    int worstPlace;  // the place the player must reach at least
  };
  const Case cases[] = {
      {"gas only", Autopilot::Style::GAS_ONLY, 1, 1}, {"gas only", Autopilot::Style::GAS_ONLY, 2, 5},
      {"gas only", Autopilot::Style::GAS_ONLY, 3, 5}, {"newcomer", Autopilot::Style::NEWCOMER, 1, 3},
      {"newcomer", Autopilot::Style::NEWCOMER, 2, 3}, {"newcomer", Autopilot::Style::NEWCOMER, 3, 3},
      {"newcomer", Autopilot::Style::NEWCOMER, 4, 3}, {"newcomer", Autopilot::Style::NEWCOMER, 5, 3},
      {"newcomer", Autopilot::Style::NEWCOMER, 8, 5}, {"newcomer", Autopilot::Style::NEWCOMER, 10, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.driver) + " on level " + std::to_string(k.level));
    const Outcome o = Race(k.style, k.level);
    EXPECT_EQ(o.reason, "FinishCup") << "at " << o.distance << " m" << Errors();
    EXPECT_GE(o.rank, 1);
    EXPECT_LE(o.rank, k.worstPlace);
  }
}

}  // namespace
