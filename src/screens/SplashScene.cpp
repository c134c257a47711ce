#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "screens/DemoRaceScene.h"

namespace {
// Moves on from the splash once its first frames are drawn; the loading bar and the start
// sequence build on this scene.
class SplashScene : public Behaviour {
 public:
  int frames = 0;
  void Update() override {
    if (++frames == 2) SceneManager::LoadScene(DemoRace::SCENE);
  }
};

void BuildSplash(Scene& /*scene*/) { GameObject::Create("SplashScene")->AddComponent<SplashScene>(); }
}  // namespace

REGISTER_SCENE("SPLASH", BuildSplash);
