#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/CarData.h"
#include "data/CharacterData.h"
#include "data/ItemData.h"
#include "data/StatData.h"
#include "platform/Json.h"

// The player profile: identity, coins and gems, cars, drivers, boosters and statistics.
// Saved as one JSON text under "pref_data" after every change; mirrored to the server after the
// changes that matter to rankings.
class GameConfig;

class GameData {
 public:
  static constexpr const char* PREF_DATA = "pref_data";
  static constexpr const char* PREF_EDITTED_NAME = "pref_editted_name";

  // The live profile; null until Load.
  static std::shared_ptr<GameData> DATA;

  GameData();

  std::string playerId;
  std::string name;
  std::string countryCode;  // two letters, lower case
  int64_t coin = 0;         // never below 0
  int64_t gem = 0;          // never below 0
  CarData carData;
  ItemData itemData;
  StatData statData;
  CharacterData characterData;
  bool isVip = false;       // every car counts as unlocked
  int64_t created = 0;      // ms since 1970 UTC

  // Start-up: loads the progress records (level, adventure, daily cup, boxes, missions, piggy
  // bank), then the profile, and fills a missing id, country and name. Nothing is written.
  static void Load();
  static void Save();
  // Points a profile that names a car, skin or driver the configuration no longer has (or one it
  // does not own) back to the free car, skin 0 and driver 0, with one error line. True when
  // something changed (the caller saves).
  bool FitToConfig(const GameConfig& config);
  // Sends the player's info to the server.
  static void SaveToServer();

  // coin = max(0, coin + dCoin); the coin log always carries dCoin as asked.
  void UpdateCoin(int64_t dCoin, const std::string& where, const std::optional<std::string>& detail, bool save,
                  bool saveServer, bool pushEvent);
  // gem = max(0, gem + dGem); always saved locally and on the server.
  void UpdateGem(int64_t dGem, const std::string& where, const std::optional<std::string>& detail, bool pushEvent);
  // False for 0 or less; else whether the balance covers the amount.
  bool EnoughCoin(int64_t amount) const { return amount > 0 && coin >= amount; }
  bool EnoughGem(int64_t amount) const { return amount > 0 && gem >= amount; }
  void UpdateName(const std::string& newName);
  // The server's session reply: id (kept with the test account), name and country.
  void UpdateInitSession(const std::string& newPlayerId, const std::string& newName, const std::string& newCountryCode);
  // With Constant::USE_USER_TEST, the fixed test account's id (not saved).
  void UseUserTest();
  void SetVip();
  // End of an adventure run; maxDistance is not used here.
  void UpdateParamGameOverAdventure(int64_t collectedCoin, int dNumFlip, float dAirTime, int maxDistance,
                                    int collectedStar);
  // End of a cup race; rank is not used here.
  void UpdateParamGameOverCup(int64_t dCoin, int dNumFlip, float dAirTime, int rank);
  void UpdateParamGameOverDailyCup(int64_t collectedCoin, int dNumFlip, float dAirTime);
};

JSON_FIELDS(GameData, playerId, name, countryCode, coin, gem, carData, itemData, statData, characterData, isVip,
            created)
