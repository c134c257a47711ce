#pragma once
#include <cstdint>
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"

// Start and end of a race, while the server's logPlayEvent switch is on.
class CSLogPlayEvent : public MessageOutOf<CSLogPlayEvent> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_LOG_PLAY_EVENT, true};
  static constexpr int STATE_START = 0;
  static constexpr int STATE_END = 1;

  // playerId and mode from the live profile and the run context; roundId 1.
  CSLogPlayEvent();

  std::string playerId;
  int mode = 0;
  int state = STATE_START;
  int mapId = 0;  // the level
  int roundId = 1;
  int carId = 0;
  int posDie = 0;        // metres
  int64_t timePlay = 0;  // whole seconds
  std::string reason;    // "BreakDown", "OutOfFuel", "DeadByExit" or "FinishCup"

  static void SendEventStartGame(int mapId, int carId);
  static void SendEventDie(int mapId, int carId, int posDie, int64_t timePlay, const std::string& reason);
};

JSON_FIELDS(CSLogPlayEvent, playerId, mode, state, mapId, roundId, carId, posDie, timePlay, reason)
