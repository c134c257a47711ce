/*
 * Builds and sends the race start and end messages, with the player and mode taken from the log
 * context at that moment.
 */
#include "online/CSLogPlayEvent.h"

#include "data/AppConfig.h"
#include "online/ConnectionManager.h"
#include "online/LogContext.h"

CSLogPlayEvent::CSLogPlayEvent() {
  LogContext context = LogContext::Now();
  playerId = std::move(context.playerId);
  mode = context.mode;
}

void CSLogPlayEvent::SendEventStartGame(int mapId, int carId) {
  // Tested before the message is built, so a switched-off log costs nothing; AppConfig::CONFIG
  // must be set by then.
  if (!AppConfig::CONFIG->logPlayEvent) return;
  CSLogPlayEvent message;
  message.state = STATE_START;
  message.mapId = mapId;
  message.carId = carId;
  ConnectionManager::SendMessage(message);
}

void CSLogPlayEvent::SendEventDie(int mapId, int carId, int posDie, int64_t timePlay, const std::string& reason) {
  if (!AppConfig::CONFIG->logPlayEvent) return;
  CSLogPlayEvent message;
  message.state = STATE_END;
  message.mapId = mapId;
  message.carId = carId;
  message.posDie = posDie;
  message.timePlay = timePlay;
  message.reason = reason;
  ConnectionManager::SendMessage(message);
}
