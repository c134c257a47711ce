/*
 * Applies a session reply in independent steps, each skipped when its part is absent.
 */
#include "online/SCInitSession.h"

#include "data/GameData.h"
#include "platform/storage/SecurePrefs.h"

void SCInitSession::Execute() {
  // An empty token leaves the stored one in place, and an unchanged one costs no write.
  if (!accessToken.empty() && accessToken != StoredAccessToken()) SecurePrefs::SetString(PREF_ACCESS_TOKEN, accessToken);
  if (!playerId.empty() && !name.empty() && !countryCode.empty() && GameData::DATA)
    GameData::DATA->UpdateInitSession(playerId, name, countryCode);
  if (appConfig) AppConfig::SaveNewConfig(*appConfig);
}

std::string SCInitSession::StoredAccessToken() { return SecurePrefs::GetString(PREF_ACCESS_TOKEN); }
