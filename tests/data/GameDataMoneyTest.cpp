/*
 * Checks how GameData changes coins, gems, the player's name, VIP status and race statistics. A
 * test calls an update method on freshly loaded data and then looks in up to three places: the
 * live object behind GameData::DATA, the JSON kept in SecurePrefs, and the signals the fixture
 * collected. Signals pile up within a test, so a count covers every call since the last clear. To
 * prove that a value was stored, a test parses the saved text or calls GameData::Load again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "DataTestSupport.h"
#include "platform/storage/SecurePrefs.h"

using data_test::DataFixture;

namespace {

class GameDataMoneyTest : public DataFixture {
 protected:
  // Signals are cleared after Load, so the counts in the tests start at zero whatever loading
  // announced.
  void SetUp() override {
    DataFixture::SetUp();
    GameData::Load();
    signals.clear();
  }
  GameData& Data() { return *GameData::DATA; }
  // Parses the stored JSON into a separate GameData, so the result shows what was saved and not
  // what the live object holds.
  int64_t SavedCoin() {
    GameData saved;
    FromJsonText(SecurePrefs::GetString(GameData::PREF_DATA), saved);
    return saved.coin;
  }
};

// The balance is clamped at both ends while the log keeps the request: 300 - 500 gives 0 but logs
// -500, and max - 1 + 10 stops at the int64 maximum instead of wrapping round.
TEST_F(GameDataMoneyTest, CoinsNeverGoBelowZeroAndTheLogCarriesTheAmountAsked) {
  struct Case {
    int64_t start, change, expected;
  } cases[] = {{300, -500, 0}, {300, -300, 0}, {300, 200, 500}, {0, 0, 0},
               {std::numeric_limits<int64_t>::max() - 1, 10, std::numeric_limits<int64_t>::max()},
               {5, std::numeric_limits<int64_t>::min(), 0}};
  for (const auto& c : cases) {
    Data().coin = c.start;
    // Without this clear the logs of earlier cases would add up and the check for exactly one log
    // would fail from the second case on.
    signals.clear();
    Data().UpdateCoin(c.change, "PlayCup", std::string("Level_3"), false, false, false);
    EXPECT_EQ(Data().coin, c.expected) << c.start << " + " << c.change;
    auto logs = Signals(GameDataSignal::SERVER_LOG_COIN);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].coinType, GameDataSignal::TYPE_COIN);
    EXPECT_EQ(logs[0].value, c.change);
    EXPECT_EQ(logs[0].where, "PlayCup");
    EXPECT_EQ(logs[0].detail, std::optional<std::string>("Level_3"));
  }
}

// With all three flags off the coin log is still sent, but nothing is stored and neither update
// signal goes out. With all three on, the saved balance is 100 + 50 = 150, so the first, unsaved
// change is carried along by the second save.
TEST_F(GameDataMoneyTest, CoinChangeSavesCopiesAndAnnouncesOnlyWhenAsked) {
  Data().UpdateCoin(100, "OpenBoxInHome", std::nullopt, false, false, false);
  EXPECT_FALSE(SecurePrefs::HasKey(GameData::PREF_DATA));
  EXPECT_TRUE(Signals(GameDataSignal::SERVER_UPDATE_INFO).empty());
  EXPECT_TRUE(Signals(GameDataSignal::UPDATE_DATA).empty());
  EXPECT_FALSE(Signals(GameDataSignal::SERVER_LOG_COIN).front().detail.has_value());

  Data().UpdateCoin(50, "OpenBoxInHome", std::nullopt, true, true, true);
  EXPECT_EQ(SavedCoin(), 150);
  EXPECT_EQ(Signals(GameDataSignal::SERVER_UPDATE_INFO).size(), 1u);
  EXPECT_EQ(Signals(GameDataSignal::UPDATE_DATA).size(), 1u);
}

// Gems have no save or server flag: the call with false still stores and sends, and the flag
// decides only about UPDATE_DATA. Taking 25 from 10 leaves 0 while the log says -25.
TEST_F(GameDataMoneyTest, GemsAlwaysSaveAndCopyToTheServer) {
  Data().gem = 10;
  Data().UpdateGem(-25, "BuySkinCar", std::string("CarId_1_Skin_2"), false);
  EXPECT_EQ(Data().gem, 0);
  GameData saved;
  ASSERT_TRUE(FromJsonText(SecurePrefs::GetString(GameData::PREF_DATA), saved));
  EXPECT_EQ(saved.gem, 0);
  EXPECT_EQ(Signals(GameDataSignal::SERVER_UPDATE_INFO).size(), 1u);
  EXPECT_TRUE(Signals(GameDataSignal::UPDATE_DATA).empty());
  auto logs = Signals(GameDataSignal::SERVER_LOG_COIN);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].coinType, GameDataSignal::TYPE_GEM);
  EXPECT_EQ(logs[0].value, -25);
  Data().UpdateGem(5, "GemHomeAds", std::nullopt, true);
  EXPECT_EQ(Signals(GameDataSignal::UPDATE_DATA).size(), 1u);
}

// An amount equal to the balance is enough, one more is not. Zero and negative amounts are refused
// even though the balance would cover them.
TEST_F(GameDataMoneyTest, EnoughNeedsAPositiveAmountCovered) {
  Data().coin = 100;
  Data().gem = 5;
  EXPECT_FALSE(Data().EnoughCoin(0));
  EXPECT_FALSE(Data().EnoughCoin(-10));
  EXPECT_TRUE(Data().EnoughCoin(100));
  EXPECT_FALSE(Data().EnoughCoin(101));
  EXPECT_FALSE(Data().EnoughGem(0));
  EXPECT_TRUE(Data().EnoughGem(5));
  EXPECT_FALSE(Data().EnoughGem(6));
}

TEST_F(GameDataMoneyTest, NameChangeIsRememberedSavedAndSent) {
  EXPECT_EQ(SecurePrefs::GetInt(GameData::PREF_EDITTED_NAME), 0);
  Data().UpdateName("Zed");
  EXPECT_EQ(SecurePrefs::GetInt(GameData::PREF_EDITTED_NAME), 1);
  EXPECT_EQ(Signals(GameDataSignal::SERVER_UPDATE_INFO).size(), 1u);
  // Loading again replaces the live values with the stored ones, so the name can match only if
  // UpdateName saved it.
  GameData::Load();
  EXPECT_EQ(GameData::DATA->name, "Zed");
}

TEST_F(GameDataMoneyTest, VipUnlocksEveryCar) {
  EXPECT_FALSE(Data().carData.IsUnlockCar(2));
  Data().SetVip();
  EXPECT_TRUE(Data().carData.IsUnlockCar(2));
  EXPECT_TRUE(Data().carData.IsUnlockCar(99));
  GameData::Load();
  EXPECT_TRUE(GameData::DATA->isVip);
}

TEST_F(GameDataMoneyTest, EndOfRaceBooksStatisticsAndCoinsWithTheirReasons) {
  Common::currentLevel = 7;
  // The second number of each entry is what the medal counts go by: 1, 1, 2 and 3 give two gold,
  // one silver and one bronze, and -1 counts for no medal.
  LevelData::DATA->dicLevel = {{1, {1, 1, true}}, {2, {2, 1, true}}, {3, {3, 2, true}}, {4, {4, 3, true}},
                               {5, {5, -1, false}}};
  Data().UpdateParamGameOverCup(2500, 2, 1.5f, 1);
  EXPECT_EQ(Data().coin, 2500);
  EXPECT_EQ(Data().statData.numFlip, 2);
  EXPECT_FLOAT_EQ(Data().statData.airTime, 1.5f);
  EXPECT_EQ(Data().statData.goldMedal, 2);
  EXPECT_EQ(Data().statData.silverMedal, 1);
  EXPECT_EQ(Data().statData.bronzeMedal, 1);

  // The settings are changed in a copy, which leaves the object that CONFIG pointed to as it was
  // until Use puts the copy in place.
  auto config = std::make_shared<GameConfig>(*GameConfig::CONFIG);
  config->levelAdventureConfig.listLevelAdventureItemConfig.resize(1);
  config->levelAdventureConfig.listLevelAdventureItemConfig[0].level = 2;
  config->levelAdventureConfig.listLevelAdventureItemConfig[0].mapDistance = 2000;
  BoxConfig starBox;
  starBox.type = static_cast<int>(BoxType::COLLECT_STAR);
  // The box takes 10 stars and the adventure run below brings 12, so starCollected stops at 10 and
  // a single BOX_UNLOCK is announced.
  starBox.starRequired = 10;
  config->listBoxConfig = {starBox};
  GameConfig::Use(config);
  LevelAdventureItemData map2;
  map2.level = 2;
  map2.bestDistance = 2500;  // more than the map: counts as 2000
  map2.timePlay = 30.0f;
  map2.totalDistance = 9000;
  LevelAdventureItemData map3;
  map3.level = 3;
  map3.bestDistance = 700;
  map3.timePlay = 12.5f;
  map3.totalDistance = 1000;
  LevelAdventureData::DATA->dicLevel = {{2, map2}, {3, map3}};
  // The totals are recomputed from the adventure records: best distance 2000 + 700 = 2700, as map
  // 3 has no configured length to cap it, best time 30 + 12.5 = 42.5, and distance 9000 + 1000 =
  // 10000. The flip adds to the 2 from the cup.
  Data().UpdateParamGameOverAdventure(400, 1, 0.5f, 1234, 12);
  EXPECT_EQ(Data().statData.totalBestDistance, 2700);
  EXPECT_FLOAT_EQ(Data().statData.totalBestTimePlay, 42.5f);
  EXPECT_EQ(Data().statData.totalDistance, 10000);
  EXPECT_EQ(Data().statData.numFlip, 3);
  EXPECT_EQ(BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::COLLECT_STAR), false)->starCollected, 10);

  Data().UpdateParamGameOverDailyCup(-100000, 0, 0.0f);
  EXPECT_EQ(Data().coin, 0);

  std::vector<std::pair<std::string, std::string>> reasons;
  // The detail is dereferenced unchecked, which holds because each of the three race endings logs
  // one. All three name level 7 from Common::currentLevel, whatever the mode.
  for (const auto& coin : Signals(GameDataSignal::SERVER_LOG_COIN)) reasons.push_back({coin.where, *coin.detail});
  EXPECT_EQ(reasons, (std::vector<std::pair<std::string, std::string>>{
                         {"PlayCup", "Level_7"}, {"PlayAdventure", "Level_7"}, {"PlayDailyCup", "Level_7"}}));
  EXPECT_EQ(Signals(GameDataSignal::SERVER_UPDATE_INFO).size(), 3u);
  EXPECT_EQ(Signals(GameDataSignal::BOX_UNLOCK).size(), 1u);
  GameData::Load();
  EXPECT_EQ(GameData::DATA->statData.totalDistance, 10000);
}

}  // namespace
