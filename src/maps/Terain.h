#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

class MapPath;
class SplineShapeTerain;

// Settings of the map generator, the authoring tool that shapes terrain and places pickups for
// new map pieces. Values are for level 0 (the first piece); the level functions widen, grow or
// shrink them per piece, each within its bound. All arithmetic is single precision. Lengths in
// metres, angles in degrees, probabilities in percent.
class Terain : public Behaviour {
 public:
  // Output.
  bool saveMap = true;          // store the generated pieces
  bool isCupMode = false;       // for cup levels: no per-map output sub-folder
  int numState = 1;             // states per piece
  MapId mapId = MapId::COUNTRY_SIDE;
  int mapVersion = 0;           // layout version given to the pieces
  Handle<SplineShapeTerain> shapeController;  // the terrain piece being shaped

  // Ground.
  int mapLength = 200;
  float minHeight = 2.0f;
  float maxHeight = 12.0f;
  float changeHeight = 5.0f;    // largest height change
  float minChangeHeight = 0.0f;
  float minDistance = 1.0f;     // distance between control points
  float maxDistance = 5.0f;
  float minAngle = -60.0f;      // slope
  float maxAngle = 45.0f;
  float splineHeight = 2.0f;
  float minRatioTangent = 0.1f;
  float maxRatioTangent = 0.5f;
  bool changeDirectHeight = false;

  // Potholes.
  float probAddPotholes = 100.0f;
  float minDistancePotholes = 1.0f;
  float maxDistancePotholes = 2.0f;
  float minChangeHeightPotholes = 0.2f;
  float maxChangeHeightPotholes = 0.2f;
  float minRatioTangentPotholes = 0.05f;
  float maxRatioTangentPotholes = 0.1f;
  bool debugPotholes = false;

  // Bridges.
  int maxNumBridge = 2;
  float probAddBridge = 30.0f;
  float minBridgeLength = 5.0f;
  float maxBridgeLength = 10.0f;
  float maxBridgeHeight = 1.0f;
  Handle<GameObject> bridgeParent;

  // Per level.
  float dHeight = 0.2f;         // widening of the height band per level
  float minMinHeight = 0.0f;
  float maxMaxHeight = 20.0f;
  float dChangeHeight = 0.2f;
  float maxChangeHeight = 20.0f;
  float dDistance = 0.1f;       // shrinking of the point distances per level
  float minMinDistance = 1.0f;
  float minMaxDistance = 5.0f;
  float dAngle = 1.0f;
  float minMinAngle = -80.0f;
  float maxMaxAngle = 75.0f;
  float dChangeHeightPotholes = 0.005f;
  float maxMinChangeHeightPotholes = 1.0f;
  float maxMaxChangeHeightPotholes = 1.0f;

  // Pickups.
  bool isGenObject = true;
  Handle<GameObject> objectParent;
  std::string coinTemplate;     // resource paths
  std::string fuelTemplate;
  std::string starTemplate;
  float minHeightCoin = 1.5f;   // above the ground
  float maxHeightCoin = 2.5f;
  int minNumCoinInGroup = 3;
  int maxNumCoinInGroup = 6;
  int minDistanceBetweenGroupCoin = 10;
  int maxDistanceBetweenGroupCoin = 20;
  std::vector<int64_t> coinValues{5, 25, 100, 500};
  std::vector<float> probCoinValues{50, 20, 20, 10};  // same order as coinValues
  int numStar = 0;
  float distanceStar = 180.0f;
  float dDistanceStar = 25.0f;
  float distanceFuel = 80.0f;
  float dDistanceFuel = 10.0f;
  float maxDistanceFuel = 200.0f;

  // Naming.
  std::string templateFolder;
  std::string templateName = "MapPath";
  Handle<MapPath> mapPath;      // the piece being filled
  int fromPath = 0;             // piece numbers to generate
  int toPath = 100;

  int MapLength(int level) const;
  float MinHeight(int level) const;
  float MaxHeight(int level) const;
  float ChangeHeight(int level) const;
  float MinChangeHeight(int level) const;
  float MinDistance(int level) const;
  float MaxDistance(int level) const;
  float MinAngle(int level) const;
  float MaxAngle(int level) const;
  float MinChangeHeightPotholes(int level) const;
  float MaxChangeHeightPotholes(int level) const;
  // x distance of star i (from 0): distanceStar * (i + 1) + dDistanceStar * (i * (i + 1) / 2).
  float DistanceStar(int i) const;
  // x distance of fuel can i (from 0): the gaps distanceFuel + dDistanceFuel * k for k = 0..i,
  // each capped at maxDistanceFuel, summed; 0 for a negative i.
  float DistanceFuel(int i) const;
  // templateFolder, then (outside cup mode) "Map" + map id + "\".
  std::string TemplateFolder() const;
  // templateName + level (state is not used).
  std::string TemplateName(int level, int state) const;

  // The fuel rule on any three values, shared with TerainCup.
  static float DistanceFuel(int i, float distanceFuel, float dDistanceFuel, float maxDistanceFuel);
};
