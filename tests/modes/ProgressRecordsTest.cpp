/*
 * Pins down how the progress records are stored: under which key, with which JSON names and order,
 * and what loading makes of partial, wrong or unreadable text. Most tests follow one path: fill
 * the static DATA, call Save(), look at the stored text, reset DATA and call Load(), so that what
 * is compared afterwards can only come from storage. Tests whose Load() depends on configuration
 * publish an edited GameConfig first. Error lines are read from the fixture's log.
 */
#include <gtest/gtest.h>

#include <string>

#include "../data/DataTestSupport.h"
#include "platform/Json.h"
#include "platform/storage/SecurePrefs.h"

using data_test::DataFixture;
using data_test::FIXED_NOW_MS;

// The saved forms of the progress records: keys, JSON shape and what a bad text does.
namespace {

class ProgressRecordsTest : public DataFixture {
 protected:
  static Json Saved(const char* key) {
    Json json;
    // The parse result is not checked here; a missing or broken text shows up as a mismatch in the
    // caller's expectations.
    ParseJson(SecurePrefs::GetString(key), json);
    return json;
  }
};

TEST_F(ProgressRecordsTest, LevelDataKeepsItsLadderUnderItsKey) {
  LevelData::Load();
  EXPECT_EQ(LevelData::DATA->lastLevelUnlock, 1);
  EXPECT_EQ(LevelData::DATA->levelNeedPlay, 1);
  LevelData::DATA->lastLevelUnlock = 6;
  LevelData::DATA->dicLevel[5] = {5, 2, true};
  LevelData::Save();
  // Comparing the whole text fixes names, order and number format, so renaming or moving a field
  // fails here. The integer map key 5 becomes the string "5".
  EXPECT_EQ(SecurePrefs::GetString(LevelData::PREF_LEVEL_DATA),
            R"({"lastLevelUnlock":6,"lastLevelPlay":1,"levelNeedPlay":1,"dicLevel":{"5":{"level":5,"rank":2,"pass":true}}})");
  // Without the reset, the checks after Load() could pass on the object still in memory.
  LevelData::DATA.reset();
  LevelData::Load();
  EXPECT_EQ(LevelData::DATA->lastLevelUnlock, 6);
  EXPECT_EQ(LevelData::DATA->dicLevel.at(5).rank, 2);

  // A text without dicLevel gives an empty map.
  SecurePrefs::SetString(LevelData::PREF_LEVEL_DATA, R"({"lastLevelUnlock":9})");
  LevelData::Load();
  // The value from the shorter text replaces the 6, and the entry for level 5 is gone: Load() does
  // not merge into the old record.
  EXPECT_EQ(LevelData::DATA->lastLevelUnlock, 9);
  EXPECT_TRUE(LevelData::DATA->dicLevel.empty());
}

TEST_F(ProgressRecordsTest, AdventureAndDailyCupRecordsRoundTripTheirEntries) {
  LevelAdventureData::Load();
  LevelAdventureData::DATA->selectedLevel = 3;
  LevelAdventureItemData map;
  map.level = 3;
  map.carId = 2;
  map.bestDistance = 1234;
  map.timePlay = 61.5f;
  map.totalDistance = 5000;
  map.unlock = true;
  map.listChestRewardCollected = {"map3_chest1"};
  LevelAdventureData::DATA->dicLevel[3] = map;
  LevelAdventureData::Save();
  Json adventure = Saved(LevelAdventureData::PREF_LEVEL_ADVENTURE_DATA);
  EXPECT_EQ(adventure["dicLevel"]["3"]["listChestRewardCollected"], Json::parse(R"(["map3_chest1"])"));
  // 61.5 has an exact binary form, so its text can be compared digit for digit.
  EXPECT_EQ(adventure["dicLevel"]["3"]["timePlay"].dump(), "61.5");

  DailyCupData::Load();
  DailyCupItemData cup;
  cup.cupId = 41;
  cup.type = 1;
  cup.bestDistance = 900;
  cup.numPlay = 2;
  DailyCupData::DATA->dicLevel[41] = cup;
  DailyCupData::Save();
  Json daily = Saved(DailyCupData::PREF_DAILY_CUP_DATA);
  std::vector<std::string> keys;
  // Collects the keys in stored order, which makes the order of the fields part of what is
  // checked.
  for (const auto& [key, value] : daily["dicLevel"]["41"].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"cupId", "type", "bestTimePlay", "bestDistance", "carId", "finish",
                                            "numPlay"}));

  LevelAdventureData::DATA.reset();
  DailyCupData::DATA.reset();
  LevelAdventureData::Load();
  DailyCupData::Load();
  // Comparing the JSON texts covers each saved field of the entry at once.
  EXPECT_EQ(ToJsonText(LevelAdventureData::DATA->dicLevel.at(3)), ToJsonText(map));
  EXPECT_EQ(DailyCupData::DATA->dicLevel.at(41).numPlay, 2);
}

