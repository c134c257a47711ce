/*
 * Feeds race results into UpdateParamGameOver and compares what comes out in three places: the
 * live ladder, the copy read back from SecurePrefs, and the static requests left in RoadRunRequest
 * and Common. These are process-wide, so the fixture clears the road request and installs a new
 * LevelData for each test, and the table test does so again for each row. The remaining tests pin
 * down the pass rule, the saving of level picks and the plain lookups.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "../data/DataTestSupport.h"
#include "modes/RoadRunRequest.h"
#include "platform/storage/SecurePrefs.h"

using data_test::DataFixture;

// The cup ladder's rules: what a race records, what it unlocks and what it asks the home screen
// to show.
namespace {

class LevelDataTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The request is static, so a road run left behind by an earlier test would otherwise look
    // like a result of this one.
    RoadRunRequest::Clear();
    LevelData::DATA = std::make_shared<LevelData>();
  }
  void TearDown() override {
    RoadRunRequest::Clear();
    DataFixture::TearDown();
  }
  // Goes through DATA on each call and so follows the pointer when a test swaps the record; a
  // reference kept across a swap would dangle.
  LevelData& Ladder() { return *LevelData::DATA; }
  // The record as saved.
  static LevelData Saved() {
    LevelData saved;
    Json json;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and this function
    // returns a value. After a failed parse the test goes on.
    EXPECT_TRUE(ParseJson(SecurePrefs::GetString(LevelData::PREF_LEVEL_DATA), json));
    FromJson(json, saved);
    return saved;
  }
};

struct RoadRun {
  int from, to, rankFrom, rankTo;
};

// The fields before entry set up the ladder and the race; entry and those after it are the
// expected result. Rows are filled by position, so reordering the fields silently changes the
// meaning of the table. An empty road means that no car run may be requested.
struct GameOverCase {
  const char* name;
  int lastLevelUnlock;
  int levelNeedPlay;
  std::optional<LevelItemData> stored;  // the level's entry before the race
  int level, rank;
  bool dead;
  int maxRank;
  bool enableMaxRankToUnlock;
  LevelItemData entry;  // after
  int lastLevelUnlockAfter;
  int levelNeedPlayAfter;
  std::optional<RoadRun> road;
};

// A stored pass means finished alive, whatever the place: 4th with limit 3 is stored as {5, 4,
// true} yet level 6 stays shut. Replaying level 3 with the frontier at 9 moves levelNeedPlay to 4
// and leaves lastLevelUnlock alone. The road's rankFrom is the old place only when it was
// improved, as in 3 to 1; a first race, an earlier death or an equal place gives -1.
TEST_F(LevelDataTest, UpdateParamGameOverRecordsTheRaceAndOpensTheNextLevel) {
  const GameOverCase cases[] = {
      {"first race ends in death", 5, 5, std::nullopt, 5, -1, true, 3, true, {5, -1, false}, 5, 5, std::nullopt},
      {"the same level later finished 2nd", 5, 5, LevelItemData{5, -1, false}, 5, 2, false, 3, true, {5, 2, true}, 6, 6,
       RoadRun{5, 6, -1, 2}},
      {"first race finished 1st", 5, 5, std::nullopt, 5, 1, false, 3, true, {5, 1, true}, 6, 6, RoadRun{5, 6, -1, 1}},
      {"finished 4th, limit 3", 5, 5, std::nullopt, 5, 4, false, 3, true, {5, 4, true}, 5, 5, std::nullopt},
      {"finished 4th without the limit", 5, 5, std::nullopt, 5, 4, false, 3, false, {5, 4, true}, 6, 6,
       RoadRun{5, 6, -1, 4}},
      {"dead without the limit", 5, 5, std::nullopt, 5, -1, true, 3, false, {5, -1, false}, 5, 5, std::nullopt},
      {"replay of a passed level improves it", 9, 9, LevelItemData{3, 2, true}, 3, 1, false, 3, true, {3, 1, true}, 9, 4,
       std::nullopt},
      {"a worse result keeps the best", 9, 9, LevelItemData{3, 1, true}, 3, 3, false, 3, true, {3, 1, true}, 9, 4,
       std::nullopt},
      {"death leaves a stored entry alone", 9, 9, LevelItemData{3, 2, true}, 3, -1, true, 3, true, {3, 2, true}, 9, 9,
       std::nullopt},
      {"frontier improved from 3rd to 1st", 5, 5, LevelItemData{5, 3, true}, 5, 1, false, 3, true, {5, 1, true}, 6, 6,
       RoadRun{5, 6, 3, 1}},
      {"frontier passed again at the same place", 5, 5, LevelItemData{5, 2, true}, 5, 2, false, 3, true, {5, 2, true}, 6,
       6, RoadRun{5, 6, -1, 2}},
      {"last level opens nothing", 80, 80, std::nullopt, 80, 1, false, 3, true, {80, 1, true}, 80, 80, std::nullopt},
  };
  for (const GameOverCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoadRunRequest::Clear();
    GameConfig::CONFIG->enableMaxRankToUnlock = c.enableMaxRankToUnlock;
    LevelData::DATA = std::make_shared<LevelData>();
    Ladder().lastLevelUnlock = c.lastLevelUnlock;
    Ladder().levelNeedPlay = c.levelNeedPlay;
    // No row races level 1, so finding c.level here later proves that the race wrote it.
    Ladder().lastLevelPlay = 1;
    if (c.stored) Ladder().dicLevel[c.level] = *c.stored;

    Ladder().UpdateParamGameOver(c.level, c.rank, c.dead, c.maxRank);

    const LevelData saved = Saved();
    // Live and saved records go through the same checks, which catches a change made after the
    // save or not saved at all.
    const LevelData* records[] = {&Ladder(), &saved};
    for (const LevelData* record : records) {
      // Stops before at() below, which would throw on a missing entry.
      ASSERT_EQ(record->dicLevel.count(c.level), 1u);
      const LevelItemData& entry = record->dicLevel.at(c.level);
      EXPECT_EQ(entry.level, c.entry.level);
      EXPECT_EQ(entry.rank, c.entry.rank);
      EXPECT_EQ(entry.pass, c.entry.pass);
      EXPECT_EQ(record->lastLevelPlay, c.level);
      EXPECT_EQ(record->lastLevelUnlock, c.lastLevelUnlockAfter);
      EXPECT_EQ(record->levelNeedPlay, c.levelNeedPlayAfter);
    }
    EXPECT_EQ(Ladder().GetRank(c.level), c.entry.rank);
    EXPECT_EQ(RoadRunRequest::runCar, c.road.has_value());
    if (c.road) {
      EXPECT_EQ(RoadRunRequest::runCarLevelFrom, c.road->from);
      EXPECT_EQ(RoadRunRequest::runCarLevelTo, c.road->to);
      EXPECT_EQ(RoadRunRequest::runCarRankFrom, c.road->rankFrom);
      EXPECT_EQ(RoadRunRequest::runCarRankTo, c.road->rankTo);
    }
  }
}

TEST_F(LevelDataTest, CheckPassLevelNeedsALivePlaceWithinTheLimit) {
  struct Case {
    int rank;
    bool dead;
    int maxRank;
    bool limitOn;
    bool pass;
  };
  // A living racer passes when the limit is off or rank <= maxRank: 3 against 3 passes, 4 against
  // 3 and 2 against 1 do not. Death fails even in 1st place with the limit off.
  const Case cases[] = {
      {1, false, 3, true, true},  {3, false, 3, true, true},  {4, false, 3, true, false},
      {1, true, 3, true, false},  {4, false, 3, false, true}, {1, true, 3, false, false},
      {2, false, 1, true, false},
  };
  for (const Case& c : cases) {
    GameConfig::CONFIG->enableMaxRankToUnlock = c.limitOn;
    // The answer must not depend on the level, not even on 80, where passing opens nothing
    // further.
    for (int level : {1, 40, 80})
      EXPECT_EQ(Ladder().CheckPassLevel(level, c.rank, c.dead, c.maxRank), c.pass)
          << "rank " << c.rank << (c.dead ? " dead" : "") << " limit " << c.maxRank << (c.limitOn ? "" : " off");
  }
}

TEST_F(LevelDataTest, ReachingTheDailyCupLevelPointsAtTheOnlineTab) {
  GameConfig::CONFIG->dailyCupConfig.levelCupRequired = 20;
  // Passing 18 opens 19, one short of the required 20, so the flag stays down; passing 19 then
  // opens 20 and raises it.
  Ladder().lastLevelUnlock = 18;
  Ladder().UpdateParamGameOver(18, 1, false, 3);
  EXPECT_FALSE(Common::needShowCircleTouchOnlineMode);
  Ladder().UpdateParamGameOver(19, 1, false, 3);
  EXPECT_EQ(Ladder().lastLevelUnlock, 20);
  EXPECT_TRUE(Common::needShowCircleTouchOnlineMode);
  // Replaying a lower level does not raise it again.
  Common::needShowCircleTouchOnlineMode = false;
  // The frontier is already 20, so this race opens nothing and the flag cleared above has to stay
  // down.
  Ladder().UpdateParamGameOver(19, 1, false, 3);
  EXPECT_FALSE(Common::needShowCircleTouchOnlineMode);
}

TEST_F(LevelDataTest, OpeningALevelAnnouncesTheAdventureMapItUnlocks) {
  LevelAdventureItemConfig desert;
  desert.level = 2;
  desert.levelCupToUnlock = 4;  // opens when level 4 is passed, that is, when level 5 opens
  GameConfig::CONFIG->levelAdventureConfig.listLevelAdventureItemConfig = {desert};

  // Passing level 3 opens level 4, which equals levelCupToUnlock and is not yet enough.
  Ladder().lastLevelUnlock = 3;
  Ladder().UpdateParamGameOver(3, 1, false, 3);
  EXPECT_EQ(Common::newUnlockAdventureLevel, 0);
  EXPECT_FALSE(Common::needShowDialogNewMapAdventureUnlocked);

  Ladder().UpdateParamGameOver(4, 1, false, 3);
  EXPECT_EQ(Common::newUnlockAdventureLevel, 2);
  EXPECT_TRUE(Common::needShowCircleTouchAdventureMode);
  EXPECT_TRUE(Common::needShowDialogNewMapAdventureUnlocked);

  // A map already bought with gems is no news.
  Common::Reset();
  // The old ladder already stands at 5. A new one at 4 lets level 5 open a second time, now with
  // the map bought.
  LevelData::DATA = std::make_shared<LevelData>();
  Ladder().lastLevelUnlock = 4;
  LevelAdventureData::DATA = std::make_shared<LevelAdventureData>();
  LevelAdventureItemData bought;
  bought.level = 2;
  bought.unlock = true;
  LevelAdventureData::DATA->dicLevel[2] = bought;
  Ladder().UpdateParamGameOver(4, 1, false, 3);
  // Shows that the level did open, so the missing announcement is due to the purchase alone.
  EXPECT_EQ(Ladder().lastLevelUnlock, 5);
  EXPECT_EQ(Common::newUnlockAdventureLevel, 0);
  EXPECT_FALSE(Common::needShowCircleTouchAdventureMode);
  EXPECT_FALSE(Common::needShowDialogNewMapAdventureUnlocked);
}

TEST_F(LevelDataTest, LevelPicksAreSavedAtOnce) {
  // Picking the last played level moves levelNeedPlay along with it, while SetLevelNeedPlay leaves
  // lastLevelPlay at 7.
  Ladder().SetLastLevelPlay(7);
  EXPECT_EQ(Saved().lastLevelPlay, 7);
  EXPECT_EQ(Saved().levelNeedPlay, 7);
  Ladder().SetLevelNeedPlay(3);
  EXPECT_EQ(Ladder().GetLevelNeedPlay(), 3);
  EXPECT_EQ(Saved().levelNeedPlay, 3);
  EXPECT_EQ(Saved().lastLevelPlay, 7);
}

TEST_F(LevelDataTest, LookupsOfTheLadder) {
  // Two 1st places, one 2nd and one 3rd give the medal counts below. The entry ranked 4 still
  // counts as passed, those ranked 0 and -1 do not.
  Ladder().dicLevel = {{1, {1, 1, true}}, {2, {2, 1, true}}, {3, {3, 2, true}}, {4, {4, 3, true}},
                       {5, {5, 0, false}}, {6, {6, -1, false}}, {7, {7, 4, true}}};
  EXPECT_EQ(Ladder().GetTotalMedal(1), 2);
  EXPECT_EQ(Ladder().GetTotalMedal(2), 1);
  EXPECT_EQ(Ladder().GetTotalMedal(3), 1);
  EXPECT_EQ(Ladder().GetRank(6), -1);
  // A level without an entry reads as 0, which keeps it apart from the -1 of a death.
  EXPECT_EQ(Ladder().GetRank(9), 0);
  EXPECT_TRUE(Ladder().GetPass(7));
  EXPECT_FALSE(Ladder().GetPass(6));
  EXPECT_FALSE(Ladder().GetPass(9));

  Ladder().lastLevelUnlock = 8;
  EXPECT_TRUE(Ladder().IsUnlockLevel(8));
  EXPECT_FALSE(Ladder().IsUnlockLevel(9));
  // Ten levels share a map, so the id is (unlock - 1) / 10 in whole numbers: 10 gives 0, 11 gives
  // 1 and 80 gives 7.
  const std::map<int, int> mapIds = {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {80, 7}};
  for (const auto& [unlock, mapId] : mapIds) {
    Ladder().lastLevelUnlock = unlock;
    EXPECT_EQ(Ladder().GetLastMapIdUnlock(), mapId) << unlock;
  }
}

}  // namespace
