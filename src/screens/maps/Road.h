#pragma once
#include <functional>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/Events.h"
#include "platform/Math.h"

class Animator;
class GameObject;
class Image;
class ItemMapCup2;

// The cup road: a polyline through the level markers and the player's car icon driving along
// it. Road units are the canvas units of the road's parent (the scrolled content). The pending
// drive after a won race is RoadRunRequest's; the home screen asks CheckRunCar when it opens.
class Road : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "Road";
  static constexpr float CAR_BEFORE_MARKER = 40.0f;  // the icon stops this far left of a marker
  static constexpr float JUMP_SPEED = 1000000000.0f;
  static constexpr int CURVE_SEGMENTS = 10;  // per stretch between two path points

  std::vector<Vector2> listPoint;  // increasing x
  GameObject* iconCar = nullptr;
  Image* imgCar = nullptr;
  Vector2 startPos{0, 0};
  float speedCar = 100.0f;  // road units per second
  Animator* animator = nullptr;  // on iconCar: the drive is its "Move" state

  // The pending drive (the cup progression's request).
  static void SetRunCar(int fromLevel, int toLevel, int rankFrom, int rankTo);

  // The first point index with posX at or left of it (one less when left and above 0); 0 when none.
  int FindIndexByPos(float posX, bool left = false) const;
  // Drives the icon from fromX to toX along the road; false when nothing moves (then the
  // completion never runs).
  bool MoveCar(float fromX, float toX, float speed, std::function<void()> actionComplete);
  // The icon jumps to the level's marker.
  bool SetCarInLevel(int level, std::function<void()> actionComplete = nullptr);
  // The icon drives from one level's marker to another's at speedCar.
  bool MoveCarLevels(int fromLevel, int toLevel, std::function<void()> actionComplete);
  // Plays the pending drive, or puts the icon at the level to play; actionFinish when done.
  void CheckRunCar(std::function<void()> actionFinish);

  // A marker's position in road units.
  Vector2 GetPosCompareWithRoad(const ItemMapCup2& marker) const;
  // The road's y at x (straight between points).
  float RoadY(float x) const;
  // The path of the last MoveCar, curve included (tests and the drive's clip).
  const std::vector<Vector2>& LastPath() const { return lastPath; }
  bool IsRunning() const { return runningRequest; }
  void RefreshCarIcon();

 protected:
  void OnAwake() override;
  void DeclareEvents(EventTable& events) override;

 private:
  void OnChangeCar(const ChangeCarEvent& e);
  void OnChangeLevelCupSelected(const ChangeLevelCupSelected& e);
  void PlaceIcon(Vector2 p);
  std::vector<Vector2> lastPath;
  bool runningRequest = false;
};
