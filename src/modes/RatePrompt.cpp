#include "modes/RatePrompt.h"

#include <cstdint>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/RemoteConfig.h"
#include "modes/LevelData.h"
#include "platform/storage/SecurePrefs.h"

namespace {

constexpr const char* PREF_LAST_SHOW_RATE = "pref_last_show_rate";  // UTC seconds
constexpr const char* PREF_RATED = "pref_rated";
constexpr const char* PREF_RATE_STAR = "pref_rate_star";

}  // namespace

bool RatePrompt::NeedShow() {
  const RemoteConfig* remote = RemoteConfig::CONFIG.get();
  if (remote == nullptr || !remote->enableRate) return false;
  if (Common::mode != GameMode::CUP) return false;
  if (!LevelData::DATA || LevelData::DATA->lastLevelUnlock <= remote->minLevelToRate) return false;
  if (IsRated()) return false;
  const int64_t now = AppUtils::CurrentTimeSeconds();
  // The remote wait is in milliseconds (28800000 is eight hours); the stamp is in seconds.
  const int64_t waitedMs = (now - SecurePrefs::GetLong(PREF_LAST_SHOW_RATE, 0)) * 1000;
  if (waitedMs < remote->timeBetweenShowRate) return false;
  // Asking starts the next wait, whatever the player answers.
  SecurePrefs::SetInt(PREF_LAST_SHOW_RATE, static_cast<int32_t>(now));
  return true;
}

bool RatePrompt::IsRated() { return SecurePrefs::GetInt(PREF_RATED, 0) == 1; }

void RatePrompt::Rate(int star) {
  SecurePrefs::SetInt(PREF_RATED, 1);
  SecurePrefs::SetInt(PREF_RATE_STAR, star);
}
