#pragma once
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"

// Asks for other players' recorded runs of a daily cup, to race them as bots.
class CSGetPlayingDataDailyCup : public MessageOutOf<CSGetPlayingDataDailyCup> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_GET_PLAYING_DATA_DAILY_CUP, true};
  CSGetPlayingDataDailyCup() = default;
  CSGetPlayingDataDailyCup(std::string playerId_, int cupId_, int mapVersion_)
      : playerId(std::move(playerId_)), cupId(cupId_), mapVersion(mapVersion_) {}
  std::string playerId;
  int cupId = 0;
  int mapVersion = 0;
};

JSON_FIELDS(CSGetPlayingDataDailyCup, playerId, cupId, mapVersion)
