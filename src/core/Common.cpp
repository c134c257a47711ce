/*
 * Holds the process-wide race context and home-screen flags, and can put them back to their
 * starting values.
 */
#include "core/Common.h"

GameMode Common::mode = GameMode::CUP;
int Common::currentLevel = 0;
std::string Common::currentLevelName;
std::shared_ptr<DailyCupInfo> Common::dailyCupInfo;
std::map<int, std::vector<std::shared_ptr<PlayingData>>> Common::dicListPlayingData;
int64_t Common::dGemBonusPiggy = 0;
bool Common::showBonusPiggyInHome = false;
int Common::newUnlockAdventureLevel = 0;
bool Common::needShowDialogNewMapAdventureUnlocked = false;
bool Common::needShowCircleTouchAdventureMode = false;
bool Common::needShowCircleTouchOnlineMode = false;

// Repeats the initial values above, so a new field needs its value in both places. Resetting
// dailyCupInfo drops only this reference; other holders keep the object alive.
void Common::Reset() {
  mode = GameMode::CUP;
  currentLevel = 0;
  currentLevelName.clear();
  dailyCupInfo.reset();
  dicListPlayingData.clear();
  dGemBonusPiggy = 0;
  showBonusPiggyInHome = false;
  newUnlockAdventureLevel = 0;
  needShowDialogNewMapAdventureUnlocked = false;
  needShowCircleTouchAdventureMode = false;
  needShowCircleTouchOnlineMode = false;
}
