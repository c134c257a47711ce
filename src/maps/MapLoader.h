#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

class Car;
class MapPath;
class PlayingData;
class SpriteRenderer;
class GameObject;
class ParallaxBg;

// Builds the race's map for the current mode, sets gravity and background from it, and creates
// the player's car and the bots. One per race scene.
class MapLoader : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "MapLoader";
  static constexpr float CHANGE_MAP_PATH_INTERVAL = 5.0f;  // seconds between adventure piece checks
  static constexpr float CAR_START_Y = 22.0f;              // metres: cars drop onto the road

  // The race background's sky layer; made by the loader (with the far and near layers) when the
  // scene wires none. Lives outside the loader, which destroys its children on every load.
  SpriteRenderer* imgBackground = nullptr;
  std::string mapPathBase;              // empty base piece for daily-cup map text; LevelTemplates::BASE when empty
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

  // Activates the adventure pieces around the piece at that race distance (metres) and
  // deactivates the others; nothing when it is the piece already chosen.
  void ShowMapPathsAround(float carDistance);
  // The background layers, sky first (empty until the first map is shown).
  std::vector<ParallaxBg*> BackgroundLayers() const;

 protected:
  void OnDestroying() override;

 private:
  bool LoadAdventure();
  bool LoadCup();
  bool LoadDailyCup();
  // The car "Cars/Car<id>" under the loader at (x, CAR_START_Y); null after logging.
  Car* CreateCar(int carId, float x);
  void ShowBackground(MapPath* mapPath);
  void CreateBackground();

  std::vector<Handle<ParallaxBg>> backgroundLayers;
  Handle<GameObject> ownBackground;  // the background made here, destroyed with the loader
  bool skyIsOwn = false;             // imgBackground is in ownBackground
  RoutineId changeMapPathRoutine;
};
