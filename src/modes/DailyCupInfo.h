#pragma once
#include <cstdint>
#include <string>

#include "platform/Json.h"

// One daily cup as the server publishes it: its window, its kind, an optional required car and
// the cup's map text.
class DailyCupInfo {
 public:
  static constexpr int TYPE_TIME = 0;      // the fastest finish wins
  static constexpr int TYPE_DISTANCE = 1;  // the longest distance wins
  static constexpr int STATE_WAITING = 0;
  static constexpr int STATE_RUNNING = 1;
  static constexpr int STATE_FINISH = 2;

  int id = 0;
  std::string name;
  std::string difficult;  // difficulty label; empty for none
  int mapId = 0;          // map style
  int mapVersion = 0;
  int type = TYPE_TIME;
  int carRequired = -1;  // car every racer must use; -1 for any car
  int numPlayer = 0;
  int64_t timeStart = 0;  // milliseconds since 1970 UTC
  int64_t timeExpired = 0;
  int64_t timeNextCup = 0;
  std::string data;  // the cup's map text

  // By the wall clock (ms since 1970 UTC): waiting before timeStart, finished after timeExpired,
  // running in between (both ends included).
  int GetState() const;
  bool IsRunning() const;
  bool IsFinish() const;
  // Milliseconds until the start / the end; 0 once passed.
  float TimeWaiting() const;
  float TimeExpired() const;
};

JSON_FIELDS(DailyCupInfo, id, name, difficult, mapId, mapVersion, type, carRequired, numPlayer, timeStart, timeExpired,
            timeNextCup, data)
