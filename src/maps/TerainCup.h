#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"

class MapPath;

// Settings of the cup level generator: takes existing level pieces and adds coins, fuel cans,
// gates and revive points to them, each kind behind its own switch. Lengths in metres.
class TerainCup : public Behaviour {
 public:
  bool isCupMode = false;
  bool saveMap = true;
  std::string inFolder;
  std::string outFolder;
  int fromLevel = 0;
  int toLevel = 0;
  std::string prefixLevelName = "Level";
  Handle<MapPath> inputTemplate;

  bool enableGenCoin = false;
  std::string coinTemplate;  // resource path
  int minNumCoinInGroup = 0;
  int maxNumCoinInGroup = 0;
  float minHeightCoin = 0.0f;
  float maxHeightCoin = 0.0f;
  std::vector<float> probCoinValues{50, 20, 20, 10};  // percent, same order as coinValues
  std::vector<int64_t> coinValues{5, 25, 100, 500};
  int minDistanceBetweenGroupCoin = 10;
  int maxDistanceBetweenGroupCoin = 20;

  bool enableGenFuel = false;
  std::string fuelTemplate;
  float distanceFuel = 80.0f;
  float dDistanceFuel = 10.0f;
  float maxDistanceFuel = 200.0f;

  bool enableGenGate = false;
  std::string gateTemplate;

  bool enableGenRevive = false;
  std::string reviveTemplate;
  int distanceBetweenRevive = 20;

  // x distance of fuel can i, by the same rule as Terain::DistanceFuel on these fields.
  float DistanceFuel(int i) const;
};
