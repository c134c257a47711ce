#pragma once
#include <string>
#include <vector>

#include "modes/DailyCupInfo.h"
#include "online/MessageBase.h"
#include "online/MessageName.h"

// The daily cups on offer; the daily-cup view lists them.
class SCGetListDailyCup : public MessageInOf<SCGetListDailyCup> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::SC_GET_LIST_DAILY_CUP, true};
  std::string playerId;
  std::vector<DailyCupInfo> listDailyCupInfo;
};

MESSAGE_IN_FIELDS(SCGetListDailyCup, playerId, listDailyCupInfo)
