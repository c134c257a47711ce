/*
 * Declares the fields of a daily cup's ranking reply. myRank is optional and needs a test before
 * use; unlike SCGetRank, this class adds no caching of its own.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "online/MessageBase.h"
#include "online/MessageName.h"
#include "online/RankItemInfo.h"

// One daily cup's ranking; the dialogs that asked show it.
class SCGetRankFinishDailyCup : public MessageInOf<SCGetRankFinishDailyCup> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::SC_GET_RANK_FINISH_DAILY_CUP, true};
  std::string playerId;
  int cupId = 0;
  std::vector<RankItemInfo> listTop;
  std::optional<RankItemInfo> myRank;
};

MESSAGE_IN_FIELDS(SCGetRankFinishDailyCup, playerId, cupId, listTop, myRank)
