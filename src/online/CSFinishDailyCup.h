#pragma once
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"
#include "online/PlayingData.h"

// A finished daily-cup run. runId is unique per run: the run waits in the outbox until the
// server has taken it, and a resend carries the same id so the server books it once.
class CSFinishDailyCup : public MessageOutOf<CSFinishDailyCup> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_FINISH_DAILY_CUP, true};
  std::string playerId;
  int cupId = 0;
  int mapVersion = 0;
  PlayingData playingData;  // packed
  std::string runId;
};

JSON_FIELDS(CSFinishDailyCup, playerId, cupId, mapVersion, playingData, runId)
