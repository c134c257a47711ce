#pragma once
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"
#include "online/PlayerInfo.h"

// Opens the session at every (re)connection. The access token the server gave this installation
// proves the player is who the card says (empty for a new player); the locale lets the server
// pick a country for a new player.
class CSInitSession : public MessageOutOf<CSInitSession> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_INIT_SESSION, true};
  PlayerInfo playerInfo;
  std::string accessToken;
  std::string locale;  // e.g. "en_US"; empty when unknown

  // The card of the live profile, the stored token and the system locale.
  static CSInitSession FromProfile();
};

JSON_FIELDS(CSInitSession, playerInfo, accessToken, locale)
