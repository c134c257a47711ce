/*
 * Builds the message for a recorded run: context fields first, then its own copy of the run.
 */
#include "online/CSLogPlayingData.h"

#include "online/LogContext.h"

CSLogPlayingData::CSLogPlayingData() {
  LogContext context = LogContext::Now();
  playerId = std::move(context.playerId);
  mode = context.mode;
  level = context.level;
}

CSLogPlayingData::CSLogPlayingData(const PlayingData& run) : CSLogPlayingData() { playingData = run; }
