/*
 * Checks the timer widget in its countdown, wall-clock and count-up modes, and the gauge whose
 * needle turns toward a value. Two clocks are at work: game time, which stops when the time scale
 * is 0, and the wall clock, which is fixed at the start and moved by hand. Each helper frame moves
 * both, so a test can pause one and let the other run.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Clock.h"
#include "data/MyClock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/WallClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

class WidgetClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WallClock::SetFixed(1709631420000LL);
    engine = std::make_unique<Engine>(EngineOptions{});
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    engine.reset();
    WallClock::Reset();
    Time::timeScale = 1.0f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Whole-number division gives 16 milliseconds, so 60 frames move the wall clock 960
      // milliseconds, slightly less than game time.
      WallClock::Advance(1000 / 60);
      engine->Frame();
    }
  }
  MyClock* MakeClock(Image** fill = nullptr) {
    GameObject* o = GameObject::Create("Clock", canvas);
    o->AddComponent<Text>();
    auto* clock = o->AddComponent<MyClock>();
    if (fill) {
      *fill = GameObject::Create("Fill", o)->AddComponent<Image>();
      clock->imgProgress = *fill;
    }
    return clock;
  }
  std::unique_ptr<Engine> engine;
  GameObject* canvas = nullptr;
};

TEST_F(WidgetClockTest, ClockTextsTakeTheLargestUnitsThatApply) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00m:00s"},           {59, "00m:59s"},          {61, "01m:01s"},
      {3600 + 5 * 60 + 9, "01h:05m"}, {3 * 86400 + 4 * 3600, "3Day 04h"}, {12 * 86400 + 23 * 3600, "12Day 23h"},
  };
  // Smaller units are cut off, not rounded: 1 hour, 5 minutes and 9 seconds reads "01h:05m".
  for (const auto& k : cases) EXPECT_EQ(MyClock::ClockText(k.seconds), k.text) << k.seconds;
}

TEST_F(WidgetClockTest, ARunDownToOneShowsOneInItsLastSecondAndFinishesOnce) {
  for (bool to1 : {true, false}) {
    MyClock* clock = MakeClock();
    clock->SetModeClock(false);
    int finished = 0;
    clock->RunDown(3.0f, [&] { ++finished; }, to1);
    Frames(150);  // 2.5 s
    // Half a second is left. Counting down to one rounds it up to "1", otherwise it is cut to "0".
    EXPECT_EQ(clock->text2->text, to1 ? "1" : "0");
    EXPECT_TRUE(clock->running);
    Frames(40);
    EXPECT_FALSE(clock->running);
    EXPECT_EQ(finished, 1);
    // Another second past the end shows that the callback is not repeated.
    Frames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(clock->GetRemainTime(), 0.0f);
  }
}

TEST_F(WidgetClockTest, AClockModeRunDownEmptiesItsFillAndHoldsWhileTheGameIsPaused) {
  Image* fill = nullptr;
  MyClock* clock = MakeClock(&fill);
  clock->RunDown(90.0f, nullptr, false);
  EXPECT_EQ(clock->text2->text, "01m:30s");
  // 2730 frames are 45.5 seconds, so 44.5 of 90 remain: the fill stands near 0.494 while the text
  // drops the half second.
  Frames(60 * 45 + 30);  // 44.5 s left
  EXPECT_NEAR(fill->fillAmount, 44.5f / 90.0f, 0.002f);
  EXPECT_EQ(clock->text2->text, "00m:44s");
  Time::timeScale = 0.0f;
  Frames(120);
  EXPECT_EQ(clock->text2->text, "00m:44s");
}

TEST_F(WidgetClockTest, ARemainTimeClockCountsWallClockTimeEvenWhilePaused) {
  MyClock* clock = MakeClock();
  clock->SetRemainTimeMode(true);
  clock->RunDown(3600.0f, nullptr, false);
  Time::timeScale = 0.0f;
  WallClock::Advance(30 * 60 * 1000);
  // The frame adds 16 milliseconds to the half hour, leaving just under 1800 seconds, hence
  // "29m:59s".
  Frames(1);
  EXPECT_EQ(clock->text2->text, "29m:59s");
  EXPECT_NEAR(clock->GetRemainTime(), 1800.0f, 0.1f);
}

TEST_F(WidgetClockTest, ARunUpCountsWholeSecondsOfWallClockTime) {
  MyClock* clock = MakeClock();
  clock->RunUp();
  EXPECT_EQ(clock->text2->text, "00m:00s");
  WallClock::Advance(2500);
  Frames(1);
  EXPECT_EQ(clock->text2->text, "2");
  EXPECT_FLOAT_EQ(clock->GetRemainTime(), 2.0f);
}

TEST_F(WidgetClockTest, TheNeedleTurnsAtMostThreeDegreesAFrameTowardItsValue) {
  GameObject* dial = GameObject::Create("Dial", canvas);
  GameObject* needle = GameObject::Create("Needle", dial);
  auto* gauge = dial->AddComponent<Clock>();
  gauge->clockWise = needle;
  gauge->maxValue = 8000.0f;
  gauge->SetClock(4000.0f);
  // The scale spans 240 degrees clockwise, which is negative here, so 4000 of 8000 aims at -120.
  EXPECT_FLOAT_EQ(gauge->TargetAngle(), -120.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(needle->transform().localRotation, -3.0f);
  Frames(9);
  EXPECT_FLOAT_EQ(needle->transform().localRotation, -30.0f);
  // Fifty frames could turn 150 degrees, but the needle stops at its target without overshooting.
  Frames(40);
  EXPECT_FLOAT_EQ(needle->transform().localRotation, -120.0f);
  gauge->SetClock(1e6f);  // past the end of the scale: pinned at the end
  EXPECT_FLOAT_EQ(gauge->TargetAngle(), -240.0f);
  Frames(50);
  EXPECT_FLOAT_EQ(needle->transform().localRotation, -240.0f);
  gauge->SetClock(0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(needle->transform().localRotation, -237.0f);
}

}  // namespace
