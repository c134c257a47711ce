#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BoxConfig.h"
#include "data/CarConfig.h"
#include "data/CharacterConfig.h"
#include "data/DailyCupConfig.h"
#include "data/DailyRewardConfig.h"
#include "data/LevelAdventureConfig.h"
#include "data/LevelConfig.h"
#include "data/MissionConfig.h"
#include "data/PiggyConfig.h"
#include "data/ShopItemInfo.h"
#include "platform/Json.h"

// All tuning that does not change while the game runs: cars, drivers, boxes, rewards, missions,
// piggy bank, adventure maps, daily cup and race payouts. Loaded from the content package
// "gameconfig" when there is one, else from the built-in resource "GameConfig". Downloads
// replace CONFIG as a whole, so read it through CONFIG each time and keep nothing from it.
class GameConfig {
 public:
  // The live configuration; never null (code defaults until Init).
  static std::shared_ptr<GameConfig> CONFIG;

  GameConfig();

  int64_t gemHomeRewarded = 10;
  int64_t coinBonusFlip = 3000;
  int64_t gemRevive = 20;
  bool enableMaxRankToUnlock = true;
  bool enableRevive = true;
  int timeReviveCountDown = 9;   // seconds
  int timeReviveEnableSkip = 2;  // seconds
  int levelToShowDialogRevive = 3;
  int numReviveFree = 3;  // not read: the free revives come from the remote settings
  int levelToShowDialogDoubleCoin = 3;
  std::vector<int64_t> coinBonusFinishRoundLevel1{2000, 1000, 500};  // by rank, level 1
  std::vector<int64_t> dCoinBonusFinishRound{200, 150, 100};         // added per further level
  std::vector<int64_t> coinBonusInAirs{200, 300, 500};
  std::vector<float> timeInAirs{0.5f, 0.75f, 1.0f};  // seconds in the air for each air-time step
  std::vector<CarConfig> listCarConfig;
  std::vector<ShopItemInfo> listShopItem;
  std::vector<BoxConfig> listBoxConfig;
  std::vector<CharacterConfig> listCharacterConfig;
  std::vector<DailyRewardConfig> listDailyRewardConfig;
  MissionConfig missionConfig;
  LevelConfig levelConfig;
  PiggyConfig piggyConfig;
  LevelAdventureConfig levelAdventureConfig;
  DailyCupConfig dailyCupConfig;

  // Loads the configuration (package first when Constant::USE_ASSET_BUNDLE, then the built-in
  // resource), indexes it and makes it CONFIG. Runs at start and after every download.
  static void Init();
  // Reads a configuration text. A missing list becomes empty (one line names them); a value of
  // the wrong type keeps its default (one line). Null, with one error line, when the text is
  // not a JSON object. source names the text in log lines.
  static std::shared_ptr<GameConfig> FromText(const std::string& text, const std::string& source);
  // Indexes config and makes it CONFIG (what Init does with the loaded text).
  static void Use(std::shared_ptr<GameConfig> config, const std::string& source = "GameConfig");

  // The content-package side: returns the text of an asset of a package, or nothing. Set by
  // the content delivery once packages are loaded; unset, Init uses the built-in resource.
  using PackageReader = std::function<std::optional<std::string>(const std::string& package, const std::string& asset)>;
  static void SetPackageReader(PackageReader reader);

  // Rebuilds the lookups from the lists and fills in what is missing. A key listed twice is a
  // configuration error, logged with the key; the first entry wins.
  void Index(const std::string& source = "GameConfig");

  const CarConfig* GetCarConfig(int carId) const;
  // The car of the profile's selected car; null without a profile or configuration.
  const CarConfig* GetCurrentCarConfig() const;
  // Cars with enable set.
  int GetNumCar() const;
  const BoxConfig* GetBoxConfig(int boxType) const;
  const CharacterConfig* GetCharacterConfig(int characterId) const;
  // The first reward whose day is that day, or null.
  const DailyRewardConfig* GetDailyRewardItemConfig(int day) const;
  // The first shop entry with that id, or null.
  const ShopItemInfo* GetShopItem(const std::string& productId) const;
  // Coins by rank (index 0 = first place) at the end of a cup round on that level.
  std::vector<int64_t> GetCoinBonusFinishLevel(int level) const;
  // Coins for rank (1-based) on that level; 0 below 1 or beyond the ranks paid.
  int64_t GetMyCoinBonus(int level, int rank) const;

 private:
  std::map<int, size_t> dicCarConfig;        // id -> index in listCarConfig
  std::map<int, size_t> dicBoxConfig;        // type -> index in listBoxConfig
  std::map<int, size_t> dicCharacterConfig;  // id -> index in listCharacterConfig
};

JSON_FIELDS(GameConfig, gemHomeRewarded, coinBonusFlip, gemRevive, enableMaxRankToUnlock, enableRevive,
            timeReviveCountDown, timeReviveEnableSkip, levelToShowDialogRevive, numReviveFree,
            levelToShowDialogDoubleCoin, coinBonusFinishRoundLevel1, dCoinBonusFinishRound, coinBonusInAirs,
            timeInAirs, listCarConfig, listShopItem, listBoxConfig, listCharacterConfig, listDailyRewardConfig,
            missionConfig, levelConfig, piggyConfig, levelAdventureConfig, dailyCupConfig)
