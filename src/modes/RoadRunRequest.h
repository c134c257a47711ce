#pragma once

// The home screen road's pending animation: the player's car drives from the passed level to
// the newly unlocked one while the passed level's medal changes. Made by the cup progression
// when a race opens a level; the road plays it the next time it opens, then clears it.
class RoadRunRequest {
 public:
  static inline bool runCar = false;
  static inline int runCarLevelFrom = 1;
  static inline int runCarLevelTo = 1;
  static inline int runCarRankFrom = 1;  // medal of the passed level before the race
  static inline int runCarRankTo = 1;    // and after it

  static void SetRunCar(int fromLevel, int toLevel, int rankFrom, int rankTo) {
    runCar = true;
    runCarLevelFrom = fromLevel;
    runCarLevelTo = toLevel;
    runCarRankFrom = rankFrom;
    runCarRankTo = rankTo;
  }
  static void Clear() {
    runCar = false;
    runCarLevelFrom = runCarLevelTo = runCarRankFrom = runCarRankTo = 1;
  }
};
