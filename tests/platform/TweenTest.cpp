/*
 * Checks tweens by stepping frames and comparing the driven value with the one worked out for that
 * time, 60 frames being one second. It covers delay, time scale, killing, loops and paths, then
 * three neighbours that need little or no tweening: the easing curves, the queue that carries work
 * to the main thread, and the wall clock that can be fixed for tests.
 */
#include <gtest/gtest.h>

#include <thread>

#include "EngineFixture.h"
#include "platform/Fadeable.h"
#include "platform/MainThreadQueue.h"
#include "platform/Tween.h"
#include "platform/WallClock.h"

namespace {
using Tweening = EngineTest;

// Gives Fade something to drive: a component whose alpha is a plain field the test can read.
class AlphaBox : public Component, public Fadeable {
 public:
  float alpha = 1.0f;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

TEST_F(Tweening, MoveReachesTargetAfterDelayAndCompletesOnce) {
  GameObject* o = GameObject::Create("o");
  int completions = 0;
  Tweens::Move(&o->transform(), {6, 0, 0}, 1.0f)->SetEase(Ease::LINEAR).SetDelay(0.5f).OnComplete([&] { ++completions; });
  Frames(30);  // the delay
  // One frame of this tween moves x by 6 / 60 = 0.1, so the tolerance forgives being a frame off.
  EXPECT_NEAR(o->transform().GetPosition().x, 0, 0.15);
  Frames(30);  // half way
  EXPECT_NEAR(o->transform().GetPosition().x, 3, 0.25);
  // Only 30 frames are left; the ten spare ones would show a second completion or an overshoot.
  Frames(40);
  EXPECT_FLOAT_EQ(o->transform().GetPosition().x, 6);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TweenManager::Count(), 0);
}

TEST_F(Tweening, ScaledTweenHoldsWhilePausedAndUnscaledRunsOn) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Tweens::Scale(&a->transform(), {2, 2, 1}, 0.5f);
  Tweens::Scale(&b->transform(), {2, 2, 1}, 0.5f)->SetUnscaled();
  Time::timeScale = 0.0f;
  // Twice the length of the tweens in unscaled time, while no scaled time passes at all.
  Frames(60);
  EXPECT_FLOAT_EQ(a->transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(b->transform().localScale.x, 2.0f);
}

TEST_F(Tweening, KillWithOrWithoutCompletion) {
  GameObject* o = GameObject::Create("o");
  int completions = 0;
  auto t1 = Tweens::LocalMove(&o->transform(), {10, 0, 0}, 5.0f);
  t1->OnComplete([&] { ++completions; });
  Frames(10);
  // Killing without completion leaves the object where it stands and drops the callback.
  t1->Kill(false);
  float stoppedAt = o->transform().localPosition.x;
  Frames(10);
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, stoppedAt);
  EXPECT_EQ(completions, 0);

  auto t2 = Tweens::LocalMove(&o->transform(), {-4, 0, 0}, 5.0f);
  t2->OnComplete([&] { ++completions; });
  Frames(1);
  // Kills by object instead of by tween and returns how many it ended. With true it jumps to the
  // end value and runs the callback.
  EXPECT_EQ(Tweens::Kill(o, true), 1);
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, -4.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, TweenDiesWithItsTargetAndFadeDrivesAlpha) {
  GameObject* o = GameObject::Create("o");
  auto* box = o->AddComponent<AlphaBox>();
  Tweens::Fade(o, 0.0f, 1.0f)->SetEase(Ease::LINEAR);
  Frames(30);
  EXPECT_NEAR(box->alpha, 0.5f, 0.05f);
  GameObject* doomed = GameObject::Create("doomed");
  int completions = 0;
  Tweens::Move(&doomed->transform(), {1, 1, 0}, 1.0f)->OnComplete([&] { ++completions; });
  // Destroyed before the first frame of its tween, so neither movement nor completion may follow.
  GameObject::Destroy(doomed);
  // With the 30 frames before, the fade has run for 2 s and has reached its end value.
  Frames(90);
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(box->alpha, 0.0f);
}

TEST_F(Tweening, YoyoLoopsAndValueAndPath) {
  // Starts outside the range of 0 to 10, so a tween that never wrote the value would be noticed.
  float v = -1;
  Tweens::Value(0, 10, 0.5f, [&](float x) { v = x; })->SetEase(Ease::LINEAR).SetLoops(2, LoopType::YOYO);
  Frames(15);
  EXPECT_NEAR(v, 5, 0.5);
  // Frame 45 is 0.75 s: the first cycle took 0.5 s and the second is half way back.
  Frames(30);
  EXPECT_NEAR(v, 5, 0.5) << "second cycle runs backwards";
  // Frame 75 lies past both cycles, and an even number of yoyo cycles ends at the start value.
  Frames(30);
  EXPECT_FLOAT_EQ(v, 0);

  GameObject* o = GameObject::Create("o");
  Tweens::Path(&o->transform(), {{1, 1, 0}, {2, 0, 0}}, 1.0f)->SetEase(Ease::LINEAR);
  // The path starts at the object's own position, the origin, so its two legs are equally long and
  // half the time ends at (1, 1).
  Frames(30);
  EXPECT_NEAR(o->transform().GetPosition().x, 1, 0.1) << "passes through the middle point";
  EXPECT_NEAR(o->transform().GetPosition().y, 1, 0.1);
  Frames(40);
  EXPECT_FLOAT_EQ(o->transform().GetPosition().x, 2);
}

TEST(EaseCurves, EndPointsAreExact) {
  for (Ease e : {Ease::LINEAR, Ease::OUT_QUAD, Ease::IN_OUT_CUBIC, Ease::OUT_BACK, Ease::OUT_BOUNCE, Ease::OUT_ELASTIC,
                 Ease::IN_OUT_SINE}) {
    EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5) << static_cast<int>(e);
    EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5) << static_cast<int>(e);
  }
  EXPECT_GT(Evaluate(Ease::OUT_BACK, 0.7f), 1.0f) << "back overshoots";
}

TEST_F(Tweening, MainThreadQueueRunsPostsFromOtherThreadsOnTheNextFrameInOrder) {
  std::vector<int> seen;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) MainThreadQueue::Post([&seen, i] { seen.push_back(i); });
  });
  // Joining first means that all posts are queued before the check, and that only this thread ever
  // touches the vector.
  worker.join();
  EXPECT_TRUE(seen.empty());
  Frames(1);
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST(WallClockTest, FixedClockAdvancesAndResets) {
  WallClock::SetFixed(1700000000000LL);
  EXPECT_EQ(WallClock::NowMs(), 1700000000000LL);
  WallClock::Advance(1500);
  EXPECT_EQ(WallClock::NowMs(), 1700000001500LL);
  // Back to the real clock, which is past the fixed instant; it also keeps the fixed time from
  // leaking into later tests.
  WallClock::Reset();
  EXPECT_GT(WallClock::NowMs(), 1700000001500LL);
}
}  // namespace
