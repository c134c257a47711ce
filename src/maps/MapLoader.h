#pragma once
#include <memory>
#include <vector>

#include "core/BaseBehaviour.h"
#include "platform/Routine.h"

class Car;
class MapPath;
class PlayingData;
class SpriteRenderer;
class GameObject;

// Builds the race's map for the current mode, sets gravity and background from it, and creates
// the player's car and the bots. One per race scene.
class MapLoader : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "MapLoader";

  SpriteRenderer* imgBackground = nullptr;
  std::vector<MapPath*> listMapPath;  // adventure pieces in order
  int currentMapPathIndex = -1;
  MapPath* currentMapPath = nullptr;
  std::vector<Car*> listCar;  // the player's car first, then the bots in load order
  float currentMapPathLength = 200.0f;

  // True when the map and the cars are built; false after logging the failure.
  bool LoadMap();
  void LoadBot(const std::vector<std::shared_ptr<PlayingData>>& listPlayingData);
  void InitMapPath(MapPath* mapPath);
  void HandlerChangeMapPath();
  Routine ChangeMapPath();
};
