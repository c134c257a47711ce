#pragma once
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"

// Asks for one daily cup's ranking: 3 rows for the finish dialog, 6 for the ranking dialog.
class CSGetRankFinishDailyCup : public MessageOutOf<CSGetRankFinishDailyCup> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_GET_RANK_FINISH_DAILY_CUP, true};
  CSGetRankFinishDailyCup() = default;
  CSGetRankFinishDailyCup(std::string playerId_, int cupId_, int numTop_ = 3)
      : playerId(std::move(playerId_)), cupId(cupId_), numTop(numTop_) {}

  std::string playerId;
  int cupId = 0;
  int numTop = 3;
};

JSON_FIELDS(CSGetRankFinishDailyCup, playerId, cupId, numTop)
