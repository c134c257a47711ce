#pragma once
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"
#include "online/PlayerInfo.h"

// The profile's server copy; no reply. updateId names this copy so a resend after a cut is
// recognised as the same update.
class CSUpdateInfo : public MessageOutOf<CSUpdateInfo> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_UPDATE_INFO, true};
  PlayerInfo playerInfo;
  std::string updateId;
};

JSON_FIELDS(CSUpdateInfo, playerInfo, updateId)
