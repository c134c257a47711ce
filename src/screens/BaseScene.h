#pragma once
#include "core/BaseBehaviour.h"

// Base of the scene controllers (splash, home, race). The first one that wakes in a run starts
// the application (StartSequence), once per process, before its own wake-up code.
//
// A controller puts its wake-up code in OnSceneAwake, or overrides OnAwake and calls
// BaseScene::OnAwake() first. Create the controller before the scene objects that read the
// profile or the configuration: they are loaded once it has woken. To set its fields before it
// wakes, add it to an inactive object and activate the object afterwards.
class BaseScene : public BaseBehaviour {
 public:
  static constexpr const char* TAG = "BaseScene";

  // The start sequence has run in this process.
  static inline bool initGame = false;

  // Runs the start sequence unless it has run already.
  static void InitGame();

 protected:
  // The start on the first wake of the run, then OnSceneAwake.
  void OnAwake() override;
  // The controller's own wake-up code.
  virtual void OnSceneAwake() {}
};
