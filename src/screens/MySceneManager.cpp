/*
 * Maps scenes to resource names and keeps a history one step deep, which BackScene uses and
 * ReloadScene leaves alone.
 */
#include "screens/MySceneManager.h"

#include "core/AppUtils.h"
#include "platform/Scene.h"

std::string MySceneManager::SceneName(EScene scene) {
  switch (scene) {
    case EScene::SPLASH: return "SPLASH";
    case EScene::HOME: return "HOME";
    case EScene::GAME: return "GAME";
  }
  return "SPLASH";
}

void MySceneManager::ChangeScene(EScene scene) {
  oldScene = currentScene;
  currentScene = scene;
  AppUtils::Log("ChangeScene: " + SceneName(oldScene) + " -> " + SceneName(scene));
  SceneManager::LoadScene(SceneName(scene));
}

void MySceneManager::BackScene() {
  if (oldScene == currentScene) {
    oldScene = EScene::SPLASH;
    ChangeScene(EScene::SPLASH);
    return;
  }
  // The argument is a copy, so ChangeScene can overwrite oldScene: going back from GAME to HOME
  // makes GAME the old scene, and a second call returns there.
  ChangeScene(oldScene);
}

void MySceneManager::ReloadScene() {
  AppUtils::Log("ReloadScene: " + SceneName(currentScene));
  SceneManager::LoadScene(SceneName(currentScene));
}
