#pragma once
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"

// Part of the catalogue; not sent by this client (no push service on desktop).
class CSPushNotificationToken : public MessageOutOf<CSPushNotificationToken> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_PUSH_NOTIFICATION_TOKEN, true};
  std::string token;
};

JSON_FIELDS(CSPushNotificationToken, token)
