/*
 * Gives each run of a successful reply its own shared copy, so replay cursors moved later leave
 * the message's list untouched.
 */
#include "online/SCGetPlayingDataDailyCup.h"

#include <memory>

#include "core/Common.h"

void SCGetPlayingDataDailyCup::Execute() {
  if (!IsSuccess()) return;
  std::vector<std::shared_ptr<PlayingData>> runs;
  runs.reserve(listPlayingData.size());
  for (const PlayingData& run : listPlayingData) runs.push_back(std::make_shared<PlayingData>(run));
  Common::dicListPlayingData[cupId] = std::move(runs);
}
