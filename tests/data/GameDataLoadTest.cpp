/*
 * Checks how the player profile is created, saved, read back and repaired. Tests write text under
 * GameData::PREF_DATA through SecurePrefs, or let GameData::Save do it, then call GameData::Load
 * and inspect GameData::DATA and the error log. Load replaces DATA, so a reference taken before a
 * second Load must not be used after it. The pinned clock decides new names and the keys of backup
 * copies, and the live GameConfig decides which selections a loaded profile may keep.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataTestSupport.h"
#include "platform/Json.h"
#include "platform/storage/SecurePrefs.h"

using data_test::DataFixture;
using data_test::FIXED_NOW_MS;

namespace {

class GameDataLoadTest : public DataFixture {};

TEST_F(GameDataLoadTest, FirstStartMakesANewProfileAndWritesNothing) {
  GameData::Load();
  ASSERT_TRUE(GameData::DATA);
  const GameData& data = *GameData::DATA;
  // The pinned time is 09:37, and 9 * 100 + 37 = 937.
  EXPECT_EQ(data.name, "Racer937");
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. It
  // is an assertion because the next line cuts off those 7 characters and parses the rest.
  ASSERT_EQ(data.playerId.rfind("Player_", 0), 0u) << data.playerId;
  const long long number = std::stoll(data.playerId.substr(7));
  // The range pins the number to ten digits starting with 1.
  EXPECT_GE(number, 1000000000LL);
  EXPECT_LT(number, 2000000000LL);
  EXPECT_EQ(data.countryCode, "us");
  EXPECT_EQ(data.coin, 0);
  EXPECT_EQ(data.gem, 0);
  EXPECT_FALSE(data.isVip);
  EXPECT_EQ(data.created, FIXED_NOW_MS);
  EXPECT_EQ(data.carData.selectedCarId, 0);
  EXPECT_EQ(data.carData.GetNum(), 1);
  EXPECT_NE(data.carData.GetItemCarData(0), nullptr);
  EXPECT_EQ(data.characterData.selectedCharacterId, 0);
  EXPECT_TRUE(data.characterData.IsUnlockedCharacter(0));
  // A new profile lives only in memory until something saves it.
  EXPECT_FALSE(SecurePrefs::HasKey(GameData::PREF_DATA));
  EXPECT_TRUE(log->errors.empty());
}

TEST_F(GameDataLoadTest, NewNameIsHourTimesHundredPlusMinuteWithoutLeadingZeros) {
  struct Case {
    int64_t ms;
    const char* name;
  } cases[] = {
      {1709596800000LL + 5 * 60000LL, "Racer5"},            // 00:05
      {1709596800000LL, "Racer0"},                          // 00:00
      {1709596800000LL + (23 * 60 + 59) * 60000LL, "Racer2359"},
  };
  for (const auto& c : cases) {
    // Nothing is saved between rounds, so each Load builds a new profile and takes its name from
    // the clock just set.
    WallClock::SetFixed(c.ms);
    GameData::Load();
    EXPECT_EQ(GameData::DATA->name, c.name);
  }
}

TEST_F(GameDataLoadTest, SavedProfileComesBackFieldForFieldInTableOrder) {
  GameData::Load();
  GameData& data = *GameData::DATA;
  data.coin = 1234;
  data.gem = 56;
  data.name = "Ana";
  // Buying also selects the car, and unlocking a driver selects the driver; the last two checks of
  // this test rely on it.
  data.carData.BuyCar(2, false);
  data.carData.GetItemCarData(2)->engine = 3;
  data.carData.UnlockSkin(2, 1);
  data.characterData.UnlockCharacter(3);
  data.statData.airTime = 0.1f;
  GameData::Save();
  const std::string saved = SecurePrefs::GetString(GameData::PREF_DATA);

  Json json;
  ASSERT_TRUE(ParseJson(saved, json));
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  // Compared as a vector, so the order of the keys counts and not only their presence.
  EXPECT_EQ(keys, (std::vector<std::string>{"playerId", "name", "countryCode", "coin", "gem", "carData", "itemData",
                                            "statData", "characterData", "isVip", "created"}));
  // Unlocking skin 1 leaves skin 0 in the list. Car 0 never had a skin unlocked, and its list is
  // written as null, not as an empty array.
  EXPECT_EQ(json["carData"]["dicCarData"]["2"]["listSkinUnlock"], Json::parse("[0, 1]"));
  EXPECT_TRUE(json["carData"]["dicCarData"]["0"]["listSkinUnlock"].is_null());
  // The float must be written in its short form; widened to double it would read
  // 0.10000000149011612.
  EXPECT_EQ(json["statData"]["airTime"].dump(), "0.1");

  // Drops the profile in memory, so what comes back can only be from the saved text.
  GameData::DATA.reset();
  GameData::Load();
  EXPECT_EQ(ToJsonText(*GameData::DATA), saved);
  EXPECT_EQ(GameData::DATA->carData.selectedCarId, 2);
  // Driver 3 stays selected although the small catalogue lists no drivers, so an empty driver list
  // does not trigger a fallback.
  EXPECT_EQ(GameData::DATA->characterData.selectedCharacterId, 3);
}

TEST_F(GameDataLoadTest, LoadOverlaysTheSavedTextOnANewProfile) {
  // No car 0, no driver 0, no id, no name: the constructor's entries and the start defaults stay.
  ASSERT_TRUE(SecurePrefs::SetString(GameData::PREF_DATA, R"({"coin": 900, "carData": {"selectedCarId": 1,
      "dicCarData": {"1": {"carId": 1, "tire": 2, "tireSelected": 1}}},
      "characterData": {"selectedCharacterId": 2, "dicCharacterData": {"2": {"characterId": 2}}},
      "unknownField": [1, 2, 3]})"));
  GameData::Load();
  const GameData& data = *GameData::DATA;
  EXPECT_EQ(data.coin, 900);
  EXPECT_NE(data.carData.GetItemCarData(0), nullptr);
  EXPECT_EQ(data.carData.GetItemCarData(1)->tire, 2);
  // The owned tire level is 2 and the selected one is 1; the two are stored apart and must not be
  // merged.
  EXPECT_EQ(data.carData.GetItemCarData(1)->GetSelectedUpgrade(CarUpgradeType::TIRE), 1);
  EXPECT_TRUE(data.characterData.IsUnlockedCharacter(0));
  EXPECT_TRUE(data.characterData.IsUnlockedCharacter(2));
  EXPECT_EQ(data.name, "Racer937");
  EXPECT_EQ(data.countryCode, "us");
  EXPECT_EQ(data.playerId.rfind("Player_", 0), 0u);
  // The unknown field is passed over without an error line.
  EXPECT_TRUE(log->errors.empty());
}

TEST_F(GameDataLoadTest, UnreadableProfileIsKeptAsideAndTheGameStartsFresh) {
  const std::string garbage = "{\"coin\": 5000, \"carData\": {\"dicCarData\": {\"4\"";
  ASSERT_TRUE(SecurePrefs::SetString(GameData::PREF_DATA, garbage));
  GameData::Load();
  // The broken text does contain a coin value of 5000, but nothing is taken from text that does
  // not parse.
  EXPECT_EQ(GameData::DATA->coin, 0);
  EXPECT_EQ(GameData::DATA->carData.GetNum(), 1);
  ASSERT_EQ(log->errors.size(), 1u);
  // The copy's key ends in the time of the load, and the single error line has to name both the
  // original key and this one.
  const std::string copyKey = "pref_data_unreadable_" + std::to_string(FIXED_NOW_MS);
  EXPECT_NE(log->errors[0].find("pref_data"), std::string::npos) << log->errors[0];
  EXPECT_NE(log->errors[0].find(copyKey), std::string::npos) << log->errors[0];
  EXPECT_EQ(SecurePrefs::GetString(copyKey), garbage);
  // The load itself leaves the original alone; a later save replaces it, the copy stays.
  EXPECT_EQ(SecurePrefs::GetString(GameData::PREF_DATA), garbage);
  GameData::DATA->UpdateCoin(10, "Test", std::nullopt, true, false, false);
  EXPECT_NE(SecurePrefs::GetString(GameData::PREF_DATA), garbage);
  EXPECT_EQ(SecurePrefs::GetString(copyKey), garbage);
}

TEST_F(GameDataLoadTest, TheSameUnreadableTextIsCopiedOnce) {
  // This parses as JSON but is an array, so it is set aside like text that does not parse.
  ASSERT_TRUE(SecurePrefs::SetString(GameData::PREF_DATA, "[\"not a profile\"]"));
  GameData::Load();
  // A minute later a new copy would get a different key, so a second copy could not hide behind
  // the first.
  WallClock::Advance(60000);
  GameData::Load();
  ASSERT_EQ(log->errors.size(), 2u);
  const std::string firstCopy = "pref_data_unreadable_" + std::to_string(FIXED_NOW_MS);
  // The second load reports the problem again but points to the copy that already exists.
  // Otherwise a profile that stays unreadable would add a copy at each start.
  EXPECT_NE(log->errors[1].find(firstCopy), std::string::npos) << log->errors[1];
  EXPECT_FALSE(SecurePrefs::HasKey("pref_data_unreadable_" + std::to_string(FIXED_NOW_MS + 60000)));
}

TEST_F(GameDataLoadTest, WrongTypesKeepWhatReadsAndTheOriginalIsKept) {
  const std::string text = R"({"coin": "lots", "gem": 7, "carData": {"dicCarData": {"2": {"carId": 2, "engine": true}}},
                              "itemData": {"boosterJump": 4}})";
  ASSERT_TRUE(SecurePrefs::SetString(GameData::PREF_DATA, text));
  GameData::Load();
  const GameData& data = *GameData::DATA;
  // A bad value costs only its own field: coin keeps its start value and engine stays 0, while
  // gem, the booster and the car record itself are read.
  EXPECT_EQ(data.coin, 0);
  EXPECT_EQ(data.gem, 7);
  EXPECT_EQ(data.itemData.boosterJump, 4);
  ASSERT_NE(data.carData.GetItemCarData(2), nullptr);
  EXPECT_EQ(data.carData.GetItemCarData(2)->engine, 0);
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_NE(log->errors[0].find("coin"), std::string::npos) << log->errors[0];
  // The text was partly usable, yet it is still copied, because the next save would overwrite the
  // value that could not be read.
  EXPECT_EQ(SecurePrefs::GetString("pref_data_unreadable_" + std::to_string(FIXED_NOW_MS)), text);
}

TEST_F(GameDataLoadTest, ProgressRecordsLoadFirstAndABadOneDoesNotStopTheProfile) {
  ASSERT_TRUE(SecurePrefs::SetString(LevelData::PREF_LEVEL_DATA, "garbage"));
  ASSERT_TRUE(SecurePrefs::SetString(PiggyData::PREF_PIGGY_DATA, R"({"gem": 40})"));
  ASSERT_TRUE(SecurePrefs::SetString(GameData::PREF_DATA, R"({"gem": 3})"));
  GameData::Load();
  // One GameData::Load fills these six records as well, the broken one included.
  ASSERT_TRUE(LevelData::DATA && LevelAdventureData::DATA && DailyCupData::DATA && BoxData::DATA &&
              MissionData::DATA && PiggyData::DATA);
  // The unreadable level record starts from its default of 1, and the other records are still read
  // from storage.
  EXPECT_EQ(LevelData::DATA->lastLevelUnlock, 1);
  EXPECT_EQ(PiggyData::DATA->gem, 40);
  EXPECT_EQ(GameData::DATA->gem, 3);
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_NE(log->errors[0].find("LevelData"), std::string::npos) << log->errors[0];
}

TEST_F(GameDataLoadTest, TestAccountKeepsItsIdThroughTheSessionReply) {
  Constant::USE_USER_TEST = true;
  GameData::Load();
  EXPECT_EQ(GameData::DATA->playerId, "Racer_1");
  GameData::DATA->UpdateInitSession("Server_9", "Bo", "vn");
  // With the test flag on, the reply may change the name but not the id.
  EXPECT_EQ(GameData::DATA->playerId, "Racer_1");
  EXPECT_EQ(GameData::DATA->name, "Bo");

  Constant::USE_USER_TEST = false;
  GameData::DATA->UpdateInitSession("Server_9", "Bo", "vn");
  EXPECT_EQ(GameData::DATA->playerId, "Server_9");
  // There is no Save call here, so the id can only come back if UpdateInitSession stored it.
  GameData::DATA.reset();
  GameData::Load();
  EXPECT_EQ(GameData::DATA->playerId, "Server_9");
  EXPECT_EQ(GameData::DATA->countryCode, "vn");
}

}  // namespace

namespace {
class GameDataFallbackTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The base fixture's catalogue has no drivers, so a fuller one replaces it: skins 0 and 1 on
    // the cars, and drivers 0 and 1. Any other id in a profile is then unknown.
    auto config = data_test::SmallConfig();
    for (CarConfig& car : config->listCarConfig) car.skins = {SkinConfig{0, 0}, SkinConfig{1, 30}};
    config->listCharacterConfig = {CharacterConfig{0, "Dusty", 0}, CharacterConfig{1, "Maya", 50}};
    GameConfig::Use(config, "test config");
    log->errors.clear();
  }
};

TEST_F(GameDataFallbackTest, AProfileNamingWhatTheConfigurationNoLongerHasFallsBackOnceAndIsSaved) {
  // Expected results: car 42 is not listed, car 2 costs 5000 and has no record, and car 3 is
  // disabled, so these fall back to car 0. In the last case car 1 and driver 1 are fine and only
  // skin 5 is reset to 0.
  struct Case {
    const char* name;
    int car, skin, driver;
    bool owned;  // the named car has a record
  } cases[] = {
      {"every part unknown", 42, 9, 7, true},
      {"a car that is neither owned nor free", 2, 0, 0, false},
      {"a disabled car", 3, 0, 0, true},
      {"only the skin", 1, 5, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData::Load();
    GameData& data = *GameData::DATA;
    if (c.owned) data.carData.dicCarData.emplace(c.car, ItemCarData(c.car));
    data.carData.BuyCar(1, false);
    // Set after BuyCar, which would otherwise leave car 1 selected.
    data.carData.selectedCarId = c.car;
    if (ItemCarData* car = data.carData.GetItemCarData(c.car)) car->selectedSkinId = c.skin;
    data.characterData.dicCharacterData.emplace(c.driver, ItemCharacterData{c.driver});
    data.characterData.selectedCharacterId = c.driver;
    GameData::Save();
    log->errors.clear();

    GameData::Load();
    const GameData& loaded = *GameData::DATA;
    const bool carKnown = c.car == 1;
    EXPECT_EQ(loaded.carData.selectedCarId, carKnown ? 1 : 0);
    // Car 42 is not in the configuration, so what becomes of its record is not checked; for a
    // known car the record must survive with skin 0.
    if (c.owned && GameConfig::CONFIG->GetCarConfig(c.car)) {
      ASSERT_NE(loaded.carData.GetItemCarData(c.car), nullptr);
      EXPECT_EQ(loaded.carData.GetItemCarData(c.car)->selectedSkinId, 0);
    }
    EXPECT_EQ(loaded.characterData.selectedCharacterId, c.driver == 1 ? 1 : 0);
    EXPECT_NE(loaded.carData.GetItemCarData(0), nullptr) << "the free car is there to race";
    // The first case has a wrong car, skin and driver at once and must still log a single line.
    ASSERT_EQ(log->errors.size(), 1u) << "one line for the whole correction";

    // The correction was saved: the next start finds nothing to fix.
    log->errors.clear();
    GameData::Load();
    EXPECT_EQ(GameData::DATA->carData.selectedCarId, carKnown ? 1 : 0);
    EXPECT_TRUE(log->errors.empty());
    // Without this the next case would load the corrected profile instead of a new one.
    SecurePrefs::DeleteKey(GameData::PREF_DATA);
  }
}

TEST_F(GameDataFallbackTest, AProfileTheConfigurationFullyKnowsIsLeftAlone) {
  GameData::Load();
  GameData::DATA->carData.BuyCar(1, false);
  // Set directly, with no UnlockSkin call, and it is still kept: the configuration lists skin 1,
  // so there is nothing to correct.
  GameData::DATA->carData.GetItemCarData(1)->selectedSkinId = 1;
  GameData::Save();
  GameData::Load();
  EXPECT_EQ(GameData::DATA->carData.selectedCarId, 1);
  EXPECT_EQ(GameData::DATA->carData.GetItemCarData(1)->selectedSkinId, 1);
  EXPECT_TRUE(log->errors.empty());
}
}  // namespace
