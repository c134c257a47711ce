/*
 * Builds the player's card in two steps: application and device details are filled in every case,
 * while identity, balances, statistics and items keep their defaults when no profile is loaded.
 */
#include "online/PlayerInfo.h"

#include "core/AppUtils.h"
#include "data/GameData.h"
#include "platform/DeviceInfo.h"

PlayerInfo PlayerInfo::FromProfile() {
  PlayerInfo info;
  info.appVersion = AppUtils::GetAppVersion();
  info.operatingSystem = DeviceInfo::OperatingSystem();
  info.deviceModel = DeviceInfo::DeviceModel();
  info.pack = DeviceInfo::PACKAGE_ID;
  if (const auto& data = GameData::DATA) {
    info.playerId = data->playerId;
    info.name = data->name;
    info.coin = data->coin;
    info.gem = data->gem;
    info.statData = data->statData;
    info.itemData = data->itemData;
  }
  return info;
}
