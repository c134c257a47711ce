/*
 * Pins down when the engine calls each life-cycle callback: on creation, activation, disabling,
 * destruction and through the frames between. Recorder writes its callbacks to the journal and
 * counts its updates; the tests advance time with Frames and compare the log or the counters.
 * Handles show when an object is really gone. The last test runs outside the fixture, since it
 * ends its process with a scene still loaded.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Handle.h"

namespace {
std::vector<std::string>* journal = nullptr;

// Notes just the first Update and LateUpdate and counts the rest, so the expected logs stay short
// over many frames.
class Recorder : public Behaviour {
 public:
  // Has a default because Awake and OnEnable are noted inside AddComponent, before a test can
  // assign another id.
  std::string id = "r";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { ++fixedCount; }
  void Update() override {
    ++updateCount;
    if (updateCount == 1) Note("Update");
  }
  void LateUpdate() override {
    // True in the frame of the first Update; lateNoted keeps it to one line even if LateUpdate
    // came again before a second Update.
    if (updateCount == 1 && !lateNoted) {
      lateNoted = true;
      Note("LateUpdate");
    }
  }
  void OnDestroy() override { Note("OnDestroy"); }
  int updateCount = 0;
  int fixedCount = 0;
  bool lateNoted = false;

 private:
  void Note(const std::string& what) {
    if (journal) journal->push_back(id + ":" + what);
  }
};

// log here hides the LogCapture of EngineTest, whose destructor still checks for unexpected error
// lines.
class LifeCycle : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal = &log;
  }
  void TearDown() override {
    // Destroys the engine while journal still points at the live log, so callbacks during teardown
    // can be noted.
    EngineTest::TearDown();
    journal = nullptr;
  }
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(LifeCycle, OrderThroughCreationActivationDeactivationAndDestruction) {
  GameObject* o = GameObject::Create("obj");
  o->AddComponent<Recorder>();
  EXPECT_EQ(log, (Lines{"r:Awake", "r:OnEnable"}));  // Start waits for the next frame
  Frames(1);
  EXPECT_EQ(log, (Lines{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));

  log.clear();
  o->SetActive(false);
  o->SetActive(true);
  // Activating again repeats neither Awake nor Start.
  EXPECT_EQ(log, (Lines{"r:OnDisable", "r:OnEnable"}));

  log.clear();
  GameObject::Destroy(o);
  EXPECT_TRUE(log.empty()) << "Destroy waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(log, (Lines{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifeCycle, InactiveObjectDefersAwakeUntilFirstActivation) {
  GameObject* parent = GameObject::Create("parent");
  // Done before the child exists, so the child is never active in the hierarchy although its own
  // flag stays true.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  auto* r = child->AddComponent<Recorder>();
  Frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(r->updateCount, 0);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());

  parent->SetActive(true);
  EXPECT_EQ(log, (Lines{"r:Awake", "r:OnEnable"}));
  Frames(1);
  EXPECT_EQ(r->updateCount, 1);
}

TEST_F(LifeCycle, DisabledBehaviourGetsNoUpdatesButKeepsAwake) {
  GameObject* o = GameObject::Create("obj");
  auto* r = o->AddComponent<Recorder>();
  // Awake and OnEnable have already run in AddComponent; Start has not, and it stays pending
  // through the three frames.
  r->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(r->updateCount, 0);
  EXPECT_EQ(log, (Lines{"r:Awake", "r:OnEnable", "r:OnDisable"}));
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(r->updateCount, 1);
  EXPECT_EQ(log.back(), "r:LateUpdate");
}

TEST_F(LifeCycle, DestroyImmediateCallsOnDestroyAtOnceForTheWholeTree) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Recorder>()->id = "root";
  GameObject* child = GameObject::Create("child", root);
  child->AddComponent<Recorder>()->id = "child";
  Handle<GameObject> hChild(child);
  // Drops the creation lines, which were noted as "r" before the ids were set.
  log.clear();
  GameObject::DestroyImmediate(root);
  // The whole tree is disabled first, parent before child, and only then does OnDestroy run in the
  // same order.
  EXPECT_EQ(log, (Lines{"root:OnDisable", "child:OnDisable", "root:OnDestroy", "child:OnDestroy"}));
  EXPECT_FALSE(hChild);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
}

// Destroys a target (or itself) from inside Update.
class Destroyer : public Behaviour {
 public:
  GameObject* target = nullptr;
  bool sawTargetAfterDestroy = false;
  void Update() override {
    if (!target) return;
    GameObject::Destroy(target);
    // Reading target->name after Destroy works because the object lives until the frame ends.
    sawTargetAfterDestroy = GameObject::Find(target->name) != nullptr;
    // Cleared so that the next Update does not use an object that is gone by then.
    target = nullptr;
  }
};

TEST_F(LifeCycle, DestroyInsideUpdateTakesEffectAtEndOfFrame) {
  GameObject* victim = GameObject::Create("victim");
  auto* rec = victim->AddComponent<Recorder>();
  // rec dangles once the victim is destroyed, so its end is checked through a handle.
  Handle<Recorder> hRec(rec);
  GameObject* killer = GameObject::Create("killer");
  auto* d = killer->AddComponent<Destroyer>();
  Frames(1);  // Start
  d->target = victim;
  Frames(1);
  EXPECT_TRUE(d->sawTargetAfterDestroy) << "still there for the rest of the frame";
  EXPECT_FALSE(hRec) << "gone once the frame ended";
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  EXPECT_EQ(log.back(), "r:OnDestroy");
}

TEST_F(LifeCycle, FixedUpdateRunsFiftyTimesASecondAndStopsWithTimeScaleZero) {
  GameObject* o = GameObject::Create("obj");
  auto* r = o->AddComponent<Recorder>();
  // 61 frames are about 1.017 s, which holds 50 steps of 0.02 s; the tolerance of 1 absorbs
  // rounding at the edges.
  Frames(61);  // Start on the first frame, then one second of frames
  EXPECT_NEAR(r->fixedCount, 50, 1);
  int before = r->fixedCount;
  Time::timeScale = 0.0f;
  Frames(60);
  EXPECT_EQ(r->fixedCount, before);
  // 61 frames before the pause and 60 during it.
  EXPECT_EQ(r->updateCount, 121) << "Update keeps running while paused";
}

// A frame standing for more game time than its catch-up limit covers (a stall, a fast time
// scale) runs that many steps and drops the rest, rather than owing them to the next frames.
TEST_F(LifeCycle, AFrameTooLongRunsAtMostItsCatchUpStepsAndOwesNothing) {
  GameObject* o = GameObject::Create("obj");
  auto* r = o->AddComponent<Recorder>();
  Frames(2);
  const int limit = engine->Options().maxFixedStepsPerFrame;
  // With a limit of 1, owed steps would also arrive one per frame, and the check for at most one
  // step below could not notice them.
  ASSERT_GT(limit, 1);
  Time::timeScale = 20.0f;  // one 1/60 s frame is a third of a second: 16 steps due
  int before = r->fixedCount;
  Frames(1);
  EXPECT_EQ(r->fixedCount - before, limit);
  Time::timeScale = 1.0f;
  before = r->fixedCount;
  Frames(1);
  // A 1/60 s frame is shorter than the 0.02 s step, so at normal scale it can complete one step at
  // most.
  EXPECT_LE(r->fixedCount - before, 1) << "the dropped steps are not owed";
  before = r->fixedCount;
  Frames(60);
  EXPECT_NEAR(r->fixedCount - before, 50, 1) << "then the usual fifty a second";
}

TEST_F(LifeCycle, HandlesReadNullAfterDestructionAndComponentsCanBeRemoved) {
  GameObject* o = GameObject::Create("obj");
  auto* r = o->AddComponent<Recorder>();
  Handle<Recorder> h(r);
  // A handle converts to one of a base class and must follow the same object, both alive and
  // destroyed.
  Handle<Behaviour> asBase(h);
  EXPECT_EQ(h.Get(), r);
  EXPECT_EQ(asBase.Get(), r);
  // Given a component, this removes just that one; o stays alive and is queried below.
  GameObject::DestroyImmediate(r);
  EXPECT_FALSE(h);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(log.back(), "r:OnDestroy");
  Frames(2);  // freeing the buried component at the end of the frame must be safe
}

TEST_F(LifeCycle, BehaviourCreatedDuringUpdateStartsNextFrame) {
  class Spawner : public Behaviour {
   public:
    Recorder* spawned = nullptr;
    void Update() override {
      // The null check limits it to one spawn, made while the engine is in the middle of its
      // updates.
      if (!spawned) spawned = GameObject::Create("spawned")->AddComponent<Recorder>();
    }
  };
  auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
  Frames(1);  // Start, then Update spawns
  ASSERT_NE(s->spawned, nullptr);
  // Created during the Update phase, it must not be updated in that same frame.
  EXPECT_EQ(s->spawned->updateCount, 0);
  Frames(1);
  EXPECT_EQ(s->spawned->updateCount, 1);
}
}  // namespace

namespace {
// Its routine never finishes, so it is still suspended when the process exits.
class Looper : public Behaviour {
 public:
  Routine Forever() {
    for (;;) co_await NextFrame();
  }
};
}  // namespace

// Xlib calls exit() when the display goes away, with the scene still loaded: the process must end,
// not spin or crash in the teardown of registries that are already gone.
TEST(ExitMidRace, ExitWithALoadedSceneAndRunningRoutinesEndsTheProcess) {
  // The threadsafe style starts the test binary afresh for the child instead of going on from a
  // bare fork, which matters if other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto* engine = new Engine(EngineOptions{});
        for (int i = 0; i < 3; ++i) {
          // Runs only in the child process. std::exit does not unwind the stack and nothing
          // deletes the engine, so static objects are destroyed while these objects and routines
          // still exist. Exit code 3 proves that the process ended this way and not by a crash.
          auto* looper = GameObject::Create("looper")->AddComponent<Looper>();
          looper->StartRoutine(looper->Forever());
        }
        engine->Frame();
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}
