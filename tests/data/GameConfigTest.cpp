/*
 * Checks how configuration text becomes the live GameConfig and how its lookups behave at the
 * edges. Text goes through GameConfig::FromText, which yields a record or null, then
 * GameConfig::Use makes that record CONFIG; some tests instead fill a local record by hand. Error
 * lines are counted as well as searched, so an additional log line in the loader can fail a test.
 * The last test drives GameConfig::Init through its choice between the package and the built-in
 * configuration.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "core/Constant.h"
#include "data/GameConfig.h"

using data_test::DataFixture;

namespace {

class GameConfigTest : public DataFixture {
 protected:
  // Parses text and makes it CONFIG; the log of that is in log->errors.
  std::shared_ptr<GameConfig> UseText(const std::string& text) {
    auto config = GameConfig::FromText(text, "test config");
    // Refused text gives null, and then CONFIG keeps the record it had.
    if (config) GameConfig::Use(config, "test config");
    return config;
  }
};

TEST_F(GameConfigTest, FinishBonusGrowsPerLevelAndPaysOnlyRanksItHas) {
  const GameConfig config;
  EXPECT_EQ(config.GetCoinBonusFinishLevel(1), (std::vector<int64_t>{2000, 1000, 500}));
  // Each rank has its own step per level above 1. At level 5 that is four steps: 2000 + 4 * 200 =
  // 2800, 1000 + 4 * 150 = 1600 and 500 + 4 * 100 = 900.
  EXPECT_EQ(config.GetCoinBonusFinishLevel(5), (std::vector<int64_t>{2800, 1600, 900}));

  // Ranks count from 1. Ranks 0, -1 and 4 fall outside the three paid places and give 0 instead of
  // an error; level 80 shows that growth has no ceiling up to there, with 2000 + 15800 = 17800.
  struct Case {
    int level, rank;
    int64_t coins;
  } cases[] = {{5, 0, 0}, {5, -1, 0}, {5, 1, 2800}, {5, 3, 900}, {5, 4, 0}, {80, 1, 2000 + 79 * 200}};
  for (const auto& c : cases) {
    EXPECT_EQ(config.GetMyCoinBonus(c.level, c.rank), c.coins) << "level " << c.level << " rank " << c.rank;
  }
}

TEST_F(GameConfigTest, ShortGrowthListAndEmptyRanksDoNotReadPastTheEnd) {
  GameConfig config;
  // Only the first rank has a step now, so level 3 pays 2000 + 2 * 100 = 2200 there, while the
  // other two ranks stay at their level 1 amounts.
  config.dCoinBonusFinishRound = {100};
  EXPECT_EQ(config.GetCoinBonusFinishLevel(3), (std::vector<int64_t>{2200, 1000, 500}));
  // Without base amounts there are no ranks to pay, so even rank 1 earns 0.
  config.coinBonusFinishRoundLevel1.clear();
  EXPECT_TRUE(config.GetCoinBonusFinishLevel(3).empty());
  EXPECT_EQ(config.GetMyCoinBonus(3, 1), 0);
}

TEST_F(GameConfigTest, DuplicateIdsAreReportedWithTheIdAndTheFirstEntryWins) {
  log->ExpectError("is listed twice; the first entry is used");
  auto config = UseText(R"({
    "listCarConfig": [{"id": 0, "name": "First", "skins": []}, {"id": 3, "name": "Three", "skins": []},
                      {"id": 0, "name": "Second", "skins": []}],
    "listBoxConfig": [{"type": 2, "coinBonus": 10}, {"type": 2, "coinBonus": 20}],
    "listCharacterConfig": [{"id": 4, "name": "A"}, {"id": 4, "name": "B"}],
    "listDailyRewardConfig": [], "listShopItem": [],
    "missionConfig": {"listMission": []},
    "levelAdventureConfig": {"listLevelAdventureItemConfig": [{"level": 7, "name": "X"}, {"level": 7, "name": "Y"}]}
  })");
  ASSERT_TRUE(config);
  // One line per repeated id, in the order cars, boxes, drivers, maps; the checks below index by
  // that order.
  ASSERT_EQ(log->errors.size(), 4u);
  EXPECT_NE(log->errors[0].find("car id 0 is listed twice"), std::string::npos) << log->errors[0];
  EXPECT_NE(log->errors[1].find("box type 2"), std::string::npos) << log->errors[1];
  EXPECT_NE(log->errors[2].find("driver id 4"), std::string::npos) << log->errors[2];
  EXPECT_NE(log->errors[3].find("adventure map level 7"), std::string::npos) << log->errors[3];

  const GameConfig& live = *GameConfig::CONFIG;
  EXPECT_EQ(live.GetCarConfig(0)->name, "First");
  EXPECT_EQ(live.GetCarConfig(3)->name, "Three");
  // The text has three car entries, but the repeated id 0 counts once.
  EXPECT_EQ(live.GetNumCar(), 2);
  EXPECT_EQ(live.GetBoxConfig(2)->coinBonus, 10);
  EXPECT_EQ(live.GetCharacterConfig(4)->name, "A");
  EXPECT_EQ(live.levelAdventureConfig.GetLevelAdventureConfig(7)->name, "X");
}

TEST_F(GameConfigTest, MissingListsAreEmptyWithOneLineNamingThem) {
  log->ExpectError("test config has no ");
  // The one car leaves out its skins, so a list missing inside an entry has to be reported too,
  // with the index of that entry.
  auto config = UseText(R"({"gemRevive": 25, "listCarConfig": [{"id": 1}]})");
  ASSERT_TRUE(config);
  ASSERT_EQ(log->errors.size(), 1u);
  const std::string& line = log->errors[0];
  for (const char* name : {"listShopItem", "listBoxConfig", "listCharacterConfig", "listDailyRewardConfig",
                           "missionConfig.listMission", "levelAdventureConfig.listLevelAdventureItemConfig",
                           "listCarConfig[0].skins"}) {
    EXPECT_NE(line.find(name), std::string::npos) << name << " in: " << line;
  }
  // The car list is present and must not be named itself. The comma matters: the line rightly
  // contains listCarConfig[0].skins, which a search without it would find.
  EXPECT_EQ(line.find("listCarConfig,"), std::string::npos) << line;
  EXPECT_EQ(GameConfig::CONFIG->gemRevive, 25);
  EXPECT_TRUE(GameConfig::CONFIG->listCharacterConfig.empty());
  // Lookups in an empty list answer null, and the map count is 0.
  EXPECT_EQ(GameConfig::CONFIG->GetCharacterConfig(0), nullptr);
  EXPECT_EQ(GameConfig::CONFIG->levelAdventureConfig.GetNumMap(), 0);
  EXPECT_TRUE(GameConfig::CONFIG->GetCarConfig(1)->skins.empty());
  // Values the text leaves out keep the record's defaults.
  EXPECT_EQ(GameConfig::CONFIG->coinBonusFlip, 3000);
  EXPECT_FLOAT_EQ(GameConfig::CONFIG->GetCarConfig(1)->bodyMass, 3.0f);
}

TEST_F(GameConfigTest, WrongTypesKeepDefaultsWithOneLineAndGarbageIsRefused) {
  log->ExpectError("gemRevive");
  log->ExpectError("skins");
  auto config = GameConfig::FromText(
      R"({"gemRevive": "lots", "listCarConfig": [{"id": 2, "priceCoin": 1.5}], "listShopItem": [],
          "listBoxConfig": [], "listCharacterConfig": [], "listDailyRewardConfig": [],
          "missionConfig": {"listMission": []}, "levelAdventureConfig": {"listLevelAdventureItemConfig": []}})",
      "test config");
  ASSERT_TRUE(config);
  // The fractional priceCoin is a second bad value in the same text, yet it adds no line of its
  // own.
  ASSERT_EQ(log->errors.size(), 2u);  // the first bad value, and the car without skins
  EXPECT_NE(log->errors[0].find("gemRevive"), std::string::npos) << log->errors[0];
  EXPECT_EQ(config->gemRevive, 20);
  // The car with the bad price is kept, and its good fields are still read.
  EXPECT_EQ(config->listCarConfig.at(0).id, 2);

  log->errors.clear();
  log->ExpectError("test config is not");
  // An array and a bare string are valid JSON but not a configuration, so they are refused just
  // like text that does not parse.
  for (const char* garbage : {"{\"listCarConfig\": [", "[1, 2]", "\"text\"", "", "\x01\xff"}) {
    EXPECT_EQ(GameConfig::FromText(garbage, "test config"), nullptr) << garbage;
  }
  // One line for each refused text.
  EXPECT_EQ(log->errors.size(), 5u);
}

TEST_F(GameConfigTest, SecondUseReplacesEveryRecord) {
  UseText(R"({"listCarConfig": [{"id": 0, "skins": []}, {"id": 1, "skins": []}], "listShopItem": [{"productId": "a", "priceGem": 5}],
              "listBoxConfig": [{"type": 1}], "listCharacterConfig": [{"id": 0}],
              "listDailyRewardConfig": [{"day": 1, "coin": 10}], "missionConfig": {"listMission": []},
              "levelAdventureConfig": {"listLevelAdventureItemConfig": [{"level": 0}]}})");
  ASSERT_NE(GameConfig::CONFIG->GetCarConfig(1), nullptr);
  // Shares no car, box or map id with the first text, so an old entry that can still be found must
  // have survived the replacement.
  UseText(R"({"listCarConfig": [{"id": 5, "skins": []}], "listShopItem": [], "listBoxConfig": [{"type": 2}],
              "listCharacterConfig": [], "listDailyRewardConfig": [], "missionConfig": {"listMission": []},
              "levelAdventureConfig": {"listLevelAdventureItemConfig": [{"level": 3}]}})");
  const GameConfig& live = *GameConfig::CONFIG;
  // Cars, boxes and maps must be gone from the lookups as well as from the lists; a stale entry
  // would still answer here.
  EXPECT_EQ(live.GetCarConfig(0), nullptr);
  EXPECT_EQ(live.GetCarConfig(1), nullptr);
  EXPECT_NE(live.GetCarConfig(5), nullptr);
  EXPECT_EQ(live.GetShopItem("a"), nullptr);
  EXPECT_EQ(live.GetBoxConfig(1), nullptr);
  EXPECT_NE(live.GetBoxConfig(2), nullptr);
  EXPECT_EQ(live.GetDailyRewardItemConfig(1), nullptr);
  EXPECT_EQ(live.levelAdventureConfig.GetLevelAdventureConfig(0), nullptr);
  EXPECT_NE(live.levelAdventureConfig.GetLevelAdventureConfig(3), nullptr);
}

TEST_F(GameConfigTest, ListLookupsTakeTheFirstMatch) {
  GameConfig config;
  // The lists are filled by hand with no Init or Use call, so these two lookups have to read the
  // lists themselves. Day 2 appears twice, and the entry with 100 coins wins over the one with
  // 999.
  config.listDailyRewardConfig = {{2, 100}, {1, 50}, {2, 999}};
  config.listShopItem = {{true, "coin", 10, 1000, ProductType::BUY_COIN}, {true, "coin", 99, 1, ProductType::BUY_COIN}};
  EXPECT_EQ(config.GetDailyRewardItemConfig(2)->coin, 100);
  EXPECT_EQ(config.GetDailyRewardItemConfig(7), nullptr);
  EXPECT_EQ(config.GetShopItem("coin")->priceGem, 10);
  EXPECT_EQ(config.GetShopItem("gem"), nullptr);
}

TEST_F(GameConfigTest, DisabledCarIsFoundButNotCounted) {
  // SmallConfig: cars 0..3, car 3 disabled.
  EXPECT_EQ(GameConfig::CONFIG->GetNumCar(), 3);
  ASSERT_NE(GameConfig::CONFIG->GetCarConfig(3), nullptr);
  EXPECT_FALSE(GameConfig::CONFIG->GetCarConfig(3)->enable);
  EXPECT_EQ(GameConfig::CONFIG->GetCarConfig(4), nullptr);
}

TEST_F(GameConfigTest, AdventureUnlockIsTheFirstMapOpenedByThePreviousCupLevel) {
  LevelAdventureConfig maps;
  maps.listLevelAdventureItemConfig.clear();
  EXPECT_EQ(maps.GetLevelAdventureUnlock(6), nullptr);

  maps.listLevelAdventureItemConfig.resize(3);
  maps.listLevelAdventureItemConfig[0].level = 1;
  maps.listLevelAdventureItemConfig[0].levelCupToUnlock = 0;
  maps.listLevelAdventureItemConfig[1].level = 2;
  maps.listLevelAdventureItemConfig[1].levelCupToUnlock = 5;
  maps.listLevelAdventureItemConfig[2].level = 3;
  maps.listLevelAdventureItemConfig[2].levelCupToUnlock = 5;
  // The entries are set by hand, so Init is called before the lookups, after the last change to
  // the list.
  maps.Init();
  ASSERT_NE(maps.GetLevelAdventureUnlock(6), nullptr);
  // Cup level 6 looks for maps that unlock at 5. Two of them do, and the earlier entry, level 2,
  // is returned.
  EXPECT_EQ(maps.GetLevelAdventureUnlock(6)->level, 2);
  // Level 5 looks for a threshold of 4, which no map has; level 1 looks for 0 and finds the first
  // map.
  EXPECT_EQ(maps.GetLevelAdventureUnlock(5), nullptr);
  EXPECT_EQ(maps.GetLevelAdventureUnlock(1)->level, 1);
  EXPECT_EQ(maps.GetNumMap(), 3);
}

TEST_F(GameConfigTest, CurrentLookupsFollowTheProfileAndTheChosenMap) {
  EXPECT_EQ(GameConfig::CONFIG->GetCurrentCarConfig(), nullptr);  // no profile yet
  GameData::DATA = std::make_shared<GameData>();
  GameData::DATA->carData.selectedCarId = 2;
  EXPECT_EQ(GameConfig::CONFIG->GetCurrentCarConfig()->name, "Car2");

  // Changes a copy and publishes it through Use, since the small catalogue has no maps and the
  // live record should not be edited in place.
  auto config = std::make_shared<GameConfig>(*GameConfig::CONFIG);
  config->levelAdventureConfig.listLevelAdventureItemConfig.resize(2);
  config->levelAdventureConfig.listLevelAdventureItemConfig[0].level = 4;
  config->levelAdventureConfig.listLevelAdventureItemConfig[1].level = 9;
  config->levelAdventureConfig.listLevelAdventureItemConfig[1].name = "Nine";
  GameConfig::Use(config);
  // The maps exist, but with no adventure record there is no chosen level, so the answer is null.
  EXPECT_EQ(GameConfig::CONFIG->levelAdventureConfig.GetCurrentLevelAdventureConfig(), nullptr);
  LevelAdventureData::DATA = std::make_shared<LevelAdventureData>();
  // The choice is matched against the level of a map, not its place in the list: 9 finds the
  // second of two entries.
  LevelAdventureData::DATA->selectedLevel = 9;
  EXPECT_EQ(GameConfig::CONFIG->levelAdventureConfig.GetCurrentLevelAdventureConfig()->name, "Nine");
}

TEST_F(GameConfigTest, InitPrefersThePackageAndFallsBackToTheBuiltInConfiguration) {
  Constant::USE_ASSET_BUNDLE = true;
  std::vector<std::string> asked;
  std::optional<std::string> packageText = R"({"gemRevive": 77, "listCarConfig": [{"id": 42, "skins": []}],
      "listShopItem": [], "listBoxConfig": [], "listCharacterConfig": [], "listDailyRewardConfig": [],
      "missionConfig": {"listMission": []}, "levelAdventureConfig": {"listLevelAdventureItemConfig": []}})";
  // Captures by reference, so assigning packageText later changes what the next Init reads, and
  // asked records whether the reader was called at all.
  GameConfig::SetPackageReader([&](const std::string& package, const std::string& asset) {
    asked.push_back(package + "/" + asset);
    return packageText;
  });

  GameConfig::Init();
  EXPECT_EQ(asked, std::vector<std::string>{"gameconfig/GameConfig"});
  EXPECT_EQ(GameConfig::CONFIG->gemRevive, 77);
  EXPECT_NE(GameConfig::CONFIG->GetCarConfig(42), nullptr);
  EXPECT_TRUE(log->errors.empty());

  packageText = "not json";
  log->ExpectError("GameConfig (package gameconfig) is not readable JSON");
  GameConfig::Init();
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_NE(log->errors[0].find("package gameconfig"), std::string::npos) << log->errors[0];
  // The failed package must not leave the previous package's car 42 live; the built-in
  // configuration replaces it whole.
  EXPECT_EQ(GameConfig::CONFIG->GetCarConfig(42), nullptr);
  EXPECT_EQ(GameConfig::CONFIG->GetNumCar(), 10);  // the built-in catalogue

  Constant::USE_ASSET_BUNDLE = false;
  // This text would be accepted if it were read, so the 10 cars below show that the flag alone
  // keeps the package out.
  packageText = R"({"gemRevive": 77})";
  asked.clear();
  GameConfig::Init();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(GameConfig::CONFIG->GetNumCar(), 10);
  // The reader refers to locals of this test, so it is removed before they go out of scope.
  GameConfig::SetPackageReader(nullptr);
}

}  // namespace
