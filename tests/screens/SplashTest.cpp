#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/SplashController.h"
#include "screens/TextLoading.h"
#include "screens/ViewLoading.h"
#include "screens/widgets/ProgressBarView.h"

namespace {
using screens_test::FramesFor;
using screens_test::ScreenFixture;

class SplashTest : public ScreenFixture {};

// Where the splash goes: the home scene, or the demo race while there is no home scene yet.
std::string NextScene() { return SceneManager::HasScene("HOME") ? "HOME" : "DEMO"; }

TEST_F(SplashTest, WaitsForItsTimedBarThenChangesScene) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("SPLASH"));
  auto* controller = GameObject::FindObjectOfType<SplashController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->viewLoading, nullptr);
  ProgressBarView* bar = controller->viewLoading->progressBarView;
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(controller->initFinish);
  float total = bar->timeLoading + bar->timeDelayFinish;
  ASSERT_GT(total, 1.0f);

  Frames(FramesFor(total) - 3);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "SPLASH") << "still loading";
  EXPECT_FALSE(controller->gotoHome);
  EXPECT_NEAR(bar->progressBar->fillAmount, 1.0f, 1e-4f) << "full while it waits out the delay";

  Frames(6);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, NextScene());
  if (NextScene() == "HOME") {
    EXPECT_EQ(MySceneManager::Instance()->currentScene, EScene::HOME);
    EXPECT_EQ(MySceneManager::Instance()->oldScene, EScene::SPLASH);
  }
}

TEST_F(SplashTest, TheSceneHasTheDialogContainer) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("SPLASH"));
  GameObject* allView = SceneCanvas::FindAllView();
  ASSERT_NE(allView, nullptr);
  EXPECT_EQ(allView->parent()->name, "MainCanvas");
}

// A bar on its own object, as a layout would set it up.
ProgressBarView* MakeBar(float timeLoading, float timeDelayFinish, int* calls) {
  GameObject* o = GameObject::Create("Bar");
  auto* fill = o->AddComponent<Image>();
  auto* bar = o->AddComponent<ProgressBarView>();
  bar->timeLoading = timeLoading;
  bar->timeDelayFinish = timeDelayFinish;
  bar->progressBar = fill;
  bar->Init([calls] { ++*calls; });
  return bar;
}

TEST_F(SplashTest, TheBarFillsWithTimeAndReportsOnceAfterItsDelay) {
  int calls = 0;
  ProgressBarView* bar = MakeBar(3.0f, 0.5f, &calls);
  Seconds(1.5f);
  EXPECT_NEAR(bar->progressBar->fillAmount, 0.5f, 0.02f);
  EXPECT_FALSE(bar->finish);
  Seconds(1.55f);
  EXPECT_TRUE(bar->finish);
  EXPECT_EQ(bar->progressBar->fillAmount, 1.0f);
  EXPECT_EQ(calls, 0) << "the delay has not passed";
  Seconds(0.4f);
  EXPECT_EQ(calls, 0);
  Seconds(0.15f);
  EXPECT_EQ(calls, 1) << "3.5 s after the start";
  Seconds(2.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(SplashTest, ABarWithoutDelayReportsAsSoonAsItIsFull) {
  int calls = 0;
  ProgressBarView* bar = MakeBar(0.5f, 0.0f, &calls);
  Frames(FramesFor(0.5f) - 2);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(bar->finish);
  Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(bar->finish);
}

// Given the loading work's progress, the bar waits on work that is behind the clock and reports
// only once both are through; work ahead of the clock leaves the bar to the clock.
TEST_F(SplashTest, TheBarNeverRunsAheadOfTheLoadingWork) {
  int calls = 0;
  ProgressBarView* bar = MakeBar(1.0f, 0.0f, &calls);
  float work = 0.25f;
  bar->workDone = [&work] { return work; };
  Seconds(2.0f);
  EXPECT_NEAR(bar->progressBar->fillAmount, 0.25f, 1e-4f);
  EXPECT_FALSE(bar->finish);
  work = 0.6f;
  Frames(1);
  EXPECT_NEAR(bar->progressBar->fillAmount, 0.6f, 1e-4f);
  EXPECT_EQ(calls, 0);
  work = 1.0f;
  Frames(1);
  EXPECT_TRUE(bar->finish);
  EXPECT_EQ(calls, 1);

  int laterCalls = 0;
  ProgressBarView* ahead = MakeBar(1.0f, 0.0f, &laterCalls);
  ahead->workDone = [] { return 1.0f; };
  Seconds(0.5f);
  EXPECT_NEAR(ahead->progressBar->fillAmount, 0.5f, 0.02f);
  EXPECT_EQ(laterCalls, 0);
}

// The first frames of a start are long (pictures rasterised, the first draws); the bar counts
// them in full, so it takes its time as the player waits it, not as the capped game clock runs.
TEST_F(SplashTest, TheBarCountsALongFrameInFull) {
  int calls = 0;
  ProgressBarView* bar = MakeBar(2.0f, 0.0f, &calls);
  Time::wallDeltaTime = 0.5f;
  bar->Update();
  EXPECT_NEAR(bar->progressBar->fillAmount, 0.25f, 1e-4f);
  Time::wallDeltaTime = 1.5f;
  bar->Update();
  EXPECT_TRUE(bar->finish);
  EXPECT_EQ(calls, 1);
}

TEST_F(SplashTest, TheCaptionCyclesItsDotsAndStopsWhenAskedOrDisabled) {
  GameObject* o = GameObject::Create("Caption");
  Text* text = o->AddComponent<Text>();
  text->text = "Loading";
  auto* cycle = o->AddComponent<TextLoading>();
  EXPECT_EQ(cycle->strText, "Loading");

  // Sampled halfway between the 0.2 s beats.
  Seconds(TextLoading::STEP_SECONDS / 2);
  EXPECT_EQ(text->text, "Loading") << "the first change comes after one beat";
  std::vector<std::string> seen;
  for (int step = 0; step < 6; ++step) {
    Seconds(TextLoading::STEP_SECONDS);
    seen.push_back(text->text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading...", "Loading.",
                                            "Loading.."}));

  cycle->SetRunning(false);
  Seconds(1.0f);
  EXPECT_EQ(text->text, "Loading..") << "keeps its last value";

  cycle->SetRunning(true);
  Seconds(TextLoading::STEP_SECONDS);
  EXPECT_EQ(text->text, "Loading.") << "starts again from one dot";
  Seconds(TextLoading::STEP_SECONDS);
  EXPECT_EQ(text->text, "Loading..");

  o->SetActive(false);
  EXPECT_FALSE(cycle->IsRunning());
  Seconds(1.0f);
  EXPECT_EQ(text->text, "Loading..");
  o->SetActive(true);
  Seconds(TextLoading::STEP_SECONDS);
  EXPECT_EQ(text->text, "Loading.") << "enabling starts the cycle again";
}
}  // namespace
