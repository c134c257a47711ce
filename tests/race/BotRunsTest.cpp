/*
 * Checks the computer opponents from three sides: the recorded runs stored in the cup levels, a
 * full race against them, and the generators of racer names and bot plans. The run check parses
 * each level file and looks up every run's car, character and flag. The race test plays level 1 to
 * its end on autopilot, and the generator tests compare equal seeds or rosters for equal results.
 * Tests that call GameConfig::Init share its global CONFIG and put a fresh one in its place at the
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "RaceTestSupport.h"
#include "maps/LevelTemplates.h"
#include "maps/MapLoader.h"
#include "maps/generator/MapGenPiece.h"
#include "online/PlayingData.h"
#include "platform/Log.h"
#include "race/BotRoster.h"
#include "race/RacerNames.h"

namespace {

// The runs shipped with the cup levels, as the map loader reads them.
TEST(ShippedBotRuns, EveryCupLevelCarriesAPlausibleFieldOfFinishers) {
  GameConfig::Init();
  // A reference into the object CONFIG holds now. The last line of the test replaces that object,
  // so this must not be used after it.
  const GameConfig& config = *GameConfig::CONFIG;
  for (int level = 1; level <= BotRoster::NUM_LEVEL; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string path = std::string(DUNEHOP_RESOURCE_DIR) + "/Levels/Cups/Level" + std::to_string(level) + ".json";
    MapGenPiece piece;
    std::string error;
    // Stops the test on failure, since everything below reads the piece.
    ASSERT_TRUE(MapGenPiece::FromText(race_test::ReadText(path), piece, &error)) << error;
    const auto& texts = piece.data.listStrPlayingData;
    EXPECT_GE(texts.size(), 5u);
    int finishers = 0;
    std::set<std::string> ids;
    for (const std::string& text : texts) {
      // Each run is a JSON document stored as a string inside the level's own JSON, so it is
      // parsed a second time.
      Json json;
      ASSERT_TRUE(ParseJson(text, json, &error)) << error;
      PlayingData run;
      ASSERT_TRUE(FromJson(json, run));
      EXPECT_TRUE(run.Decode()) << run.name;
      EXPECT_GT(run.listPlayingDataInstant.size(), 20u) << run.name;
      EXPECT_EQ(run.mapId, level);
      // insert reports false for an id already in the set, which catches a racer appearing twice
      // in one level.
      EXPECT_TRUE(ids.insert(run.playerId).second) << "two runs of " << run.playerId;
      EXPECT_FALSE(run.name.empty());
      EXPECT_LE(run.name.size(), RacerNames::MAX_NAME_LENGTH);
      EXPECT_TRUE(std::filesystem::exists(std::string(DUNEHOP_RESOURCE_DIR) + "/Flags/" + run.countryCode + ".svg"))
          << run.countryCode;
      EXPECT_NE(config.GetCharacterConfig(run.characterId), nullptr) << run.characterId;
      EXPECT_NE(config.GetCarConfig(run.carId), nullptr) << run.carId;
      // This range check relies on the order of the state constants, with FINISH lowest and
      // OUT_OF_FUEL highest.
      EXPECT_GE(run.state, PlayingData::STATE_FINISH);
      EXPECT_LE(run.state, PlayingData::STATE_OUT_OF_FUEL);
      EXPECT_GT(run.deadTime, 0.0f) << "every run reached its end";
      // Adds 1 for a finished run and 0 otherwise. With the minimum of five runs, one may fail to
      // finish.
      finishers += run.state == PlayingData::STATE_FINISH;
    }
    EXPECT_GE(finishers, 4);
  }
  GameConfig::CONFIG = std::make_shared<GameConfig>();
}

class ShippedBotRace : public race_test::RaceTest {};

TEST_F(ShippedBotRace, ANewPlayerRacesFourMovingBotsOnTheFirstLevelAndWins) {
  // Set before the race starts, as the test itself sends no driving input.
  Autopilot::enabled = true;
  GameController* race = StartCup(1);
  ASSERT_NE(race, nullptr);
  ASSERT_NE(race->mapLoader, nullptr);
  // A copy of the list, with the player's car first and the bots after it.
  const std::vector<Car*> cars = race->mapLoader->listCar;
  ASSERT_EQ(cars.size(), 1u + RemoteConfig::CONFIG->numBotRacing) << Errors();
  // Handles can be tested before use after the race has run on. A plain pointer could not show
  // that its car is gone.
  std::vector<Handle<Car>> bots(cars.begin() + 1, cars.end());
  ASSERT_TRUE(RunUntil([&] { return race->state == GameState::PLAYING; }, 10.0f));
  Seconds(8.0f);
  for (const Handle<Car>& bot : bots) {
    ASSERT_TRUE(bot);
    // After 8 seconds, 30 to 120 means an average of 3.75 to 15 a second: the bot neither stands
    // still nor races far ahead of its recording.
    EXPECT_GT(bot->CarDistance(), 30.0f) << bot->PlayerId() << " replays its run";
    EXPECT_LT(bot->CarDistance(), 120.0f) << bot->PlayerId() << " keeps to its run's pace";
  }
  ASSERT_TRUE(RunUntil([&] { return race->state == GameState::GAMEOVER; }, 120.0f));
  EXPECT_EQ(race->endReason, "FinishCup");
  EXPECT_EQ(CupController::GetMyRank(), 1);
}

TEST(RacerNames, OneSeedGivesTheSameDistinctRacersFromShippedCountries) {
  RacerNames a(7), b(7), c(8);
  std::set<std::string> names, ids;
  const std::vector<std::string>& countries = RacerNames::CountryCodes();
  int sameAsOtherSeed = 0;
  for (int i = 0; i < 400; ++i) {
    const RacerNames::Racer r = a.Next();
    const RacerNames::Racer again = b.Next();
    EXPECT_EQ(r.name, again.name);
    EXPECT_EQ(r.playerId, again.playerId);
    EXPECT_EQ(r.countryCode, again.countryCode);
    // Compares names at the same place in the sequence of another seed. Chance matches are
    // allowed, but fewer than 20 in 400.
    sameAsOtherSeed += c.Next().name == r.name;
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
    EXPECT_TRUE(ids.insert(r.playerId).second) << r.playerId;
    EXPECT_FALSE(r.name.empty());
    EXPECT_LE(r.name.size(), RacerNames::MAX_NAME_LENGTH) << r.name;
    EXPECT_NE(std::find(countries.begin(), countries.end(), r.countryCode), countries.end()) << r.countryCode;
    // Searching backwards from position 0 can match only there, so this tests for a prefix.
    EXPECT_EQ(r.playerId.rfind("Player_", 0), 0u);
  }
  EXPECT_LT(sameAsOtherSeed, 20);
  // Covers the whole list, including codes the 400 draws may have missed.
  for (const std::string& code : countries)
    EXPECT_TRUE(std::filesystem::exists(std::string(DUNEHOP_RESOURCE_DIR) + "/Flags/" + code + ".svg")) << code;
  EXPECT_EQ(RacerNames(1).Next("zz").countryCode, "us") << "an unknown country gets the default flag";
}

TEST(BotRoster, TheFieldGrowsFromFreeCarsToUpgradedTopCars) {
  GameConfig::Init();
  const BotRoster roster(*GameConfig::CONFIG);
  auto total = [](const BotPlan& p) { return p.upgrades[0] + p.upgrades[1] + p.upgrades[2] + p.upgrades[3]; };
  for (const BotPlan& p : roster.Level(1)) {
    EXPECT_EQ(p.carId, 0);
    EXPECT_EQ(total(p), 0);
    EXPECT_EQ(p.intent, BotPlan::Intent::RACE) << "the first levels' runs all race to the finish";
    EXPECT_LT(p.skill.motorShare, 1.0f) << "slower than a new player";
  }
  double carsTop = 0, upgradesTop = 0, strengthTop = 0;
  for (const BotPlan& p : roster.Level(BotRoster::NUM_LEVEL)) {
    carsTop += p.carId;
    upgradesTop += total(p);
    strengthTop += p.strength;
  }
  // The sums are divided by the fixed number of runs, not by the size of the returned list, so a
  // short list would lower the averages.
  EXPECT_GT(carsTop / BotRoster::RUNS_PER_LEVEL, 6.0);
  EXPECT_GT(upgradesTop / BotRoster::RUNS_PER_LEVEL, 12.0);
  EXPECT_GT(strengthTop / BotRoster::RUNS_PER_LEVEL, 0.7);

  // The new roster is asked for level 37 first, the old one after two other levels. Equal plans
  // show that earlier calls do not change the result.
  const std::vector<BotPlan> again = BotRoster(*GameConfig::CONFIG).Level(37);
  const std::vector<BotPlan> once = roster.Level(37);
  ASSERT_EQ(again.size(), once.size());
  for (size_t i = 0; i < once.size(); ++i) {
    EXPECT_EQ(again[i].racer.name, once[i].racer.name);
    EXPECT_EQ(again[i].carId, once[i].carId);
    EXPECT_EQ(again[i].seed, once[i].seed);
  }
  const BotPlan better = roster.Adjusted(once[0], 0.3f, 1);
  // The small margin lets maxGas stay equal, so only a drop fails.
  EXPECT_GT(better.skill.maxGas, once[0].skill.maxGas - 1e-6f);
  EXPECT_EQ(better.carId, once[0].carId);
  GameConfig::CONFIG = std::make_shared<GameConfig>();
}

}  // namespace
