// The generated maps as shipped under resources/Levels/: every file reads, imports into a map
// piece the way the race builds it, keeps the ladder's rules and passes the generator's checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../../platform/EngineFixture.h"
#include "MapGenTestSupport.h"
#include "data/LevelAdventureItemConfig.h"
#include "maps/LevelTemplates.h"
#include "maps/MapPath.h"
#include "maps/MapPathToTxtData.h"
#include "maps/Terain.h"
#include "maps/generator/MapGenChecker.h"
#include "platform/Resources.h"

namespace {

using mapgentest::CoinValue;
using mapgentest::Config;
using mapgentest::Content;
using mapgentest::Objects;
using ObType = MapPathToTxtObType;

class MapGenContentTest : public EngineTest {
 protected:
  // The file's text, read into a piece and imported into a fresh base piece.
  bool Load(const std::string& path, MapGenPiece& piece, std::string& text) {
    // Failures are added by hand because an ASSERT cannot be used in a function that returns a
    // value. The false result leaves the choice to the caller: the cup test moves on to the next
    // level, the adventure test stops reading that map.
    const auto file = Resources::LoadText(path);
    if (!file) {
      ADD_FAILURE() << path << " is missing";
      return false;
    }
    text = *file;
    std::string error;
    if (!MapGenPiece::FromText(text, piece, &error)) {
      ADD_FAILURE() << path << ": " << error;
      return false;
    }
    MapPath* base = LevelTemplates::CreateBase(nullptr, "Check");
    // The result is kept so that base can be destroyed after a failed import as well as after a
    // good one.
    const bool imported = MapPathToTxtData::ImportMap(*base, text, &error);
    EXPECT_TRUE(imported) << path << ": " << error;
    GameObject::DestroyImmediate(base->gameObject());
    return imported;
  }
};

TEST_F(MapGenContentTest, EveryCupLevelImportsAndKeepsTheLadderRules) {
  // This gap comes from the general limits, not from those of a single level, so one bound holds
  // for the whole ladder.
  const float safeGap = Content().Limits().SafeFuelGap();
  for (int n = 1; n <= MapGenContent::NUM_CUP_LEVEL; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    MapGenPiece piece;
    std::string text;
    if (!Load(MapGenContent::CupPath(n), piece, text)) continue;
    const float distance = static_cast<float>(n * 10 + 190);
    // Ten levels in a row share a map id: levels 1 to 10 give 0, and level 11 gives 10 / 10 = 1.
    EXPECT_EQ(static_cast<int>(piece.data.mapId), (n - 1) / 10);
    EXPECT_FLOAT_EQ(piece.data.mapLength, distance);
    const auto finish = Objects(piece, ObType::GATE_FINISH);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_NEAR(finish[0].pos.x, distance, 0.01f);
    EXPECT_EQ(Objects(piece, ObType::GATE_START).size(), 1u);

    // A full tank reaches every next can, and the finish from the last.
    std::vector<float> stops{0.0f};
    // The list starts with 0 for the start line, and the finish is added only after the sort. A
    // level without cans would therefore be measured as one gap over its whole length.
    for (const auto& can : Objects(piece, ObType::FUEL)) stops.push_back(can.pos.x);
    std::sort(stops.begin(), stops.end());
    stops.push_back(distance);
    for (size_t i = 1; i < stops.size(); ++i) EXPECT_LE(stops[i] - stops[i - 1], safeGap) << "after " << stops[i - 1];

    const auto value = static_cast<double>(CoinValue(piece));
    // The coins may fall up to 15 percent short of the budget but never exceed it. At level 10 the
    // budget is 600 + 150 = 750, so 637.5 to 750 passes.
    EXPECT_LE(value, 600.0 + 15.0 * n);
    EXPECT_GE(value, 0.85 * (600.0 + 15.0 * n));

    Terain settings;
    Content().CupSettings(n, settings);
    const auto problems = MapGenChecker(settings, Content().CupLayout(n), Content().CupLimits(n)).Check(piece, n - 1);
    // The message is only built when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
}

// Each piece is first checked by itself against the map's configuration. The finish gate, the
// chest ids and the joints are then judged over the whole map, since no single piece can show
// them.
TEST_F(MapGenContentTest, EveryAdventureMapIsAChainOfImportablePieces) {
  for (const LevelAdventureItemConfig& map : Config().levelAdventureConfig.listLevelAdventureItemConfig) {
    SCOPED_TRACE("map " + std::to_string(map.level));
    std::vector<MapGenPiece> pieces;
    int finishes = 0;
    // The set lives across all pieces of the map, so an id used again in a later piece fails the
    // insert below.
    std::set<std::string> chests;
    for (int i = 0; i < map.numPath; ++i) {
      MapGenPiece piece;
      std::string text;
      // Leaving the loop early makes the count of pieces fall short of numPath, and the ASSERT
      // after the loop then ends the test before an incomplete chain is checked.
      if (!Load(MapGenContent::AdventurePath(map.level, i), piece, text)) break;
      EXPECT_EQ(piece.data.mapId, map.mapId);
      EXPECT_FLOAT_EQ(piece.data.gravityY, map.gravityY);
      EXPECT_EQ(piece.data.isFixedCamera, map.fixBgCamera);
      for (const auto& gate : Objects(piece, ObType::GATE_FINISH)) {
        ++finishes;
        // Positions in a piece start from 0 again, so the lengths of the i pieces before it are
        // added to get the distance along the map.
        EXPECT_NEAR(gate.pos.x + MapGenContent::ADVENTURE_PIECE_LENGTH * static_cast<float>(i),
                    static_cast<float>(map.mapDistance), 0.01f);
      }
      EXPECT_TRUE(Objects(piece, ObType::REVIVE).empty());  // checkpoints are a cup thing
      for (const auto& chest : piece.chests) EXPECT_TRUE(chests.insert(chest.id).second) << chest.id;
      // The move comes last because it empties piece, which the checks above still read.
      pieces.push_back(std::move(piece));
    }
    ASSERT_EQ(static_cast<int>(pieces.size()), map.numPath);
    EXPECT_EQ(finishes, 1);
    // The equal sizes and the lookup of every configured id belong together: the first rules out
    // extra chests, the second missing ones.
    EXPECT_EQ(chests.size(), map.listReward.size());
    for (const auto& reward : map.listReward) EXPECT_EQ(chests.count(reward.id), 1u) << reward.id;
    const auto problems = MapGenChecker::CheckChain(pieces, MapGenContent::ADVENTURE_PIECE_LENGTH,
                                                    static_cast<float>(map.mapDistance), Content().AdventureLimits(map));
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
}

}  // namespace
