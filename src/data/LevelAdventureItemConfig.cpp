/*
 * Finds a map's chest by linear scan; with duplicate ids the first one wins.
 */
#include "data/LevelAdventureItemConfig.h"

const LevelAdventureChestRewardConfig* LevelAdventureItemConfig::GetChestReward(const std::string& id) const {
  for (const auto& chest : listReward) {
    if (chest.id == id) return &chest;
  }
  return nullptr;
}
