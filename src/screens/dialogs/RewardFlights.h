#pragma once
#include <vector>

class ItemGetReward;

// What a reward dialog hands over on the home screen flies there: the coins, gems and boosters
// of its tiles leave the tiles for the top bar's counters when they are claimed.
class RewardFlights {
 public:
  // Launches the flights of every coin, gem and booster tile; returns how many pictures left
  // (none away from the home screen or while its counters are hidden).
  static int ToHomeCounters(const std::vector<ItemGetReward*>& tiles);
};
