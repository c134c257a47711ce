#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Math.h"

class Canvas;
class Car;
class Fuel;
class Star;

// The race as the objects in it see it: what the cars, the map objects, the run recorder and
// the dialogs report to the race they are in, and the little they ask of it. The race scene's
// controller (race/) is the one implementation; the folders below it report through this and
// never include race/. Outside a race (the garage, a bare scene) there is none.
class RaceReports {
 public:
  // The race being run, or null. Set by the race controller while it lives.
  static inline RaceReports* current = nullptr;
  // Every map coin counts twice while set (double-coin races).
  static inline bool x2Coin = false;

  virtual GameState RaceState() const = 0;
  virtual float RaceTime() const = 0;      // seconds raced, counted in physics steps
  virtual float RaceDistance() const = 0;  // metres, the farthest the player's car got
  // The screen-space canvas the drivers' name tags live on; null when the race has none.
  virtual Canvas* SpaceCanvas() const = 0;

  // Pickups and gates, from the car that touched them.
  virtual void CollectCoin(Car* car, int64_t value) = 0;
  // A map coin picked up at a world position: counted, and flown to the coin counter.
  virtual void CoinPicked(Car* car, int64_t value, Vector3 at) = 0;
  virtual void CollectFuel(Car* car, Fuel* fuel) = 0;
  virtual void CollectStar(Car* car, Star* star) = 0;
  virtual void CollectChest(const std::string& chestId) = 0;
  virtual bool IsCollectedChest(const std::string& chestId) const = 0;
  virtual void CarInGate(Car* car) = 0;
  virtual void CarInRevive(int reviveId) = 0;

  // The player's car.
  virtual void CarDead(bool deadByExit) = 0;
  virtual void CarDeadByOutOfFuel() = 0;
  virtual void CarFlip() = 0;
  virtual void CarInAir(int indexCarInAir) = 0;

  // Distances ahead of the player's car to the nearest pickups; a negative one takes it away.
  virtual void CarNearByFuel(int fuelId, float distance) = 0;
  virtual void RemoveCarNearByFuel(int fuelId) = 0;
  virtual void CarNearByStar(int starId, float distance) = 0;
  virtual void RemoveCarNearByStar(int starId) = 0;
  virtual void CarNearByChest(const std::string& chestId, int type, float distance) = 0;
  virtual void RemoveCarNearByChest(const std::string& chestId) = 0;

  // The map loader's cars (the player's first) after a load or a new set of bots.
  virtual void ListCarChanged(const std::vector<Car*>& cars) = 0;
  // The recorded run of the race to the server's log (a developer button of the result dialog).
  virtual void SendPlayingData() = 0;

 protected:
  RaceReports() = default;
  ~RaceReports() = default;
  RaceReports(const RaceReports&) = default;
  RaceReports& operator=(const RaceReports&) = default;
};
