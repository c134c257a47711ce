/*
 * Answers questions about one map's progress by combining the stored record with the current
 * configuration and cup ladder, so the capped distance and unlock state follow changes there
 * without the record being rewritten.
 */
#include "modes/LevelAdventureItemData.h"

#include <algorithm>

#include "data/GameConfig.h"
#include "modes/LevelData.h"

int LevelAdventureItemData::BestDistance() const {
  const LevelAdventureItemConfig* map =
      GameConfig::CONFIG ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(level) : nullptr;
  if (map == nullptr) return bestDistance;
  return static_cast<int>(std::min<int64_t>(bestDistance, map->mapDistance));
}

bool LevelAdventureItemData::IsUnlock() const {
  if (unlock) return true;
  const LevelAdventureItemConfig* map =
      GameConfig::CONFIG ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(level) : nullptr;
  // Without a ladder record the starting level 1 is assumed. A map with levelCupToUnlock 10 opens
  // when lastLevelUnlock reaches 11, not at 10.
  const int lastLevelUnlock = LevelData::DATA ? LevelData::DATA->lastLevelUnlock : 1;
  return map != nullptr && map->levelCupToUnlock < lastLevelUnlock;
}

bool LevelAdventureItemData::IsCollectedChestReward(const std::string& id) const {
  return std::find(listChestRewardCollected.begin(), listChestRewardCollected.end(), id) !=
         listChestRewardCollected.end();
}

void LevelAdventureItemData::CollectChestReward(const std::string& id) {
  if (!IsCollectedChestReward(id)) listChestRewardCollected.push_back(id);
}
