/*
 * Declares a log message that pairs a player's id with the data of one adventure map and one car,
 * each nested as a whole object in the JSON form.
 */
#pragma once
#include <string>

#include "data/ItemCarData.h"
#include "modes/LevelAdventureItemData.h"
#include "online/MessageBase.h"
#include "online/MessageName.h"

// Part of the catalogue; not sent by this client.
class CSLogGameData : public MessageOutOf<CSLogGameData> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_LOG_GAME_DATA, true};
  static constexpr int AREA_ALL = 0;
  static constexpr int AREA_COUNTRY = 1;
  std::string playerId;
  LevelAdventureItemData mapData;
  ItemCarData carData;
};

JSON_FIELDS(CSLogGameData, playerId, mapData, carData)
