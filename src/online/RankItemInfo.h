#pragma once
#include <string>

#include "platform/Json.h"

// One row of a ranking.
class RankItemInfo {
 public:
  int rank = 0;  // 0 or less: not ranked
  std::string playerId;
  std::string name;
  std::string countryCode;  // flag "Flags/" + code; "vn" stands in when missing or "unknown"
  int goldMedal = 0;
  int silverMedal = 0;
  int bronzeMedal = 0;
  int totalBestDistance = 0;  // metres
  float totalBestTimePlay = 0.0f;  // seconds (a daily cup of the time kind: the run's time)
};

JSON_FIELDS(RankItemInfo, rank, playerId, name, countryCode, goldMedal, silverMedal, bronzeMedal, totalBestDistance,
            totalBestTimePlay)
