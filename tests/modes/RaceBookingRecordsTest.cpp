/*
 * Books race results straight into the progress records and compares both the live objects and
 * their saved JSON with worked-out values. Each test edits the fixture's draft configuration,
 * publishes it with UseConfig(), prepares the static DATA records and then calls the booking
 * methods. Many tables run their rows in sequence on one record, so an expected value there builds
 * on the rows before it. The last test books one race into five records, drops them from memory
 * and reads them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../data/DataTestSupport.h"
#include "core/Common.h"
#include "modes/DailyCupInfo.h"
#include "modes/MissionType.h"
#include "platform/Json.h"
#include "platform/storage/SecurePrefs.h"

using data_test::DataFixture;

// What the end of a race writes into the progress records: missions, boxes, piggy bank, daily
// cups and adventure maps.
namespace {

class RaceBookingRecordsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // A copy of its own, so that edits do not touch the live configuration until UseConfig() is
    // called.
    config = std::make_shared<GameConfig>(*GameConfig::CONFIG);
  }

  // Makes the edited configuration live.
  void UseConfig() { GameConfig::Use(std::make_shared<GameConfig>(*config)); }

  static Json Saved(const char* key) {
    Json json;
    ParseJson(SecurePrefs::GetString(key), json);
    return json;
  }

  // Looks up without creating, so a box that no booking has made yet comes back as null.
  static BoxItemData* Box(BoxType type) { return BoxData::DATA->GetBoxItemData(static_cast<int>(type), false); }

  // The draft that tests edit; it has no effect before UseConfig().
  std::shared_ptr<GameConfig> config;
};

// Builds a mission that sits in a slot and can move. A map or car id of -1 accepts any map or car,
// and required is both the goal and the only entry of the value list.
MissionItemData RunningMission(MissionType type, float required, int mapId = -1, int carId = -1) {
  MissionItemData mission;
  mission.id = 0;
  mission.index = 0;
  mission.running = true;
  mission.requriedValue = required;
  MissionItemConfig entry;
  entry.type = static_cast<int>(type);
  entry.listValue = {required};
  entry.requriedMapId = mapId;
  entry.requriedCarId = carId;
  mission.itemConfig = entry;
  return mission;
}

TEST_F(RaceBookingRecordsTest, MissionsProgressOnlyWhenTheRaceMatches) {
  struct Update {
    MissionType type;
    int64_t value;
    int mapId;
    int carId;
  };
  struct Case {
    const char* name;
    MissionItemData mission;
    std::vector<Update> updates;
    float expected;
  };
  // Each of these three differs from a mission that would advance in a single property, so the
  // missing progress can be put down to that property.
  MissionItemData idle = RunningMission(MissionType::RACE, 1000.0f);
  idle.running = false;
  MissionItemData done = RunningMission(MissionType::RACE, 1000.0f);
  done.complete = true;
  MissionItemData unconfigured = RunningMission(MissionType::RACE, 1000.0f);
  unconfigured.itemConfig.reset();

  // Progress adds up and stops at the goal: 400 + 300 gives 700, while 2000 + 2000 against a goal
  // of 2500 gives 2500. A required map or car has to match exactly; one that differs leaves the
  // progress at 0.
  const Case cases[] = {
      {"any map and car", RunningMission(MissionType::RACE, 1000.0f), {{MissionType::RACE, 600, 2, 1}}, 600.0f},
      {"adds up over races", RunningMission(MissionType::RACE, 1000.0f),
       {{MissionType::RACE, 400, 0, 0}, {MissionType::RACE, 300, 1, 0}}, 700.0f},
      {"capped at the goal", RunningMission(MissionType::RACE, 1000.0f), {{MissionType::RACE, 1500, 0, 0}}, 1000.0f},
      {"capped after several races", RunningMission(MissionType::COLLECT_COIN, 2500.0f),
       {{MissionType::COLLECT_COIN, 2000, -1, -1}, {MissionType::COLLECT_COIN, 2000, -1, -1}}, 2500.0f},
      {"on its map", RunningMission(MissionType::RACE, 1000.0f, 3), {{MissionType::RACE, 500, 3, 0}}, 500.0f},
      {"on another map", RunningMission(MissionType::RACE, 1000.0f, 3), {{MissionType::RACE, 500, 2, 0}}, 0.0f},
      {"with its car", RunningMission(MissionType::RACE, 1000.0f, -1, 2), {{MissionType::RACE, 500, 0, 2}}, 500.0f},
      {"with another car", RunningMission(MissionType::RACE, 1000.0f, -1, 2), {{MissionType::RACE, 500, 0, 1}},
       0.0f},
      // Only RACE carries the map, so a map-bound coin mission cannot move.
      {"map-bound coins", RunningMission(MissionType::COLLECT_COIN, 1000.0f, 3),
       {{MissionType::COLLECT_COIN, 500, -1, -1}}, 0.0f},
      {"other type", RunningMission(MissionType::FLIP, 5.0f), {{MissionType::AIR_TIME, 3, -1, -1}}, 0.0f},
      {"flips", RunningMission(MissionType::FLIP, 5.0f), {{MissionType::FLIP, 3, -1, -1}}, 3.0f},
      {"not in a slot", idle, {{MissionType::RACE, 500, 0, 0}}, 0.0f},
      {"already complete", done, {{MissionType::RACE, 500, 0, 0}}, 0.0f},
      {"without configuration", unconfigured, {{MissionType::RACE, 500, 0, 0}}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MissionData::DATA = std::make_shared<MissionData>();
    MissionData::DATA->listMission = {c.mission};
    for (const Update& u : c.updates) MissionData::DATA->UpdateMission(u.type, u.value, u.mapId, u.carId);
    EXPECT_FLOAT_EQ(MissionData::DATA->listMission[0].progressValue, c.expected);
    // Storage is not cleared between rows. The row for another map expects a saved 0 right after a
    // row that saved 500, so a nonzero update has to save even when no mission moves.
    EXPECT_FLOAT_EQ(Saved(MissionData::PREF_MISSION_DATA)["listMission"][0]["progressValue"].get<float>(), c.expected);
  }
}

TEST_F(RaceBookingRecordsTest, AZeroMissionUpdateSavesNothing) {
  MissionData::DATA = std::make_shared<MissionData>();
  MissionData::DATA->listMission = {RunningMission(MissionType::COLLECT_COIN, 1000.0f)};
  // A value of zero ends before the save, so the key must not appear.
  MissionData::DATA->UpdateMission(MissionType::COLLECT_COIN, 0, -1, -1);
  EXPECT_FALSE(SecurePrefs::HasKey(MissionData::PREF_MISSION_DATA));
  EXPECT_FLOAT_EQ(MissionData::DATA->listMission[0].progressValue, 0.0f);

  // Several running missions of one kind all move with one race.
  MissionData::DATA->listMission.push_back(RunningMission(MissionType::COLLECT_COIN, 300.0f));
  // The 400 coins are credited in full to both missions and not split: the first reaches 400 of
  // 1000, the second stops at its goal of 300.
  MissionData::DATA->UpdateMission(MissionType::COLLECT_COIN, 400, -1, -1);
  EXPECT_FLOAT_EQ(MissionData::DATA->listMission[0].progressValue, 400.0f);
  EXPECT_FLOAT_EQ(MissionData::DATA->listMission[1].progressValue, 300.0f);
}

TEST_F(RaceBookingRecordsTest, ACupWinWithoutBoxConfigurationChangesNothing) {
  BoxConfig timerAfterWin;
  timerAfterWin.type = static_cast<int>(BoxType::TIMER_AFTER_WIN_RACE);
  config->listBoxConfig = {timerAfterWin};
  UseConfig();
  BoxData::DATA = std::make_shared<BoxData>();
  // Only the timer box is configured. Without a configured win box the whole booking is skipped,
  // the timer box and the requested save included.
  BoxData::DATA->WinOneRace(5000, true);
  EXPECT_TRUE(BoxData::DATA->dicBoxData.empty());
  EXPECT_TRUE(Signals(GameDataSignal::BOX_UNLOCK).empty());
  EXPECT_FALSE(SecurePrefs::HasKey(BoxData::PREF_BOX_DATA));
}

TEST_F(RaceBookingRecordsTest, CupWinsFillTheWinBoxAndTheFirstOneRewardsTheTimerBox) {
  BoxConfig win;
  win.type = static_cast<int>(BoxType::WIN_SOME_RACE);
  win.winSomeRaceRequired = 3;
  win.ratioCoinRewardWinRace = 0.1f;
  win.coinBonus = 5000;
  win.numBoosterBonus = 0;
  BoxConfig timerAfterWin;
  timerAfterWin.type = static_cast<int>(BoxType::TIMER_AFTER_WIN_RACE);
  timerAfterWin.coinBonus = 100;
  timerAfterWin.numBoosterBonus = 1;
  config->listBoxConfig = {win, timerAfterWin};
  UseConfig();
  BoxData::DATA = std::make_shared<BoxData>();

  // With false as the second argument the win changes the boxes in memory but stores nothing.
  BoxData::DATA->WinOneRace(1234, false);
  EXPECT_FALSE(SecurePrefs::HasKey(BoxData::PREF_BOX_DATA));
  ASSERT_NE(Box(BoxType::WIN_SOME_RACE), nullptr);
  EXPECT_EQ(Box(BoxType::WIN_SOME_RACE)->numWinRace, 1);
  // The share is 0.1 of 1234 = 123.4, cut to 123 and added to the configured 5000.
  EXPECT_EQ(Box(BoxType::WIN_SOME_RACE)->coinBonus, 5000 + 123);
  // Kept and read until the end of the test, so the entry must stay in place through the later
  // wins and the reset.
  BoxItemData* timer = Box(BoxType::TIMER_AFTER_WIN_RACE);
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->hasReward);
  // The reward is ready at once and no countdown is started for it.
  EXPECT_FALSE(timer->startTimer);
  // The win box's coins, not the timer box's own, set the floor of the reward.
  EXPECT_EQ(timer->coinBonus, 5000);
  // Remembered to show below that a second win does not hand out boosters again.
  const int boosters = timer->boosterSpeed + timer->boosterJump + timer->boosterFuel;
  EXPECT_EQ(boosters, 1);
  // The order counts: the win box is announced before the timer box it rewards.
  std::vector<int> pushed;
  for (const auto& s : Signals(GameDataSignal::BOX_UNLOCK)) pushed.push_back(s.id);
  EXPECT_EQ(pushed, (std::vector<int>{static_cast<int>(BoxType::WIN_SOME_RACE),
                                      static_cast<int>(BoxType::TIMER_AFTER_WIN_RACE)}));

  // A second win counts, but the timer box keeps the first reward (and its boosters).
  signals.clear();
  // 9000 coins lie above the floor of 5000 and would raise the reward if it were given again. The
  // win box still gets its share of 900.
  BoxData::DATA->WinOneRace(9000, true);
  EXPECT_EQ(Box(BoxType::WIN_SOME_RACE)->numWinRace, 2);
  EXPECT_EQ(Box(BoxType::WIN_SOME_RACE)->coinBonus, 5000 + 123 + 900);
  EXPECT_EQ(timer->coinBonus, 5000);
  EXPECT_EQ(timer->boosterSpeed + timer->boosterJump + timer->boosterFuel, boosters);
  // A timer box that already holds its reward sends no further signal.
  ASSERT_EQ(Signals(GameDataSignal::BOX_UNLOCK).size(), 1u);
  EXPECT_EQ(Signals(GameDataSignal::BOX_UNLOCK)[0].id, static_cast<int>(BoxType::WIN_SOME_RACE));
  Json saved = Saved(BoxData::PREF_BOX_DATA);
  EXPECT_EQ(saved["dicBoxData"]["WIN_SOME_RACE"]["numWinRace"], 2);
  EXPECT_EQ(saved["dicBoxData"]["TIMER_AFTER_WIN_RACE"]["hasReward"], true);

  // Wins past the target are not counted; coins still are.
  BoxData::DATA->WinOneRace(0, true);
  // The win before this one brought the count from 2 to 3, the target. This one leaves it at 3 but
  // still adds 0.1 of 10 = 1 coin.
  BoxData::DATA->WinOneRace(10, true);
  EXPECT_EQ(Box(BoxType::WIN_SOME_RACE)->numWinRace, 3);
  EXPECT_EQ(Box(BoxType::WIN_SOME_RACE)->coinBonus, 5000 + 123 + 900 + 1);

  // Once opened (reset), the next win rewards it again, with more coins than the floor.
  BoxData::DATA->ResetBoxData(static_cast<int>(BoxType::TIMER_AFTER_WIN_RACE), false);
  // The reset cleared the waiting reward, so this win gives a new one. It is the larger of the
  // coins and the floor: 8000 against 5000.
  BoxData::DATA->WinOneRace(8000, true);
  EXPECT_TRUE(timer->hasReward);
  EXPECT_EQ(timer->coinBonus, 8000);
}

// The share has to follow the ratio as written in decimal. The float nearest to 0.7 is slightly
// smaller, so widening it to double, multiplying by 10 and cutting gives 6 where 7 is expected.
// Real fractions are still dropped: 0.25 of 3 gives 0 and 1.5 of 7 gives 10.
TEST_F(RaceBookingRecordsTest, TheWinBoxShareIsTheWholePartOfTheWrittenRatio) {
  struct Case {
    float ratio;
    int64_t coins;
    int64_t share;
  } cases[] = {{0.1f, 1234, 123}, {0.7f, 10, 7}, {0.3f, 10, 3}, {0.25f, 3, 0}, {0.1f, 0, 0}, {1.5f, 7, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ratio) + " of " + std::to_string(c.coins));
    BoxConfig win;
    win.type = static_cast<int>(BoxType::WIN_SOME_RACE);
    win.ratioCoinRewardWinRace = c.ratio;
    // With a base of zero, coinBonus is the share alone.
    win.coinBonus = 0;
    config->listBoxConfig = {win};
    UseConfig();
    // A new record for each row, as the shares would otherwise add up.
    BoxData::DATA = std::make_shared<BoxData>();
    BoxData::DATA->WinOneRace(c.coins, false);
    EXPECT_EQ(Box(BoxType::WIN_SOME_RACE)->coinBonus, c.share);
  }
}

TEST_F(RaceBookingRecordsTest, PiggyBankStaysBetweenEmptyAndFull) {
  config->piggyConfig.maxGem = 25;
  config->piggyConfig.gemEachWinCup = 10;
  UseConfig();
  PiggyData::Load();
  struct Step {
    int64_t dGem;
    int64_t gem;
  } steps[] = {{10, 10}, {10, 20}, {10, 25}, {-7, 18}, {-30, 0}, {0, 0}};
  // The steps build on each other: 20 + 10 is cut to the ceiling of 25, 25 - 7 leaves 18, and 18 -
  // 30 stops at 0.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.dGem);
    PiggyData::DATA->UpdateGem(step.dGem);
    EXPECT_EQ(PiggyData::DATA->gem, step.gem);
    // Nothing here calls Save(), so UpdateGem has to store the new amount itself.
    EXPECT_EQ(Saved(PiggyData::PREF_PIGGY_DATA)["gem"], step.gem);
  }
}

TEST_F(RaceBookingRecordsTest, OnlyAPiggyGiftIsAnnouncedOnTheHomeScreen) {
  config->piggyConfig.maxGem = 100;
  UseConfig();
  PiggyData::Load();
  // Set directly, so that no announcement is made, and far enough from 0 and 100 that neither step
  // below is cut.
  PiggyData::DATA->gem = 50;
  PiggyData::DATA->UpdateGem(-20);
  EXPECT_FALSE(Common::showBonusPiggyInHome);
  EXPECT_EQ(Common::dGemBonusPiggy, 0);
  PiggyData::DATA->UpdateGem(10);
  EXPECT_TRUE(Common::showBonusPiggyInHome);
  EXPECT_EQ(Common::dGemBonusPiggy, 10);

  // Without a configured ceiling the bank holds nothing.
  config->piggyConfig.maxGem = 0;
  UseConfig();
  PiggyData::DATA->UpdateGem(10);
  // The bank held 40 before this call. A ceiling of zero does more than refuse the 10 gems: it
  // empties the bank.
  EXPECT_EQ(PiggyData::DATA->gem, 0);
}

// The first four fields describe the race, the others the cup's entry after it. Rows are filled by
// position.
struct CupRace {
  bool finish;
  float time;
  int distance;
  int car;
  // The entry afterwards.
  float bestTime;
  int64_t bestDistance;
  int bestCar;
  bool finished;
};

// Plays the races in order on one cup and checks the entry after each. The play count starts at 0,
// so the cup must not have been raced before.
void RunCupRaces(int cupId, int type, const std::vector<CupRace>& races) {
  int plays = 0;
  for (const CupRace& race : races) {
    SCOPED_TRACE("race " + std::to_string(plays + 1));
    DailyCupData::DATA->FinishDailyCup(cupId, type, race.finish, race.time, race.distance, race.car);
    ++plays;
    const DailyCupItemData* item = DailyCupData::DATA->GetDailyCupItemData(cupId, type);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->cupId, cupId);
    EXPECT_EQ(item->type, type);
    EXPECT_EQ(item->numPlay, plays);
    EXPECT_FLOAT_EQ(item->bestTimePlay, race.bestTime);
    EXPECT_EQ(item->bestDistance, race.bestDistance);
    EXPECT_EQ(item->carId, race.bestCar);
    EXPECT_EQ(item->finish, race.finished);
  }
}

TEST_F(RaceBookingRecordsTest, ATimeCupKeepsItsFastestFinish) {
  DailyCupData::Load();
  // Asking for a cup that was never raced gives null and not an empty entry.
  EXPECT_EQ(DailyCupData::DATA->GetDailyCupItemData(41, DailyCupInfo::TYPE_TIME), nullptr);
  // Only a finish can set the time. The crash after 10 s does not beat 75.2, and the 0 left by the
  // first crash means no time yet, so 75.2 replaces it although it is larger. The car changes
  // together with the best time, and finish stays true after a later crash. Distance is not
  // recorded for this type.
  RunCupRaces(41, DailyCupInfo::TYPE_TIME,
              {
                  {false, 30.0f, 400, 5, 0.0f, 0, 0, false},    // a crash counts a play only
                  {true, 75.2f, 2000, 1, 75.2f, 0, 1, true},
                  {true, 80.1f, 2000, 2, 75.2f, 0, 1, true},
                  {false, 10.0f, 300, 4, 75.2f, 0, 1, true},    // a short crash is no record
                  {true, 70.0f, 2000, 3, 70.0f, 0, 3, true},
              });
  Json saved = Saved(DailyCupData::PREF_DAILY_CUP_DATA);
  EXPECT_EQ(saved["dicLevel"]["41"]["numPlay"], 5);
  EXPECT_FLOAT_EQ(saved["dicLevel"]["41"]["bestTimePlay"].get<float>(), 70.0f);
}

TEST_F(RaceBookingRecordsTest, ADistanceCupKeepsItsLongestRun) {
  DailyCupData::Load();
  // A longer run wins whatever its time, so 1800 in 90 s replaces 500 in 35 s. At equal distance
  // the shorter time wins: 35 s replaces 40 s, and 50 s changes nothing. Time and car are taken
  // over together with the winning run, and runs that end in a crash count as well.
  RunCupRaces(42, DailyCupInfo::TYPE_DISTANCE,
              {
                  {false, 40.0f, 500, 1, 40.0f, 500, 1, false},
                  {false, 20.0f, 400, 2, 40.0f, 500, 1, false},
                  {false, 35.0f, 500, 3, 35.0f, 500, 3, false},  // as far, sooner
                  {false, 50.0f, 500, 4, 35.0f, 500, 3, false},  // as far, later
                  {true, 90.0f, 1800, 5, 90.0f, 1800, 5, true},
                  {false, 10.0f, 0, 6, 90.0f, 1800, 5, true},
              });
}

TEST_F(RaceBookingRecordsTest, FreeDailyCupRacesFollowTheConfiguration) {
  // A race is free while numPlay is below numFreePlay, so a setting of 0 gives no free race at
  // all.
  struct Case {
    int numFreePlay;
    int numPlay;
    bool free;
  } cases[] = {{1, 0, true}, {1, 1, false}, {2, 1, true}, {2, 2, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.numPlay) + " of " + std::to_string(c.numFreePlay));
    config->dailyCupConfig.numFreePlay = c.numFreePlay;
    UseConfig();
    DailyCupItemData item;
    item.numPlay = c.numPlay;
    EXPECT_EQ(item.IsPlayAble(), c.free);
  }

  // The play is counted by the race itself.
  config->dailyCupConfig.numFreePlay = 1;
  UseConfig();
  DailyCupData::Load();
  // The race ends in a crash, which uses up the one free play just as a finish would.
  DailyCupData::DATA->FinishDailyCup(7, DailyCupInfo::TYPE_TIME, false, 12.0f, 100, 0);
  EXPECT_FALSE(DailyCupData::DATA->GetDailyCupItemData(7, DailyCupInfo::TYPE_TIME)->IsPlayAble());
}

// Adds one configured adventure map, 2000 long, and selects it, so that a test only has to
// describe the race.
class AdventureBookingTest : public RaceBookingRecordsTest {
 protected:
  static constexpr int MAP = 7;

  void SetUp() override {
    // Has to come first, since the base creates the draft configuration that is edited below.
    RaceBookingRecordsTest::SetUp();
    LevelAdventureItemConfig map;
    map.level = MAP;
    map.name = "Dunes";
    map.mapDistance = 2000;
    config->levelAdventureConfig.listLevelAdventureItemConfig = {map};
    UseConfig();
    GameData::Load();
    // Selected after the load, so that the choice lands in the record the tests work on.
    LevelAdventureData::DATA->selectedLevel = MAP;
  }

  // The booking takes no car argument and reads the selected car from the profile, so the car has
  // to be set before the call.
  void Race(bool finish, int distance, float time, int car, const std::vector<std::string>& chests = {}) {
    GameData::DATA->carData.selectedCarId = car;
    LevelAdventureData::DATA->UpdateMapDataGameOverCurrentMap(finish, distance, time, chests);
  }

  // Valid only once the map has an entry; before that, at() throws.
  const LevelAdventureItemData& Entry() const { return LevelAdventureData::DATA->dicLevel.at(MAP); }
};

TEST_F(AdventureBookingTest, TheBestRunOfAMapKeepsItsDistanceTimeAndCar) {
  EXPECT_EQ(LevelAdventureData::DATA->CurrentMaxDistance(), 0);
  // The rows run in sequence on one entry. A greater distance wins, and at equal distance the
  // shorter time does, taking its car along. A finish counts as the map's 2000 whether 1990 or
  // 2015 was driven, so finishes compete by time alone.
  struct Step {
    const char* name;
    bool finish;
    int distance;
    float time;
    int car;
    int best;
    float bestTime;
    int bestCar;
  } steps[] = {
      {"first crash", false, 1234, 50.0f, 1, 1234, 50.0f, 1},
      {"shorter", false, 900, 20.0f, 2, 1234, 50.0f, 1},
      {"same distance, faster", false, 1234, 45.0f, 3, 1234, 45.0f, 3},
      {"same distance, slower", false, 1234, 60.0f, 4, 1234, 45.0f, 3},
      {"finish counts the whole map", true, 1990, 80.0f, 5, 2000, 80.0f, 5},
      {"faster finish", true, 2015, 70.0f, 6, 2000, 70.0f, 6},
      {"slower finish", true, 2000, 75.0f, 7, 2000, 70.0f, 6},
      {"crash after a finish", false, 1500, 40.0f, 8, 2000, 70.0f, 6},
  };
  int64_t totalDistance = 0;
  float totalTime = 0.0f;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Race(s.finish, s.distance, s.time, s.car);
    // The totals grow with each race, records or not, and a finish adds 2000 instead of the
    // distance driven. Over the eight rows this makes 12102 in distance and 440 s.
    totalDistance += s.finish ? 2000 : s.distance;
    totalTime += s.time;
    EXPECT_EQ(Entry().level, MAP);
    EXPECT_EQ(Entry().BestDistance(), s.best);
    EXPECT_EQ(LevelAdventureData::DATA->CurrentMaxDistance(), s.best);
    EXPECT_FLOAT_EQ(Entry().timePlay, s.bestTime);
    EXPECT_EQ(Entry().carId, s.bestCar);
    EXPECT_EQ(Entry().totalDistance, totalDistance);
    EXPECT_FLOAT_EQ(Entry().totalTimePlay, totalTime);
  }
  Json saved = Saved(LevelAdventureData::PREF_LEVEL_ADVENTURE_DATA);
  // Car 6 drove the 70 s finish, the best run; the two races after it did not change that.
  EXPECT_EQ(saved["dicLevel"]["7"]["carId"], 6);
  EXPECT_EQ(saved["dicLevel"]["7"]["totalDistance"], totalDistance);
}

TEST_F(AdventureBookingTest, AStoredDistanceBeyondTheMapIsCappedAndBroughtBack) {
  LevelAdventureItemData old;
  old.level = MAP;
  old.bestDistance = 2500;
  old.timePlay = 90.0f;
  old.carId = 1;
  LevelAdventureData::DATA->dicLevel[MAP] = old;
  // The stored 2500 is still in the entry here; only the value handed out is limited to the map's
  // length.
  EXPECT_EQ(LevelAdventureData::DATA->CurrentMaxDistance(), 2000);

  // The finish counts as 2000 and ties with the capped old record. The old 90 s beats 95 s, so
  // time and car stay, while the stored distance is brought down to 2000.
  Race(true, 2000, 95.0f, 2);
  EXPECT_EQ(Entry().bestDistance, 2000);
  EXPECT_FLOAT_EQ(Entry().timePlay, 90.0f);
  EXPECT_EQ(Entry().carId, 1);
}

TEST_F(AdventureBookingTest, ChestsAreRecordedOnce) {
  Race(false, 300, 10.0f, 0, {"chest1", "chest2"});
  // Repeats one chest from the earlier race and names another twice in the same call; both must
  // end up in the list once, in the order first seen.
  Race(false, 200, 10.0f, 0, {"chest2", "chest3", "chest3"});
  Race(false, 100, 10.0f, 0);
  EXPECT_EQ(Entry().listChestRewardCollected, (std::vector<std::string>{"chest1", "chest2", "chest3"}));
  EXPECT_EQ(Saved(LevelAdventureData::PREF_LEVEL_ADVENTURE_DATA)["dicLevel"]["7"]["listChestRewardCollected"].size(),
            3u);
}

TEST_F(AdventureBookingTest, AMapWithoutConfigurationOrAProfileStillRecordsTheRace) {
  // No map is configured under this number, so there is no length to replace or cap the distance:
  // the finish keeps the 1500 driven.
  LevelAdventureData::DATA->selectedLevel = MAP + 1;
  GameData::DATA.reset();
  // Calls the booking directly because Race() would dereference the profile that was just reset.
  // Without a profile the car is recorded as 0.
  LevelAdventureData::DATA->UpdateMapDataGameOverCurrentMap(true, 1500, 60.0f, {"c"});
  const LevelAdventureItemData& entry = LevelAdventureData::DATA->dicLevel.at(MAP + 1);
  EXPECT_EQ(entry.level, MAP + 1);
  EXPECT_EQ(entry.bestDistance, 1500);
  EXPECT_EQ(entry.carId, 0);
  EXPECT_EQ(LevelAdventureData::DATA->CurrentMaxDistance(), 1500);
}

TEST_F(AdventureBookingTest, EveryRecordReadsBackWhatTheRaceWrote) {
  config->piggyConfig.maxGem = 50;
  BoxConfig win;
  win.type = static_cast<int>(BoxType::WIN_SOME_RACE);
  win.coinBonus = 1000;
  win.numBoosterBonus = 0;
  config->listBoxConfig = {win};
  config->missionConfig.listMission = {MissionItemConfig{}};  // entry 0 exists, so today's list stays
  UseConfig();
  MissionData::DATA->listMission = {RunningMission(MissionType::RACE, 1000.0f)};
  MissionData::DATA->lastDate = 20240305;

  // Each booking from here on has to store its own record, as the test never calls Save().
  Race(false, 640, 33.5f, 2, {"chest1"});
  MissionData::DATA->UpdateMission(MissionType::RACE, 640, MAP, 2);
  BoxData::DATA->WinOneRace(2000, true);
  PiggyData::DATA->UpdateGem(15);
  DailyCupData::DATA->FinishDailyCup(9, DailyCupInfo::TYPE_TIME, true, 61.25f, 1500, 2);

  // The texts are taken before the records are dropped and serve as the reference after loading.
  const std::string adventure = ToJsonText(*LevelAdventureData::DATA);
  const std::string missions = ToJsonText(*MissionData::DATA);
  const std::string boxes = ToJsonText(*BoxData::DATA);
  // All five are dropped before the first load, so no value below can come from memory.
  LevelAdventureData::DATA.reset();
  MissionData::DATA.reset();
  BoxData::DATA.reset();
  PiggyData::DATA.reset();
  DailyCupData::DATA.reset();
  LevelAdventureData::Load();
  MissionData::Load();
  BoxData::Load();
  PiggyData::Load();
  DailyCupData::Load();

  EXPECT_EQ(ToJsonText(*LevelAdventureData::DATA), adventure);
  EXPECT_EQ(LevelAdventureData::DATA->CurrentMaxDistance(), 640);
  EXPECT_EQ(ToJsonText(*MissionData::DATA), missions);
  EXPECT_FLOAT_EQ(MissionData::DATA->listMission.at(0).progressValue, 640.0f);
  EXPECT_EQ(ToJsonText(*BoxData::DATA), boxes);
  EXPECT_EQ(Box(BoxType::WIN_SOME_RACE)->numWinRace, 1);
  // The ratio was left at its default: 200 of the 2000 coins are added to the base of 1000, a
  // share of 0.1.
  EXPECT_EQ(Box(BoxType::WIN_SOME_RACE)->coinBonus, 1200);
  EXPECT_EQ(PiggyData::DATA->gem, 15);
  const DailyCupItemData* cup = DailyCupData::DATA->GetDailyCupItemData(9, DailyCupInfo::TYPE_TIME);
  ASSERT_NE(cup, nullptr);
  EXPECT_FLOAT_EQ(cup->bestTimePlay, 61.25f);
  EXPECT_EQ(cup->numPlay, 1);
  // The records must also read back without a single complaint, which equal values alone would not
  // show.
  EXPECT_TRUE(log->errors.empty());
}

}  // namespace
