#pragma once
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"

// Recorded runs of a map; part of the catalogue, not sent by this client.
class CSGetPlayingData : public MessageOutOf<CSGetPlayingData> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_GET_PLAYING_DATA, true};
  std::string playerId;
  int mode = 0;
  int mapId = 0;
  int mapVersion = 0;
};

JSON_FIELDS(CSGetPlayingData, playerId, mode, mapId, mapVersion)
