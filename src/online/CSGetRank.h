#pragma once
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"

// Asks for a ranking. The views set playerId, area and type; -1 leaves the rest to the server.
class CSGetRank : public MessageOutOf<CSGetRank> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_GET_RANK, true};
  static constexpr int AREA_ALL = 0;      // world
  static constexpr int AREA_COUNTRY = 1;  // the player's country
  static constexpr int TYPE_CUP = 0;
  static constexpr int TYPE_ADVENTURE = 1;
  static constexpr int TYPE_DAILY_CUP = 2;

  CSGetRank() = default;
  CSGetRank(std::string playerId_, int area_, int type_) : playerId(std::move(playerId_)), area(area_), type(type_) {}

  std::string playerId;
  int area = AREA_ALL;
  int type = TYPE_CUP;
  int mapId = -1;
  int numTop = -1;
  int numNearby = -1;
};

JSON_FIELDS(CSGetRank, playerId, area, type, mapId, numTop, numNearby)
