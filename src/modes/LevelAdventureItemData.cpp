#include "modes/LevelAdventureItemData.h"

#include <algorithm>

#include "data/GameConfig.h"

int LevelAdventureItemData::BestDistance() const {
  const LevelAdventureItemConfig* map =
      GameConfig::CONFIG ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(level) : nullptr;
  if (map == nullptr) return bestDistance;
  return static_cast<int>(std::min<int64_t>(bestDistance, map->mapDistance));
}
