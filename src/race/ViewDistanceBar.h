#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "platform/Handle.h"

class Car;
class GameObject;
class Image;
class ItemCarDistanceBar;

// The race's distance bar: the road from 50 m behind the player's car to 150 m ahead, with
// markers for the opponents and for the nearest fuel can, star, chest and the target. The
// player sits at the markers' origin; the bar's texture scrolls with the distance run.
class ViewDistanceBar : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewDistanceBar";
  static constexpr float BASE_DISTANCE_VIEW = 1.0f;          // texture offset per BASE_DISTANCE metres
  static constexpr float BASE_DISTANCE = 50.0f;              // metres per bar unit
  static constexpr float BASE_DISTANCE_VIEW_OBJECT = 128.0f;  // canvas units per BASE_DISTANCE metres
  static constexpr float MIN_OBJECT_DISTANCE = 8.0f;         // metres: closer objects are on screen

  Image* imgDistanceBar = nullptr;
  GameObject* viewStar = nullptr;
  GameObject* viewFuel = nullptr;
  GameObject* viewBest = nullptr;
  GameObject* viewChest = nullptr;
  Image* imgChest = nullptr;
  GameObject* carParent = nullptr;
  std::string itemCarDistanceTemplate;      // resource path of the opponent marker
  std::vector<std::string> spriteChests;    // chest marker picture per chest type
  // Further tiles of the bar's picture beside imgDistanceBar, each one BASE_DISTANCE long; they
  // scroll with it.
  std::vector<Image*> listTile;

  std::vector<Handle<Car>> listCar;
  std::map<std::string, ItemCarDistanceBar*> dicCar;

  // Rebuilds the opponent markers for the race's cars (the player's own car gets none).
  void SetListCar(const std::vector<Car*>& cars);
  // Hides the fuel, star and target markers; the chest marker keeps its state.
  void Reset();
  // Place a marker d metres ahead; false (and hidden) when d <= 8 m or d > 150 m.
  bool DisplayFuelNearBy(float d);
  bool DisplayStarNearBy(float d);
  bool DisplayBest(float d);
  bool DisplayChestNearBy(int chestType, float d);
  void HideFuelNearBy();
  void HideStarNearBy();
  void HideBest();
  void HideChestNearBy();
  // Places an opponent's marker distanceCarToCar metres ahead of the player (negative behind);
  // false (and hidden) without a marker, more than 50 m behind or more than 150 m ahead.
  bool DisplayCarNearBy(const std::string& playerId, float distanceCarToCar, int carState);

  // Local x of a marker d metres ahead, canvas units.
  static float MarkerX(float d) { return d / BASE_DISTANCE * BASE_DISTANCE_VIEW_OBJECT; }

 protected:
  void Update() override;

 private:
  static bool DisplayObject(GameObject* marker, float d);
  static bool PlaceCarMarker(ItemCarDistanceBar* item, float d, int carState);

  // Each opponent's car with its marker, found once: the bar moves them every frame.
  struct Opponent {
    Handle<Car> car;
    ItemCarDistanceBar* marker = nullptr;
  };
  std::vector<Opponent> opponents;
};
