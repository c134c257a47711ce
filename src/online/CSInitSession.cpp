/*
 * Gathers the session-opening message from the profile, the stored token and the device, read anew
 * on each call.
 */
#include "online/CSInitSession.h"

#include "online/SCInitSession.h"
#include "platform/DeviceInfo.h"

CSInitSession CSInitSession::FromProfile() {
  CSInitSession message;
  message.playerInfo = PlayerInfo::FromProfile();
  message.accessToken = SCInitSession::StoredAccessToken();
  message.locale = DeviceInfo::Locale();
  return message;
}
