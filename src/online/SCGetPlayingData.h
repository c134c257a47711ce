/*
 * Declares the fields read from a playing-data reply: player, mode, map with its version, and
 * runs. With no Execute of its own, it stores nothing here.
 */
#pragma once
#include <string>
#include <vector>

#include "online/MessageBase.h"
#include "online/MessageName.h"
#include "online/PlayingData.h"

// Accepted and ignored.
class SCGetPlayingData : public MessageInOf<SCGetPlayingData> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::SC_GET_PLAYING_DATA, true};
  std::string playerId;
  int mode = 0;
  int mapId = 0;
  int mapVersion = 0;
  std::vector<PlayingData> listPlayingData;
};

MESSAGE_IN_FIELDS(SCGetPlayingData, playerId, mode, mapId, mapVersion, listPlayingData)
