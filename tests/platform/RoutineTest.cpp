/*
 * Checks when coroutine routines resume and what ends them early. A Waiter component holds one
 * routine per kind of wait, and each routine pushes a mark once its wait is over. The tests start
 * routines, step the engine with Frames at 60 frames to the second, and read the marks to see what
 * has run so far.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {
class Waiter : public Behaviour {
 public:
  std::vector<std::string> marks;
  bool flag = false;
  Routine TwoSeconds() {
    marks.push_back("begin");
    co_await WaitForSeconds(2.0f);
    marks.push_back("after2s");
  }
  Routine Realtime() {
    co_await WaitForSecondsRealtime(1.0f);
    marks.push_back("real1s");
  }
  Routine UntilFlag() {
    // The condition reads a member through this, so the Waiter has to outlive the wait; the
    // destruction test below covers the case where it goes first.
    co_await WaitUntil([this] { return flag; });
    marks.push_back("flag");
  }
  Routine Child() {
    co_await NextFrame();
    marks.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    marks.push_back("parent");
  }
  Routine Fixed() {
    co_await WaitForFixedUpdate();
    marks.push_back("fixed");
  }
};

class Routines : public EngineTest {
 protected:
  Waiter* MakeWaiter() { return GameObject::Create("w")->AddComponent<Waiter>(); }
  bool Has(Waiter* w, const std::string& m) {
    return std::find(w->marks.begin(), w->marks.end(), m) != w->marks.end();
  }
};

TEST_F(Routines, ScaledWaitHoldsWhileTimeScaleIsZeroAndResumesAfter) {
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->TwoSeconds());
  EXPECT_EQ(w->marks, std::vector<std::string>{"begin"}) << "runs at once up to its first wait";
  Frames(60);  // 1 s
  Time::timeScale = 0.0f;
  Frames(600);  // 10 s paused
  EXPECT_FALSE(Has(w, "after2s"));
  Time::timeScale = 1.0f;
  // With the 60 frames before the pause this makes 119 frames, about 1.98 s of scaled time, just
  // short of the 2 s wait.
  Frames(59);
  EXPECT_FALSE(Has(w, "after2s"));
  // 121 frames, about 2.02 s. The spare frame keeps rounding in the summed frame times from
  // deciding the result.
  Frames(2);
  EXPECT_TRUE(Has(w, "after2s"));
}

TEST_F(Routines, RealtimeWaitIgnoresTimeScale) {
  Waiter* w = MakeWaiter();
  Time::timeScale = 0.0f;
  w->StartRoutine(w->Realtime());
  // 59 frames are about 0.98 s of real time; the two that follow pass the 1 s mark.
  Frames(59);
  EXPECT_FALSE(Has(w, "real1s"));
  Frames(2);
  EXPECT_TRUE(Has(w, "real1s"));
}

TEST_F(Routines, WaitUntilChildRoutinesAndFixedUpdate) {
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->UntilFlag());
  w->StartRoutine(w->Parent());
  Frames(3);
  EXPECT_FALSE(Has(w, "flag"));
  EXPECT_TRUE(Has(w, "child"));
  EXPECT_TRUE(Has(w, "parent"));
  // Both iterators point into the same unchanged vector, so comparing them compares the order in
  // which the marks were pushed.
  auto child = std::find(w->marks.begin(), w->marks.end(), "child");
  auto parent = std::find(w->marks.begin(), w->marks.end(), "parent");
  EXPECT_LT(child, parent) << "the parent resumes only after its child ended";
  w->flag = true;
  Frames(1);
  EXPECT_TRUE(Has(w, "flag"));

  Time::timeScale = 0.0f;
  w->StartRoutine(w->Fixed());
  Frames(10);
  EXPECT_FALSE(Has(w, "fixed")) << "no fixed step while paused";
  Time::timeScale = 1.0f;
  Frames(3);
  EXPECT_TRUE(Has(w, "fixed"));
}

TEST_F(Routines, StopOneStopAllAndDeathWithBehaviour) {
  Waiter* w = MakeWaiter();
  RoutineId a = w->StartRoutine(w->TwoSeconds());
  w->StartRoutine(w->UntilFlag());
  EXPECT_TRUE(RoutineScheduler::IsRunning(a));
  w->StopRoutine(a);
  EXPECT_FALSE(RoutineScheduler::IsRunning(a));
  // More than 3 s, well past the 2 s wait, so a routine that was still alive would have left its
  // mark.
  Frames(200);
  EXPECT_FALSE(Has(w, "after2s"));

  w->StopAllRoutines();
  // The flag is raised only after the stop; a surviving routine would see it and push its mark.
  w->flag = true;
  Frames(2);
  EXPECT_FALSE(Has(w, "flag"));

  Waiter* w2 = MakeWaiter();
  w2->StartRoutine(w2->UntilFlag());
  // Counted after the start, so the routine that dies with its object accounts for the whole
  // difference of one.
  int before = RoutineScheduler::Count();
  GameObject::DestroyImmediate(w2->gameObject());
  EXPECT_EQ(RoutineScheduler::Count(), before - 1);
  Frames(2);  // the routine's frame is gone; nothing may touch it
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutines) {
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->UntilFlag());
  w->gameObject()->SetActive(false);
  // Switching the object on again does not bring back the routine that ended when it was switched
  // off.
  w->gameObject()->SetActive(true);
  w->flag = true;
  Frames(2);
  EXPECT_FALSE(Has(w, "flag"));
  // A Routine that holds no coroutine is refused with an id that tests false.
  EXPECT_FALSE(w->StartRoutine(Routine{}));
}
}  // namespace
