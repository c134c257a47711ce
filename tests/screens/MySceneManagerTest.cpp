/*
 * Checks how the scene manager keeps track of the current scene and the one before it, and which
 * scene it asks the platform to load. A table covers the bookkeeping without running a frame,
 * reading the pending request; a second test lets the frames run and watches the change take
 * place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreenTestSupport.h"
#include "core/Enums.h"
#include "platform/Scene.h"
#include "screens/MySceneManager.h"

namespace {
using screens_test::ScreenFixture;

class MySceneManagerTest : public ScreenFixture {
 protected:
  MySceneManager& Manager() { return *MySceneManager::Instance(); }
};

TEST_F(MySceneManagerTest, RemembersTheSceneBeforeEachChange) {
  struct Case {
    const char* what;
    std::function<void(MySceneManager&)> act;
    EScene oldScene;
    EScene currentScene;
    const char* requested;
  };
  const Case cases[] = {
      {"home from the splash", [](MySceneManager& m) { m.ChangeScene(EScene::HOME); }, EScene::SPLASH, EScene::HOME,
       "HOME"},
      {"race from home",
       [](MySceneManager& m) {
         m.ChangeScene(EScene::HOME);
         m.ChangeScene(EScene::GAME);
       },
       EScene::HOME, EScene::GAME, "GAME"},
      {"back from the race to home",
       [](MySceneManager& m) {
         m.ChangeScene(EScene::HOME);
         m.ChangeScene(EScene::GAME);
         m.BackScene();
       },
       EScene::GAME, EScene::HOME, "HOME"},
      {"back right after the start loads the splash again", [](MySceneManager& m) { m.BackScene(); }, EScene::SPLASH,
       EScene::SPLASH, "SPLASH"},
      {"back after a reload of the same scene goes to the splash",
       [](MySceneManager& m) {
         m.ChangeScene(EScene::GAME);
         m.ChangeScene(EScene::GAME);
         m.BackScene();
       },
       EScene::GAME, EScene::SPLASH, "SPLASH"},
      {"reload keeps the scene before",
       [](MySceneManager& m) {
         m.ChangeScene(EScene::HOME);
         m.ChangeScene(EScene::GAME);
         m.ReloadScene();
       },
       EScene::HOME, EScene::GAME, "GAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The manager is shared by all cases, so its state is put back before each one.
    MySceneManager::Instance()->oldScene = EScene::SPLASH;
    MySceneManager::Instance()->currentScene = EScene::SPLASH;
    // Replaces the request of the previous case, so a case that requests nothing cannot pass on a
    // leftover.
    SceneManager::LoadScene("");
    c.act(Manager());
    EXPECT_EQ(Manager().oldScene, c.oldScene);
    EXPECT_EQ(Manager().currentScene, c.currentScene);
    EXPECT_EQ(SceneManager::PendingScene(), c.requested);
  }
  SceneManager::LoadScene("");
}

TEST_F(MySceneManagerTest, TheChangeHappensAtTheEndOfTheFrameAndTheManagerSurvivesIt) {
  Manager().ChangeScene(EScene::SPLASH);
  MySceneManager* before = MySceneManager::Instance();
  // Until the frame has run, the change is only a request and the old scene stays active.
  EXPECT_NE(SceneManager::GetActiveScene()->name, "SPLASH");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "SPLASH");
  Manager().ReloadScene();
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "SPLASH");
  // Two scene loads lie in between, so the same pointer means the manager was not rebuilt with the
  // scene.
  EXPECT_EQ(MySceneManager::Instance(), before);
  EXPECT_EQ(Manager().oldScene, EScene::SPLASH);
}
}  // namespace