TEST_F(ProgressRecordsTest, BoxesAreKeyedByTypeNameAndTheTimerBoxExistsFromTheStart) {
  // Announced up front for the bad value stored at the end; the check for an empty log further
  // down shows that nothing was reported before it.
  log->ExpectError("BoxData: saved pref_box_data has a bad value");
  auto config = std::make_shared<GameConfig>(*GameConfig::CONFIG);
  BoxConfig timer;
  timer.type = static_cast<int>(BoxType::TIMER);
  timer.coinBonus = 2500;
  timer.numBoosterBonus = 2;
  config->listBoxConfig = {timer};
  GameConfig::Use(config);

  BoxData::Load();
  const BoxItemData* box = BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::TIMER), false);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->coinBonus, 2500);
  // The timer start is kept in seconds, while the fixed clock counts milliseconds.
  EXPECT_EQ(box->timeStartTimer, FIXED_NOW_MS / 1000);
  // How the two boosters are spread over the three kinds is left open, so only their sum is
  // compared.
  EXPECT_EQ(box->boosterSpeed + box->boosterJump + box->boosterFuel, 2);
  // The test has not called Save() yet, so the new timer box was stored without being asked for.
  Json saved = Saved(BoxData::PREF_BOX_DATA);
  ASSERT_TRUE(saved["dicBoxData"].contains("TIMER")) << saved.dump();
  EXPECT_EQ(saved["dicBoxData"]["TIMER"]["type"], 2);

  // Passing true creates the missing box; with false the lookup would give null here.
  BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::WIN_SOME_RACE), true)->numWinRace = 4;
  BoxData::Save();
  BoxData::DATA.reset();
  BoxData::Load();
  EXPECT_EQ(BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::WIN_SOME_RACE), false)->numWinRace, 4);
  EXPECT_EQ(BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::TIMER), false)->coinBonus, 2500);
  EXPECT_TRUE(log->errors.empty());

  // A bad value inside a box is reported with its path like any other.
  SecurePrefs::SetString(BoxData::PREF_BOX_DATA, R"({"dicBoxData":{"TIMER":{"type":2,"coinBonus":"x"},"BOGUS":{}}})");
  BoxData::Load();
  // The unknown name BOGUS adds no line of its own: the single error is the one for coinBonus.
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_NE(log->errors[0].find("dicBoxData.TIMER.coinBonus"), std::string::npos) << log->errors[0];
}

TEST_F(ProgressRecordsTest, StarsFillTheStarBoxUpToItsTarget) {
  auto config = std::make_shared<GameConfig>(*GameConfig::CONFIG);
  BoxConfig star;
  star.type = static_cast<int>(BoxType::COLLECT_STAR);
  star.starRequired = 10;
  star.numBoosterBonus = 0;
  config->listBoxConfig = {star};
  GameConfig::Use(config);
  BoxData::Load();
  // Zero stars must not even create the box, which is why the lookup after it expects null.
  BoxData::DATA->CollectedStar(0, true);
  EXPECT_EQ(BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::COLLECT_STAR), false), nullptr);
  BoxData::DATA->CollectedStar(7, true);
  BoxData::DATA->CollectedStar(5, true);
  const BoxItemData* box = BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::COLLECT_STAR), false);
  // 7 + 5 = 12 is cut to the required 10.
  EXPECT_EQ(box->starCollected, 10);
  EXPECT_EQ(box->boosterSpeed + box->boosterJump + box->boosterFuel, 0);
  // Three calls give two signals, and the call that overshoots the target still counts as one of
  // them.
  EXPECT_EQ(Signals(GameDataSignal::BOX_UNLOCK).size(), 2u);
  EXPECT_EQ(Saved(BoxData::PREF_BOX_DATA)["dicBoxData"]["COLLECT_STAR"]["starCollected"], 10);
}

