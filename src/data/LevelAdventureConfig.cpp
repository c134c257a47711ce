/*
 * Finds adventure maps by level, by the player's selected level or by the cup level that opens
 * them. Init has to run after the list is filled or reordered, because the level lookup stores
 * list indexes; GetLevelAdventureUnlock scans the list directly and does not need it.
 */
#include "data/LevelAdventureConfig.h"

#include "core/AppUtils.h"
#include "modes/LevelAdventureData.h"

LevelAdventureConfig::LevelAdventureConfig() : listLevelAdventureItemConfig(3) {}

void LevelAdventureConfig::Init(const std::string& source) {
  dicLevelAdventureConfig.clear();
  for (size_t i = 0; i < listLevelAdventureItemConfig.size(); ++i) {
    const int level = listLevelAdventureItemConfig[i].level;
    // emplace leaves an existing key untouched and reports false, which is how the first entry
    // wins.
    if (!dicLevelAdventureConfig.emplace(level, i).second) {
      AppUtils::LogError(source + ": adventure map level " + std::to_string(level) +
                         " is listed twice; the first entry is used");
    }
  }
}

const LevelAdventureItemConfig* LevelAdventureConfig::GetLevelAdventureConfig(int level) const {
  auto found = dicLevelAdventureConfig.find(level);
  // The range check covers a list that shrank after Init, when a stored index may lie past the
  // end.
  if (found == dicLevelAdventureConfig.end() || found->second >= listLevelAdventureItemConfig.size()) return nullptr;
  return &listLevelAdventureItemConfig[found->second];
}

const LevelAdventureItemConfig* LevelAdventureConfig::GetCurrentLevelAdventureConfig() const {
  if (!LevelAdventureData::DATA) return nullptr;
  return GetLevelAdventureConfig(LevelAdventureData::DATA->selectedLevel);
}

const LevelAdventureItemConfig* LevelAdventureConfig::GetLevelAdventureUnlock(int levelCup) const {
  for (const auto& item : listLevelAdventureItemConfig) {
    // A map with levelCupToUnlock 4 is returned for levelCup 5.
    if (item.levelCupToUnlock + 1 == levelCup) return &item;
  }
  return nullptr;
}
