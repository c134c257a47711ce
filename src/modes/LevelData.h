#pragma once
#include <map>
#include <memory>

#include "modes/LevelItemData.h"
#include "platform/Json.h"

// Progress on the cup ladder, saved under "pref_level_data": the highest unlocked level, the
// level to offer next and the best place reached on each level. Levels go ten to a map style.
class LevelData {
 public:
  static constexpr const char* PREF_LEVEL_DATA = "pref_level_data";
  // The live record; null until Load.
  static std::shared_ptr<LevelData> DATA;

  int lastLevelUnlock = 1;  // highest level the player may race
  int lastLevelPlay = 1;    // level raced or chosen last
  int levelNeedPlay = 1;    // level offered next
  std::map<int, LevelItemData> dicLevel;

  // Reads the saved record (new when absent; an unreadable text is kept aside and logged).
  static void Load();
  static void Save();

  // Map style of the highest unlocked level: (lastLevelUnlock - 1) / 10.
  int GetLastMapIdUnlock() const;
  int GetLevelNeedPlay() const { return levelNeedPlay; }
  // Sets the level offered next and saves.
  void SetLevelNeedPlay(int level);
  // The level picked on the level map becomes the last played and the next offered; saves.
  void SetLastLevelPlay(int level);
  bool IsUnlockLevel(int level) const { return lastLevelUnlock >= level; }
  // Best place on the level; 0 without an entry, below 1 when raced but never finished.
  int GetRank(int level) const;
  // Whether the level was ever finished; false without an entry.
  bool GetPass(int level) const;
  // Levels whose best rank equals rank (1 gold, 2 silver, 3 bronze).
  int GetTotalMedal(int rank) const;

  // Whether a race opens the next level: alive, and at a place no worse than maxRankToUnlock
  // unless the configuration's enableMaxRankToUnlock is off. The level does not matter.
  bool CheckPassLevel(int level, int rank, bool isMyDead, int maxRankToUnlock) const;
  // Records an ended cup race: the level's best place and pass, and when it passes, the next
  // level as the one to offer (and to unlock when it was the frontier, with the home screen's
  // road animation and the notices of the online tab and a newly reachable adventure map). Saves.
  void UpdateParamGameOver(int level, int rank, bool isMyDead, int maxRankToUnlock);

 private:
  void SaveThis() const;
};

JSON_FIELDS(LevelData, lastLevelUnlock, lastLevelPlay, levelNeedPlay, dicLevel)
