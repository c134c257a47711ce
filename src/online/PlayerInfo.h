#pragma once
#include <cstdint>
#include <string>

#include "core/Constant.h"
#include "data/ItemData.h"
#include "data/StatData.h"
#include "platform/Json.h"

// The player's card as the server sees it, built from the live profile each time it is sent.
class PlayerInfo {
 public:
  std::string playerId;
  std::string name;
  int appVersion = 0;  // the second number of the game's version
  int platform = Constant::PLATFORM;
  std::string operatingSystem;
  std::string deviceModel;
  std::string pack;  // the application's package identifier
  int64_t coin = 0;
  int64_t gem = 0;
  StatData statData;
  ItemData itemData;

  // From GameData::DATA and the device (an empty card without a profile).
  static PlayerInfo FromProfile();
};

JSON_FIELDS(PlayerInfo, playerId, name, appVersion, platform, operatingSystem, deviceModel, pack, coin, gem, statData,
            itemData)
