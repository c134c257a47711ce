#include "screens/SplashController.h"

#include "core/AppUtils.h"
#include "platform/Scene.h"
#include "screens/DemoRaceScene.h"
#include "screens/MySceneManager.h"
#include "screens/ViewLoading.h"

void SplashController::OnSceneAwake() {
  if (viewLoading) {
    viewLoading->Init([this] { loadingFinish = true; });
  } else {
    loadingFinish = true;  // no bar to wait for
  }
  initFinish = true;
}

void SplashController::Update() {
  if (!loadingFinish || !initFinish || gotoHome) return;
  gotoHome = true;
  GotoHome();
}

void SplashController::GotoHome() {
  // The demo race stands in for the home screen until the home scene is in the build.
  if (!SceneManager::HasScene(MySceneManager::SceneName(EScene::HOME))) {
    AppUtils::Log("SplashController: no home scene yet, going to " + std::string(DemoRace::SCENE));
    SceneManager::LoadScene(DemoRace::SCENE);
    return;
  }
  if (MySceneManager* manager = MySceneManager::Instance()) manager->ChangeScene(EScene::HOME);
}
