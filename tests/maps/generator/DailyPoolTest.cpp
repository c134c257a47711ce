// The game server's daily-cup pool (server/daily/pool.json, written by mapgen --daily-pool and
// recordbots --daily-pool): every map imports the way a daily-cup race builds it, passes the
// generator's checks for the level it was drawn for, and carries recorded runs that read back
// and reach its finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../../platform/EngineFixture.h"
#include "MapGenTestSupport.h"
#include "maps/LevelTemplates.h"
#include "maps/MapPath.h"
#include "maps/MapPathToTxtData.h"
#include "maps/Terain.h"
#include "maps/generator/MapGenChecker.h"
#include "online/PlayingData.h"
#include "platform/Json.h"
#include "platform/Resources.h"

namespace {

using mapgentest::Content;
using mapgentest::Objects;

class DailyPoolTest : public EngineTest {};

// Each entry is judged in two forms of the same text: imported into a base map piece, then parsed
// as a MapGenPiece for the generator's checker. An ASSERT ends the whole test at the first entry
// it fails on, while an EXPECT lets the remaining entries be looked at too.
TEST_F(DailyPoolTest, EveryDailyMapImportsPassesItsLevelsChecksAndHasRunsToTheFinish) {
  // The pool lies beside the resource root, not under it, so the path goes one folder up and the
  // stream is opened directly instead of through Resources.
  const std::filesystem::path file = std::filesystem::path(Resources::Root()) / ".." / "server" / "daily" / "pool.json";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file << " is missing";
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Json pool;
  ASSERT_TRUE(ParseJson(text, pool));
  ASSERT_TRUE(pool.contains("maps") && pool["maps"].is_array());
  ASSERT_GE(pool["maps"].size(), 7u);
  for (const Json& entry : pool["maps"]) {
    // A missing level reads as 0 and stops at the ASSERT_GE below, before it can become level - 1
    // = -1 for the checker.
    const int level = entry.value("level", 0);
    SCOPED_TRACE("daily map " + std::to_string(entry.value("index", -1)) + ", level " + std::to_string(level));
    ASSERT_GE(level, 1);
    const std::string mapText = entry.value("data", std::string());
    MapPath* base = LevelTemplates::CreateBase(nullptr, "Daily");
    std::string error;
    EXPECT_TRUE(MapPathToTxtData::ImportMap(*base, mapText, &error)) << error;
    EXPECT_EQ(static_cast<int>(base->mapId), entry.value("mapId", -1));
    // The id is compared before this call because base is gone after it. Destroying it in each
    // round keeps the imported maps from piling up in the scene.
    GameObject::DestroyImmediate(base->gameObject());

    MapGenPiece piece;
    ASSERT_TRUE(MapGenPiece::FromText(mapText, piece, &error)) << error;
    EXPECT_TRUE(piece.data.listStrPlayingData.empty()) << "runs travel beside the map, not in it";
    const float distance = static_cast<float>(MapGenContent::CupDistance(level));
    EXPECT_EQ(entry.value("distance", 0), MapGenContent::CupDistance(level));
    const auto finish = Objects(piece, MapPathToTxtObType::GATE_FINISH);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_NEAR(finish[0].pos.x, distance, 0.01f);
    Terain settings;
    Content().CupSettings(level, settings);
    // The checker counts levels from 0 and the content table from 1, so the pool's level 1 is
    // index 0 here.
    const auto problems = MapGenChecker(settings, Content().CupLayout(level), Content().CupLimits(level)).Check(piece, level - 1);
    EXPECT_TRUE(problems.empty()) << problems.front();

    int finished = 0;
    // Each run is a JSON string that itself holds JSON, so it needs a parse of its own. An entry
    // without runs gives an empty array, leaves finished at 0 and fails the count below.
    for (const Json& runText : entry.value("runs", Json::array())) {
      PlayingData run;
      ASSERT_TRUE(FromJsonText(runText.get<std::string>(), run, &error)) << error;
      ASSERT_TRUE(run.Decode());
      ASSERT_GE(run.listPlayingDataInstant.size(), 2u);
      // A run that ended in another way must still parse, decode and hold two samples, but it is
      // neither counted nor measured against the gate.
      if (run.state != PlayingData::STATE_FINISH) continue;
      ++finished;
      float furthest = 0.0f;
      // The furthest sample is taken, not the last one, so a car that rolls back after the gate
      // still counts as having reached it.
      for (const PlayingDataInstant& sample : run.listPlayingDataInstant) furthest = std::max(furthest, sample.bodyPos.x);
      EXPECT_GE(furthest, distance) << run.name << " finished without reaching the gate";
    }
    EXPECT_GE(finished, 4);
  }
}

}  // namespace