TEST_F(ProgressRecordsTest, MissionsKeepTheirConfigurationCopy) {
  // A pool of five, so that the saved ids below stay valid.
  auto config = std::make_shared<GameConfig>(*GameConfig::CONFIG);
  config->missionConfig.listMission.assign(5, MissionItemConfig{});
  GameConfig::Use(config);
  MissionData::Load();
  // With nothing saved, Load() builds the list from the pool, one mission for each of its five
  // entries.
  EXPECT_EQ(MissionData::DATA->listMission.size(), 5u);
  MissionItemData mission;
  mission.id = 4;
  mission.index = 1;
  mission.running = true;
  mission.requriedValue = 1000.0f;
  MissionItemConfig entry;
  entry.type = 0;
  entry.listValue = {500.0f, 1000.0f};
  entry.requriedMapId = 3;
  entry.reward.coin = 1500;
  mission.itemConfig = entry;
  // Has no itemConfig, which must be saved as null and come back as an empty optional, not as a
  // default configuration.
  MissionItemData bare;
  bare.id = 0;
  MissionData::DATA->listMission = {mission, bare};
  MissionData::DATA->lastDate = 20240305;
  MissionData::Save();
  Json saved = Saved(MissionData::PREF_MISSION_DATA);
  EXPECT_EQ(saved["listMission"][0]["itemConfig"]["reward"]["coin"], 1500);
  EXPECT_EQ(saved["listMission"][0]["itemConfig"]["requriedMapId"], 3);
  EXPECT_TRUE(saved["listMission"][1]["itemConfig"].is_null());
  MissionData::DATA.reset();
  MissionData::Load();
  ASSERT_EQ(MissionData::DATA->listMission.size(), 2u);
  EXPECT_EQ(MissionData::DATA->lastDate, 20240305);
  EXPECT_EQ(MissionData::DATA->listMission[0].itemConfig->listValue, (std::vector<float>{500.0f, 1000.0f}));
  EXPECT_FALSE(MissionData::DATA->listMission[1].itemConfig.has_value());
}

TEST_F(ProgressRecordsTest, EveryRecordSurvivesGarbageWithACopyAndOneLine) {
  // The expected part of the message is the same for each record; the record's name in front of it
  // is checked in the loop.
  log->ExpectError("is unreadable");
  struct Case {
    const char* key;
    void (*load)();
    const char* name;
  } cases[] = {
      {LevelData::PREF_LEVEL_DATA, &LevelData::Load, "LevelData"},
      {LevelAdventureData::PREF_LEVEL_ADVENTURE_DATA, &LevelAdventureData::Load, "LevelAdventureData"},
      {DailyCupData::PREF_DAILY_CUP_DATA, &DailyCupData::Load, "DailyCupData"},
      {BoxData::PREF_BOX_DATA, &BoxData::Load, "BoxData"},
      {MissionData::PREF_MISSION_DATA, &MissionData::Load, "MissionData"},
      {PiggyData::PREF_PIGGY_DATA, &PiggyData::Load, "PiggyData"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied per record, so that the count of one below belongs to this load alone.
    log->errors.clear();
    // The hex escape ends at the g, which is no hex digit. A word starting with a to f would be
    // swallowed into the escape and change the text.
    ASSERT_TRUE(SecurePrefs::SetString(c.key, "\x01garbage{"));
    c.load();
    ASSERT_EQ(log->errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the record's name.
    EXPECT_EQ(log->errors[0].rfind(c.name, 0), 0u) << log->errors[0];
    // The unreadable text is kept unchanged under a key made of the old key and the current time
    // in milliseconds, so a later save of the record does not lose it.
    EXPECT_EQ(SecurePrefs::GetString(std::string(c.key) + "_unreadable_" + std::to_string(FIXED_NOW_MS)),
              "\x01garbage{");
  }
  // After the failed loads the records hold usable starting values, and the timer box is there as
  // on a first start.
  EXPECT_EQ(LevelData::DATA->lastLevelUnlock, 1);
  EXPECT_EQ(PiggyData::DATA->gem, 0);
  EXPECT_NE(BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::TIMER), false), nullptr);
}

TEST_F(ProgressRecordsTest, PiggyBankKeepsItsGems) {
  PiggyData::Load();
  PiggyData::DATA->gem = 25;
  PiggyData::Save();
  // The gem count is the whole saved record.
  EXPECT_EQ(SecurePrefs::GetString(PiggyData::PREF_PIGGY_DATA), R"({"gem":25})");
  PiggyData::DATA.reset();
  PiggyData::Load();
  EXPECT_EQ(PiggyData::DATA->gem, 25);
}

}  // namespace
