#pragma once
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"
#include "online/PlayingData.h"

// The recorded run of a cup race, while the remote enableLogPlayingData is on.
class CSLogPlayingData : public MessageOutOf<CSLogPlayingData> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_LOG_PLAYING_DATA, true};

  // playerId, mode and level from the live profile and the run context.
  CSLogPlayingData();
  explicit CSLogPlayingData(const PlayingData& playingData);

  std::string playerId;
  int mode = 0;
  int level = 0;
  PlayingData playingData;  // packed
};

JSON_FIELDS(CSLogPlayingData, playerId, mode, level, playingData)
