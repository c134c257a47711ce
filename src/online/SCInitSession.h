#pragma once
#include <optional>
#include <string>

#include "data/AppConfig.h"
#include "online/MessageBase.h"
#include "online/MessageName.h"

// The session reply: the id and name the server settled on, the country, the logging switches
// and (in accessToken) the installation's proof of identity for later sessions.
class SCInitSession : public MessageInOf<SCInitSession> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::SC_INIT_SESSION, true};
  // The secure-store key of the access token.
  static constexpr const char* PREF_ACCESS_TOKEN = "pref_access_token";

  std::string playerId;
  std::string name;
  std::string countryCode;
  std::optional<AppConfig> appConfig;

  // With all three strings, the profile takes them; a present appConfig is stored; a token is
  // kept in the secure store. The status is not looked at.
  void Execute() override;

  static std::string StoredAccessToken();
};

MESSAGE_IN_FIELDS(SCInitSession, playerId, name, countryCode, appConfig)
