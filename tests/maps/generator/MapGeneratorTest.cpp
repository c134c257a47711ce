/*
 * Generates cup levels and an adventure map from fixed seeds and measures what comes out: text,
 * ground, gates, fuel, coins, stars and chests. MapGenContent supplies the settings, layout and
 * limits of a level; where a test needs a single try or its own accept test, it builds a
 * MapGenerator from these parts. Expected positions are computed from the same Terain settings,
 * not written down as numbers. Levels count from 1 in the content calls and from 0 in the
 * generator and the checker, hence the level - 1 there.
 */
#include "maps/generator/MapGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MapGenTestSupport.h"
#include "data/LevelAdventureItemConfig.h"
#include "maps/Terain.h"
#include "maps/generator/MapGenChecker.h"
#include "maps/generator/MapGenSurface.h"

namespace {

using mapgentest::CoinValue;
using mapgentest::Config;
using mapgentest::Content;
using mapgentest::Objects;
using mapgentest::TopPoints;
using ObType = MapPathToTxtObType;

// Expectations about single maps, such as level 75 having a jump or a drop, are only tested for
// this seed, so another value can change their outcome.
constexpr uint64_t SEED = 12345;

MapGenPiece CupLevel(int level, uint64_t seed = SEED) { return Content().CupLevel(level, seed); }

TEST(MapGeneratorTest, TheSameSeedGivesTheSameTextAndAnotherSeedAnother) {
  const std::string text = CupLevel(30).ToText();
  EXPECT_EQ(CupLevel(30).ToText(), text);
  EXPECT_NE(CupLevel(30, SEED + 1).ToText(), text);

  // One raw try as well: nothing but the seed decides.
  Terain settings;
  Content().CupSettings(12, settings);
  const MapGenerator generator(settings, Content().CupLayout(12), Content().CupLimits(12));
  // Build is called directly with level index 11, which is level 12, and seed 99. Calling it twice
  // on one generator also shows that the first call leaves nothing behind that alters the second.
  EXPECT_EQ(generator.Build(11, 99).ToText(), generator.Build(11, 99).ToText());
}

TEST(MapGeneratorTest, CupLevelsTakeTheirStyleDistanceGatesAndRunOut) {
  // Levels 10 and 11 stand on both sides of a change of map id: 9 / 10 = 0 and 10 / 10 = 1.
  for (int level : {1, 10, 11, 47, 80}) {
    SCOPED_TRACE(level);
    const MapGenPiece piece = CupLevel(level);
    const float distance = static_cast<float>(level * 10 + 190);
    EXPECT_EQ(static_cast<int>(piece.data.mapId), (level - 1) / 10);
    EXPECT_FLOAT_EQ(piece.data.mapLength, distance);
    EXPECT_LT(piece.data.gravityY, 0.0f);

    const auto starts = Objects(piece, ObType::GATE_START);
    const auto finishes = Objects(piece, ObType::GATE_FINISH);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_LT(starts[0].pos.x, 10.0f);
    EXPECT_NEAR(finishes[0].pos.x, distance, 0.01f);

    // The ground goes on after the gate and ends with a bank that stops the car.
    const auto top = TopPoints(piece);
    // The checks below read the last point, so an empty outline has to stop the test here.
    ASSERT_FALSE(top.empty());
    EXPECT_NEAR(top.back().pos.x, distance + MapGenContent::CUP_RUN_OUT, 0.05f);
    EXPECT_GT(top.back().pos.y, finishes[0].pos.y + 3.0f);

    Terain settings;
    Content().CupSettings(level, settings);
    const MapGenChecker checker(settings, Content().CupLayout(level), Content().CupLimits(level));
    const std::vector<std::string> problems = checker.Check(piece, level - 1);
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
}

TEST(MapGeneratorTest, LaterLevelsAreHarder) {
  // Samples the slope every half metre and counts climbs and descents alike. The first 15 m are
  // left out, and the loop ends at the map length, so the closing bank in the run-out behind the
  // gate does not count as steepness.
  auto steepest = [](const MapGenPiece& piece) {
    MapGenSurface surface;
    surface.Build(piece.data);
    float most = 0.0f;
    for (float x = 15.0f; x < piece.data.mapLength; x += 0.5f) most = std::max(most, std::fabs(surface.SlopeAt(x, 1.0f)));
    return most;
  };
  // Reads the list of features the generator leaves in the piece, so jumps and drops need not be
  // recognised from the ground's shape.
  auto count = [](const MapGenPiece& piece, MapGenFeature::Kind kind) {
    return std::count_if(piece.features.begin(), piece.features.end(), [kind](const MapGenFeature& f) { return f.kind == kind; });
  };
  const MapGenPiece first = CupLevel(1), last = CupLevel(75);
  EXPECT_EQ(count(first, MapGenFeature::Kind::JUMP) + count(first, MapGenFeature::Kind::DROP), 0);
  EXPECT_GT(count(last, MapGenFeature::Kind::JUMP) + count(last, MapGenFeature::Kind::DROP), 0);
  EXPECT_GT(steepest(last), steepest(first) + 5.0f);
  // Every slope of level 1 is within its own limits.
  Terain settings;
  Content().CupSettings(1, settings);
  // MinAngle is negative for descents, so it is negated before the larger bound is chosen: limits
  // of 20 and -25 would give 25. One degree of slack is added for the sampled slope.
  EXPECT_LE(steepest(first), std::max(settings.MaxAngle(0), -settings.MinAngle(0)) + 1.0f);
}

TEST(MapGeneratorTest, FuelCansFollowDistanceFuelAndNoGapOutrunsATank) {
  const int level = 60;
  const MapGenPiece piece = CupLevel(level);
  Terain settings;
  Content().CupSettings(level, settings);
  std::vector<float> cans;
  for (const auto& can : Objects(piece, ObType::FUEL)) cans.push_back(can.pos.x);
  // The cans are compared by index with the DistanceFuel spots and with their neighbours, so they
  // must be in driving order whatever their order in the piece.
  std::sort(cans.begin(), cans.end());
  // One can per DistanceFuel spot before the finish, each moved back (or a little forward) at
  // most as far as the generator allows to find level ground.
  size_t expected = 0;
  while (settings.DistanceFuel(static_cast<int>(expected)) < piece.data.mapLength) ++expected;
  // Both loops below pair can i with spot i, which only makes sense when the counts agree.
  ASSERT_EQ(cans.size(), expected);
  for (size_t i = 0; i < cans.size(); ++i) {
    const float spot = settings.DistanceFuel(static_cast<int>(i));
    // The window is lopsided: a can may stand a full FUEL_SHIFT before its spot but only half of
    // that after it. The extra 0.01 allows for positions cut to two decimals in the text.
    EXPECT_LE(cans[i], spot + MapGenerator::FUEL_SHIFT * 0.5f + 0.01f) << i;
    EXPECT_GE(cans[i], spot - MapGenerator::FUEL_SHIFT - 0.01f) << i;
  }
  // From the start (full tank) over every can to the finish.
  const float safe = Content().Limits().SafeFuelGap();
  EXPECT_LE(cans.front(), safe);
  for (size_t i = 1; i < cans.size(); ++i) EXPECT_LE(cans[i] - cans[i - 1], safe) << i;
  EXPECT_LE(piece.data.mapLength - cans.back(), safe);
  // The tank bound comes from the slowest-ranging car: 20 s of the starter's 9.5 m/s.
  EXPECT_NEAR(Content().Limits().fuelRange, 190.0f, 0.5f);
}

TEST(MapGeneratorTest, CoinsAreWorthAboutWhatTheEconomyExpects) {
  for (int level : {1, 40, 80}) {
    // Level 40 has a budget of 600 + 600 = 1200, so its coins must be worth between 1020 and 1200.
    const double budget = 600.0 + 15.0 * level;
    const auto value = static_cast<double>(CoinValue(CupLevel(level)));
    EXPECT_LE(value, budget) << level;
    EXPECT_GE(value, 0.85 * budget) << level;
  }
}

TEST(MapGeneratorTest, AdventurePiecesChainAndCarryStarsChestsAndTheFinish) {
  const LevelAdventureItemConfig* map = Config().levelAdventureConfig.GetLevelAdventureConfig(0);
  ASSERT_NE(map, nullptr);
  const std::vector<MapGenPiece> pieces = Content().AdventureMap(*map, SEED);
  ASSERT_EQ(static_cast<int>(pieces.size()), map->numPath);
  const float length = MapGenContent::ADVENTURE_PIECE_LENGTH;

  const auto problems = MapGenChecker::CheckChain(pieces, length, static_cast<float>(map->mapDistance), Content().AdventureLimits(*map));
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Written as i + 1 < size because the size is unsigned: size - 1 would wrap to a huge number for
  // an empty list.
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    // The joint is one point line written twice: same height to the hundredth.
    const auto a = TopPoints(pieces[i]), b = TopPoints(pieces[i + 1]);
    EXPECT_FLOAT_EQ(a.back().pos.x, length) << i;
    EXPECT_FLOAT_EQ(b.front().pos.x, 0.0f) << i;
    // Heights are compared exactly, without a tolerance, so any step at a joint fails, however
    // small.
    EXPECT_EQ(a.back().pos.y, b.front().pos.y) << i;
  }

  int finishes = 0;
  std::vector<std::string> chests;
  std::vector<float> stars;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Stars and gates are stored relative to their own piece; the offset turns them into distances
    // along the whole map.
    const float offset = length * static_cast<float>(i);
    for (const auto& gate : Objects(pieces[i], ObType::GATE_FINISH)) {
      ++finishes;
      EXPECT_NEAR(gate.pos.x + offset, static_cast<float>(map->mapDistance), 0.01f);
    }
    for (const auto& chest : pieces[i].chests) chests.push_back(chest.id);
    for (const Vector2 star : pieces[i].stars) stars.push_back(star.x + offset);
  }
  EXPECT_EQ(finishes, 1);
  ASSERT_EQ(chests.size(), map->listReward.size());
  // Chests were gathered piece by piece, so comparing by index also demands that they appear in
  // the order of the reward list.
  for (size_t i = 0; i < chests.size(); ++i) EXPECT_EQ(chests[i], map->listReward[i].id);
  // Stars at DistanceStar: 180, 385, 615, ... up to the finish.
  Terain settings;
  Content().AdventureSettings(*map, 0, settings);
  ASSERT_FALSE(stars.empty());
  for (size_t i = 0; i < stars.size(); ++i) EXPECT_NEAR(stars[i], settings.DistanceStar(static_cast<int>(i)), 0.01f) << i;
  EXPECT_LT(stars.back(), static_cast<float>(map->mapDistance));
  // The index stars.size() is that of the first star not placed. Its spot must lie at or past the
  // finish, which together with the line above shows that the row neither overruns the map nor
  // stops early.
  EXPECT_GE(settings.DistanceStar(static_cast<int>(stars.size())), static_cast<float>(map->mapDistance));
}

TEST(MapGeneratorTest, AnAcceptTestThatRefusesMakesTheGeneratorTryOn) {
  Terain settings;
  Content().CupSettings(5, settings);
  const MapGenerator generator(settings, Content().CupLayout(5), Content().CupLimits(5));
  int asked = 0;
  // The callback refuses twice and accepts on its third call, so asked must end at exactly 3. The
  // attempts may be higher, which leaves room for tries that never reached the callback.
  const MapGenPiece piece = generator.Generate(4, SEED, [&](const MapGenPiece&) { return ++asked == 3; });
  EXPECT_EQ(asked, 3);
  EXPECT_GE(piece.attempts, 3);
  // With a callback that never accepts, the last argument limits the tries to 4. A piece is still
  // returned, so a caller cannot take a returned piece as proof of acceptance.
  const MapGenPiece refused = generator.Generate(4, SEED, [](const MapGenPiece&) { return false; }, 4);
  EXPECT_EQ(refused.attempts, 4);
}

}  // namespace
