#pragma once
#include <optional>
#include <string>
#include <vector>

#include "online/MessageBase.h"
#include "online/MessageName.h"
#include "online/RankItemInfo.h"

// The server booked a finished run; runId echoes the run when the server sends it.
class SCFinishDailyCup : public MessageInOf<SCFinishDailyCup> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::SC_FINISH_DAILY_CUP, true};
  std::string playerId;
  int cupId = 0;
  std::string runId;
  std::vector<RankItemInfo> listTop;
  std::optional<RankItemInfo> myRank;

  // The reply takes its run out of the outbox.
  void Execute() override;
};

MESSAGE_IN_FIELDS(SCFinishDailyCup, playerId, cupId, runId, listTop, myRank)
