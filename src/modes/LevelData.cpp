/*
 * Advances the cup ladder from race results. UpdateParamGameOver stores the place, asks
 * CheckPassLevel whether the next level opens, and on a new unlock leaves requests in
 * RoadRunRequest and Common for other code to pick up. DATA stays null until Load, which is why
 * the static entry points and outside readers test it.
 */
#include "modes/LevelData.h"

#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/SavedRecord.h"
#include "modes/CupController.h"
#include "modes/LevelAdventureData.h"
#include "modes/RoadRunRequest.h"

std::shared_ptr<LevelData> LevelData::DATA;

void LevelData::Load() {
  auto data = std::make_shared<LevelData>();
  SavedRecord::Load(PREF_LEVEL_DATA, *data, "LevelData");
  DATA = data;
}

void LevelData::Save() {
  if (DATA) DATA->SaveThis();
}

void LevelData::SaveThis() const { SavedRecord::Save(PREF_LEVEL_DATA, *this); }

// Levels 1 to 10 give 0, level 11 gives 1.
int LevelData::GetLastMapIdUnlock() const { return (lastLevelUnlock - 1) / 10; }

void LevelData::SetLevelNeedPlay(int level) {
  levelNeedPlay = level;
  SaveThis();
}

void LevelData::SetLastLevelPlay(int level) {
  lastLevelPlay = level;
  levelNeedPlay = level;
  SaveThis();
}

int LevelData::GetRank(int level) const {
  auto found = dicLevel.find(level);
  return found != dicLevel.end() ? found->second.rank : 0;
}

bool LevelData::GetPass(int level) const {
  auto found = dicLevel.find(level);
  return found != dicLevel.end() && found->second.pass;
}

int LevelData::GetTotalMedal(int rank) const {
  int count = 0;
  for (const auto& [level, item] : dicLevel) {
    if (item.rank == rank) ++count;
  }
  return count;
}

bool LevelData::CheckPassLevel(int /*level*/, int rank, bool isMyDead, int maxRankToUnlock) const {
  if (isMyDead) return false;
  // Without a configuration the place limit applies.
  const bool rankLimited = !GameConfig::CONFIG || GameConfig::CONFIG->enableMaxRankToUnlock;
  return !rankLimited || rank <= maxRankToUnlock;
}

void LevelData::UpdateParamGameOver(int level, int rank, bool isMyDead, int maxRankToUnlock) {
  lastLevelPlay = level;
  // Stays -1 unless this race improves an existing entry; then it holds the place stored before.
  int fromRank = -1;
  auto found = dicLevel.find(level);
  if (found != dicLevel.end()) {
    LevelItemData& item = found->second;
    if (!isMyDead) {
      // Lower is better, but a stored value below 1 means no place yet. Without the first test, a
      // stored -1 could never be replaced by a real place.
      if (item.rank < 1 || rank < item.rank) {
        fromRank = item.rank;
        item.rank = rank;
      }
      item.pass = true;
    }
  } else {
    dicLevel[level] = LevelItemData{level, rank, !isMyDead};
  }

  const int toLevel = level + 1;
  if (CheckPassLevel(level, rank, isMyDead, maxRankToUnlock) && toLevel <= CupController::NUM_LEVEL) {
    // Only a race at the frontier unlocks. With level 9 unlocked, passing level 4 again just makes
    // level 5 the next one offered.
    if (level >= lastLevelUnlock) {
      lastLevelUnlock = toLevel;
      RoadRunRequest::SetRunCar(level, toLevel, fromRank, rank);
      const GameConfig* config = GameConfig::CONFIG.get();
      // Equality raises the notice on the step that reaches the required level, not on every later
      // unlock.
      if (config != nullptr && lastLevelUnlock == config->dailyCupConfig.levelCupRequired)
        Common::needShowCircleTouchOnlineMode = true;
      const LevelAdventureItemConfig* adventure =
          config != nullptr ? config->levelAdventureConfig.GetLevelAdventureUnlock(toLevel) : nullptr;
      if (adventure != nullptr) {
        // A map already bought with gems is no news.
        bool boughtWithGems = false;
        if (LevelAdventureData::DATA) {
          auto entry = LevelAdventureData::DATA->dicLevel.find(adventure->level);
          boughtWithGems = entry != LevelAdventureData::DATA->dicLevel.end() && entry->second.unlock;
        }
        if (!boughtWithGems) {
          Common::newUnlockAdventureLevel = adventure->level;
          Common::needShowCircleTouchAdventureMode = true;
          Common::needShowDialogNewMapAdventureUnlocked = true;
        }
      }
    }
    levelNeedPlay = toLevel;
  }
  SaveThis();
}
