#pragma once
#include <string>

#include "core/Enums.h"
#include "core/Singleton.h"

// Switches between the splash, home and race scenes and remembers the one before. Lives for the
// whole run. A change takes effect at the end of the frame.
class MySceneManager : public Singleton<MySceneManager> {
 public:
  static constexpr const char* TYPE_NAME = "MySceneManager";

  EScene oldScene = EScene::SPLASH;      // the scene before the last change
  EScene currentScene = EScene::SPLASH;

  // The scene's resource name: "SPLASH", "HOME", "GAME".
  static std::string SceneName(EScene scene);

  void ChangeScene(EScene scene);
  // Back to oldScene; to the splash when there is nowhere to go back to.
  void BackScene();
  // Loads the current scene again; oldScene is kept.
  void ReloadScene();
};
