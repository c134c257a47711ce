/*
 * Snapshots the player id, mode and level for log messages; without a profile, playerId stays
 * empty.
 */
#include "online/LogContext.h"

#include "core/Common.h"
#include "data/GameData.h"

LogContext LogContext::Now() {
  LogContext context;
  if (GameData::DATA) context.playerId = GameData::DATA->playerId;
  context.mode = static_cast<int>(Common::mode);
  context.level = Common::currentLevel;
  return context;
}
