#pragma once
#include <string>
#include <vector>

#include "online/MessageBase.h"
#include "online/MessageName.h"
#include "online/PlayingData.h"

// Recorded runs of other players for one daily cup.
class SCGetPlayingDataDailyCup : public MessageInOf<SCGetPlayingDataDailyCup> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::SC_GET_PLAYING_DATA_DAILY_CUP, true};
  std::string playerId;
  int cupId = 0;
  std::vector<PlayingData> listPlayingData;

  // On success the list becomes Common::dicListPlayingData[cupId], replacing an older one.
  void Execute() override;
};

MESSAGE_IN_FIELDS(SCGetPlayingDataDailyCup, playerId, cupId, listPlayingData)
