/*
 * Checks the one-time start of the application: that the first scene controller to wake runs the
 * start steps in order, once, before its own wake-up code, and that a failing or absent step does
 * not stop the rest. The first group replaces the steps with recorders that write into the same
 * list as the scenes, so one list shows the whole order. The last test restores the built-in steps
 * and checks the data they load and the lines they log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../data/DataTestSupport.h"
#include "ScreenTestSupport.h"
#include "core/Constant.h"
#include "data/AppConfig.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "modes/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "screens/BaseScene.h"
#include "screens/StartSequence.h"

namespace {
using screens_test::ScreenFixture;

// Points at the running test's list and is null otherwise. The built-in start test wakes the same
// scene with no list attached, so the null check in the controller matters.
std::vector<std::string>* journal = nullptr;

// A scene controller that notes when its own wake-up code runs.
class JournalScene : public BaseScene {
 protected:
  void OnSceneAwake() override {
    if (journal) journal->push_back("awake " + gameObject()->name);
  }
};

void BuildFirstScene(Scene&) { GameObject::Create("First")->AddComponent<JournalScene>(); }
void BuildSecondScene(Scene&) { GameObject::Create("Second")->AddComponent<JournalScene>(); }
// Registration happens during static initialisation, so both fixtures in the program can load
// these scenes by name.
REGISTER_SCENE("StartTestFirst", BuildFirstScene);
REGISTER_SCENE("StartTestSecond", BuildSecondScene);

class StartSequenceTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // The base fixture marks the game as started; this undoes it so that the first wake-up
    // triggers the start.
    BaseScene::initGame = false;
    journal = &steps;
    for (int i = 0; i < static_cast<int>(StartStep::COUNT); ++i) {
      std::string name = StartSequence::StepName(static_cast<StartStep>(i));
      // The name is captured by value because the loop variable is gone by the time the step runs.
      StartSequence::SetStep(static_cast<StartStep>(i), [this, name] { steps.push_back(name); });
    }
  }
  void TearDown() override {
    // Detached before the base teardown destroys the engine and its scenes.
    journal = nullptr;
    ScreenFixture::TearDown();
  }
  static std::vector<std::string> AllSteps() {
    std::vector<std::string> all;
    for (int i = 0; i < static_cast<int>(StartStep::COUNT); ++i)
      all.push_back(StartSequence::StepName(static_cast<StartStep>(i)));
    return all;
  }
  std::vector<std::string> steps;
};

TEST_F(StartSequenceTest, TheFirstControllerToWakeStartsTheGameOnceBeforeItsOwnWakeUp) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("StartTestFirst"));
  // This load is deferred, unlike LoadSceneNow, so frames have to run before the second scene
  // wakes.
  SceneManager::LoadScene("StartTestSecond");
  Frames(2);
  ASSERT_TRUE(SceneManager::LoadSceneNow("StartTestFirst"));

  std::vector<std::string> expected = AllSteps();
  // Three wake-ups but one set of steps, and the set comes first.
  expected.insert(expected.end(), {"awake First", "awake Second", "awake First"});
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(BaseScene::initGame);
}

TEST_F(StartSequenceTest, AFailingStepIsLoggedAndTheStartGoesOn) {
  StartSequence::SetStep(StartStep::SOUND, [] { throw std::runtime_error("no audio device"); });
  // An empty step is reported as not available in the ordinary log, whereas the throwing one above
  // becomes an error carrying the exception text.
  StartSequence::SetStep(StartStep::ADS, nullptr);
  BaseScene::InitGame();

  std::vector<std::string> expected = AllSteps();
  std::erase(expected, StartSequence::StepName(StartStep::SOUND));
  std::erase(expected, StartSequence::StepName(StartStep::ADS));
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(Logged("InitGame: AdsManager.InitAds not available"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "InitGame: SoundManager.InitSound failed: no audio device");
}

// The steps that exist do their work: settings, configuration and the saved records are live
// once the first scene wakes, and each step was announced in order.
class BuiltInStartTest : public data_test::DataFixture {};

TEST_F(BuiltInStartTest, LoadsSettingsConfigurationAndTheProfileInOrder) {
  log->ExpectError("ConnectionManager: no socket client available");
  Constant::LOAD_REMOTE_CONFIG = false;  // no network in tests
  GameConfig::CONFIG = std::make_shared<GameConfig>();
  // Emptied so that a filled car list afterwards can only come from the start steps; the two
  // records are dropped for the same reason.
  GameConfig::CONFIG->listCarConfig.clear();
  GameData::DATA.reset();
  LevelData::DATA.reset();
  BaseScene::initGame = false;
  StartSequence::ResetSteps();
  {
    // This fixture differs from the screen one, so the test makes its own engine and lets it end
    // before the results are examined.
    Engine engine(EngineOptions{});
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartTestFirst"));
  }
  BaseScene::initGame = false;

  ASSERT_NE(GameData::DATA, nullptr);
  EXPECT_FALSE(GameData::DATA->playerId.empty());
  ASSERT_NE(LevelData::DATA, nullptr);
  EXPECT_FALSE(GameConfig::CONFIG->listCarConfig.empty()) << "the built-in configuration";
  ASSERT_NE(AppConfig::CONFIG, nullptr);
  ASSERT_NE(RemoteConfig::CONFIG, nullptr);

  std::vector<std::string> announced;
  for (const auto& line : log->infos)
    if (line.rfind("InitGame: ", 0) == 0) announced.push_back(line);
  std::vector<std::string> expected;
  for (int i = 0; i < static_cast<int>(StartStep::COUNT); ++i)
    expected.push_back(std::string("InitGame: ") + StartSequence::StepName(static_cast<StartStep>(i)));
  ASSERT_EQ(announced.size(), expected.size());
  // Only the beginning is compared, since a line may go on after the step name, as in "InitGame:
  // AdsManager.InitAds not available".
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(announced[i].rfind(expected[i], 0), 0u) << announced[i] << " should be step " << expected[i];
}
}  // namespace
