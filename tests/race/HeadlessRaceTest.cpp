// The one headless race loop the tools, benchmarks and tests share: where it stops, what it
// reports at the stop, and why it says a race had no end.
#include <gtest/gtest.h>

#include <string>

#include "RaceTestSupport.h"
#include "data/CarConfig.h"
#include "data/ItemCarData.h"
#include "race/HeadlessRace.h"

namespace {

using race_test::FIXTURE_CUP_LEVEL;
using race_test::FIXTURES;
using race_test::RaceTest;

class HeadlessRaceTest : public RaceTest {
 protected:
  // Prepare only chooses the race. The scene still has to be loaded, by HeadlessRace::Race or by a
  // separate Load before Run.
  void RaceFixtureLevel() {
    Resources::SetOverlay(FIXTURES);
    HeadlessRace::Prepare(GameMode::CUP, FIXTURE_CUP_LEVEL);
  }
};

TEST_F(HeadlessRaceTest, StopsOnTheFrameTheRaceEndsWithTheControllersResult) {
  RaceFixtureLevel();
  bool overBefore = false;
  int64_t watched = 0;
  // The watch is called with the controller after each frame, and returning true would stop the
  // run. This one always returns false, so it just observes and the race itself has to end the
  // loop.
  const HeadlessRace::Outcome o = HeadlessRace::Race(*engine, [&](GameController& race) {
    overBefore = overBefore || race.state == GameState::GAMEOVER;
    ++watched;
    return false;
  });
  ASSERT_TRUE(o.ended) << o.problem << Errors();
  EXPECT_TRUE(o.problem.empty());
  EXPECT_EQ(o.result.reason, "FinishCup") << "at " << o.result.maxDistance << " m";
  EXPECT_TRUE(o.Finished());
  // The watch saw the end frame once, and the run went no further.
  GameController* race = GameController::INSTANCE;
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(race->state, GameState::GAMEOVER);
  EXPECT_FALSE(race->raceBooked) << "the end pause had not run yet";
  EXPECT_TRUE(overBefore);
  EXPECT_EQ(o.result.reason, race->endReason);
  EXPECT_EQ(o.result.maxDistance, race->maxDistance);
  EXPECT_EQ(o.result.level, FIXTURE_CUP_LEVEL);
  EXPECT_GE(o.result.rank, 1);
  // The scene comes in at the end of the first frame, so the watch sees every frame run.
  EXPECT_EQ(watched, o.frames);
  // Game time is frames divided by 60, the default rate of the engine.
  EXPECT_NEAR(o.gameSeconds, static_cast<double>(o.frames) / 60.0, 1e-4);
  // The countdown (about six seconds) comes before the race time.
  EXPECT_GT(o.gameSeconds, static_cast<double>(o.result.timePlay) + 5.0);
}

TEST_F(HeadlessRaceTest, AWatchStopsTheRunWithoutAnEnd) {
  RaceFixtureLevel();
  // Stopping by the watch is a third outcome besides an end and a problem: ended stays false, and
  // both the problem and the result's reason stay empty.
  const HeadlessRace::Outcome o =
      HeadlessRace::Race(*engine, [](GameController& race) { return race.state == GameState::PLAYING; });
  EXPECT_FALSE(o.ended);
  EXPECT_TRUE(o.problem.empty()) << o.problem;
  EXPECT_TRUE(o.result.reason.empty());
  EXPECT_FALSE(o.Finished());
  ASSERT_NE(GameController::INSTANCE, nullptr);
  EXPECT_EQ(GameController::INSTANCE->state, GameState::PLAYING);
}

TEST_F(HeadlessRaceTest, SaysWhyThereWasNoEnd) {
  struct Case {
    const char* what;
    bool load;
    float maxSeconds;
    bool quit;
    std::string problem;
    int64_t frames;
  };
  // The frame counts are exact. Two seconds at 60 Hz give 120, and a quit requested by the watch
  // on the first frame gives 1.
  const Case cases[] = {
      // The countdown alone outlasts two seconds.
      {"out of time", true, 2.0f, false, "no end after 2 s", 120},
      {"no race scene loaded", false, 60.0f, false, "no race controller after 10 s", HeadlessRace::CONTROLLER_FRAMES + 1},
      {"the engine quits", true, 60.0f, true, "the engine quit before the end", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new engine for each case, so that neither the last race nor the quit request carries over.
    engine = std::make_unique<Engine>(EngineOptions{});
    RaceFixtureLevel();
    if (k.load) {
      ASSERT_TRUE(HeadlessRace::Load());
    }
    Engine& running = *engine;
    // Run is used instead of Race because it does not load the scene, which the second case relies
    // on.
    const HeadlessRace::Outcome o = HeadlessRace::Run(running, [&](GameController&) {
      // The watch still returns false after asking for the quit, so the stop comes from the engine
      // and is reported as a problem.
      if (k.quit) running.Quit(0);
      return false;
    }, k.maxSeconds);
    EXPECT_FALSE(o.ended);
    EXPECT_EQ(o.problem, k.problem);
    EXPECT_EQ(o.frames, k.frames);
  }
}

TEST_F(HeadlessRaceTest, ANewProfileOwnsTheCarWithItsPartsClampedToTheirRange) {
  const int carId = 3;
  const CarConfig* config = GameConfig::CONFIG->GetCarConfig(carId);
  ASSERT_NE(config, nullptr);
  // The callback receives each part with its highest level and returns the wanted one. It
  // deliberately goes above and below the range to exercise the clamping.
  const GameData& profile = HeadlessRace::NewProfile(carId, [](CarUpgradeType part, int top) {
    switch (part) {
      case CarUpgradeType::ENGINE: return top + 5;
      case CarUpgradeType::SUSPENSION: return -3;
      case CarUpgradeType::TIRE: return top / 2;
      default: return 1;
    }
  });
  // The returned reference is the global profile itself, not a copy, so the race that follows uses
  // it.
  EXPECT_EQ(&profile, GameData::DATA.get());
  EXPECT_EQ(profile.carData.selectedCarId, carId);
  const ItemCarData& owned = profile.carData.dicCarData.at(carId);
  struct Case {
    CarUpgradeType part;
    int expected;
  };
  // Top + 5 comes down to the top, -3 comes up to 0, and half the top is kept. The fuel entry
  // takes the smaller of 1 and the top, in case a car allows no fuel upgrade.
  const Case cases[] = {
      {CarUpgradeType::ENGINE, config->GetMaxUpgrade(CarUpgradeType::ENGINE)},
      {CarUpgradeType::SUSPENSION, 0},
      {CarUpgradeType::TIRE, config->GetMaxUpgrade(CarUpgradeType::TIRE) / 2},
      {CarUpgradeType::FUEL, std::min(1, config->GetMaxUpgrade(CarUpgradeType::FUEL))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.part));
    EXPECT_EQ(owned.GetUpgrade(k.part), k.expected);
    // The level in use must match the owned one, or the car would race with other parts than asked
    // for.
    EXPECT_EQ(owned.GetSelectedUpgrade(k.part), k.expected);
  }
}

}  // namespace
