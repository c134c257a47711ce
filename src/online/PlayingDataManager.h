#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "online/PlayingData.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class Car;

// Records the player's run in the cup modes and drives the bots from their recorded runs, one
// sample every `rate` physics steps. One per race scene.
class PlayingDataManager : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "PlayingDataManager";
  static inline PlayingDataManager* INSTANCE = nullptr;

  std::shared_ptr<PlayingData> playingData;  // the run being recorded
  int rate = 5;                              // physics steps per sample
  float timeGame = 0.0f;                     // race clock of recording and replay, seconds
  bool running = false;
  int index = 0;                             // physics-step counter of the scene; never reset
  std::vector<Car*> listCar;                 // the race's cars (the bots among them replay)
  std::map<std::string, int> dicIndexGetRevive;

  // Starts a new recording (the profile must have an id, a name and a country).
  void Reset(int mapId, int mapVersion, int carId, int carSkinId, int characterId, const std::vector<Car*>& cars);
  // Ends the recording with its end state; false when nothing was recording.
  bool Stop(int state);
  void AddPlayingDataAction(int type, float timeRun);
  void RunPlayingData(Car* car);
  // Cars added after Reset (bots loaded later, as in the daily cup) join the replay here.
  void SetListCar(const std::vector<Car*>& cars);
  void SaveRevive();
  void BegineRevive();
  void StartRevive();
  void ResetRevive() { dicIndexGetRevive.clear(); }

  // One step of the recording cadence; FixedUpdate calls it with the race state and the step.
  void Step(bool racing, float stepSeconds);

 protected:
  void OnAwake() override;
  void FixedUpdate() override;
  void OnDestroying() override;

 private:
  void ReplayStep(Car* bot);
  std::vector<Car*> LiveBots() const;
  std::vector<Handle<Car>> carHandles;  // listCar as weak references: cars die with their map
};
