#pragma once
#include "screens/BaseScene.h"

class ViewLoading;

// The splash scene's controller: starts the application (as the first scene controller of the
// run), waits for the timed loading bar and moves on to the home scene.
class SplashController : public BaseScene {
 public:
  static constexpr const char* TAG = "SplashController";
  static constexpr const char* TYPE_NAME = "SplashController";

  ViewLoading* viewLoading = nullptr;
  bool loadingFinish = false;  // the bar has run
  bool initFinish = false;     // the start sequence has run
  bool gotoHome = false;       // the scene change was asked for

  void Update() override;

 protected:
  void OnSceneAwake() override;

 private:
  void GotoHome();
};
