/*
 * Checks that the engine calls per-frame callbacks just for classes that override them, in
 * creation order, and that changes made in the middle of a fixed step behave correctly. Behaviours
 * write "id:Callback" lines through Note into the log of the running test, and the tests compare
 * whole logs. The parameterized suite lets a first Actor act on a second one, still ahead in the
 * FixedUpdate walk, and records the two frames that follow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"

namespace {
using Lines = std::vector<std::string>;
// Points at the running test's log between SetUp and TearDown; while it is null, Note drops the
// line.
Lines* journal = nullptr;

void Note(const std::string& line) {
  if (journal) journal->push_back(line);
}

// Overrides a different mix of the per-frame callbacks per class.
class OnlyUpdate : public Behaviour {
 public:
  std::string id;
  void Update() override { Note(id + ":Update"); }
};

class FixedAndLate : public Behaviour {
 public:
  std::string id;
  void FixedUpdate() override { Note(id + ":Fixed"); }
  void LateUpdate() override { Note(id + ":Late"); }
};

// Inherits two overrides and adds one.
class AllThree : public FixedAndLate {
 public:
  void Update() override { Note(id + ":Update"); }
};

// Behaviour is not the first base, so its part of the object does not start at the object.
class Mixin {
 public:
  virtual ~Mixin() = default;
  virtual void Poke() {}
  int pokes = 0;
};
class SecondBase : public Mixin, public Behaviour {
 public:
  std::string id;
  void Update() override { Note(id + ":Update"); }
};

// Overrides Start, which is not a per-frame callback, so an instance must add nothing to the three
// counts.
class NoCallbacks : public Behaviour {
 public:
  void Start() override { Note("plain:Start"); }
};

// The member log hides the LogCapture of the same name in EngineTest. The base destructor still
// checks error lines through its own member.
class CallbackLists : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal = &log;
  }
  void TearDown() override {
    // The engine goes first, while journal still points at a live vector, so callbacks run by its
    // teardown have somewhere to write.
    EngineTest::TearDown();
    journal = nullptr;
  }
  template <typename T>
  T* Make(const std::string& id) {
    // Awake and OnEnable run inside AddComponent, before id is set, so an Actor made here notes
    // ":OnEnable" with no name. The tests clear the log before comparing.
    T* b = GameObject::Create(id)->AddComponent<T>();
    b->id = id;
    return b;
  }
  Lines log;
};

TEST_F(CallbackLists, ListOnlyWhatEachClassOverridesAndKeepCreationOrder) {
  Make<OnlyUpdate>("u1");
  GameObject::Create("plain")->AddComponent<NoCallbacks>();
  Make<FixedAndLate>("fl");
  Make<SecondBase>("second");
  Make<AllThree>("all");
  Make<OnlyUpdate>("u2");
  // FixedUpdate and LateUpdate come from "fl" and "all"; Update from "u1", "second", "all" and
  // "u2". "plain" appears nowhere.
  EXPECT_EQ(engine->ListedCount(Engine::FIXED_UPDATE), 2);
  EXPECT_EQ(engine->ListedCount(Engine::UPDATE), 4);
  EXPECT_EQ(engine->ListedCount(Engine::LATE_UPDATE), 2);

  Frames(1);  // 1/60 s: no fixed step yet
  log.clear();
  // Two frames make about 0.033 s, past the 0.02 s fixed step, so this frame runs exactly one step
  // before its updates.
  Frames(1);
  EXPECT_EQ(log, (Lines{"fl:Fixed", "all:Fixed", "u1:Update", "second:Update", "all:Update", "u2:Update", "fl:Late",
                        "all:Late"}));
}

// Runs FixedUpdate like the others, and once does something to a behaviour listed after it.
class Actor : public Behaviour {
 public:
  std::string id;
  std::function<void()> once;
  void OnEnable() override { Note(id + ":OnEnable"); }
  void OnDisable() override { Note(id + ":OnDisable"); }
  void Start() override { Note(id + ":Start"); }
  void FixedUpdate() override {
    Note(id + ":Fixed");
    // The exchange empties once before the call, so the action runs a single time. It also moves
    // the function into a temporary, which stays alive even if the action destroys this Actor.
    if (once) std::exchange(once, nullptr)();
  }
  void Update() override { Note(id + ":Update"); }
  void OnDestroy() override { Note(id + ":OnDestroy"); }
};

struct DuringFixedCase {
  const char* name;
  bool targetStartsDisabled;  // disabled before its first frame, so never started
  bool disableAfterStart;     // disabled after its first frame
  std::function<void(Actor* target)> action;
  Lines frames;  // the second and third frames, each ended by "--"
};

class DuringFixedUpdate : public CallbackLists, public ::testing::WithParamInterface<DuringFixedCase> {};

// "a" is created before "t", so when a's FixedUpdate runs the action, t's turn in the same walk is
// still to come.
TEST_P(DuringFixedUpdate, ChangesToALaterBehaviourTakeEffectAsInTheFullWalk) {
  const DuringFixedCase& c = GetParam();
  Actor* first = Make<Actor>("a");
  Actor* target = Make<Actor>("t");
  if (c.targetStartsDisabled) target->SetEnabled(false);
  // Gets Start out of the way without a fixed step; the next two frames hold one step each.
  Frames(1);
  if (c.disableAfterStart) target->SetEnabled(false);
  first->once = [&c, target] { c.action(target); };
  log.clear();
  for (int i = 0; i < 2; ++i) {
    Frames(1);
    log.push_back("--");
  }
  EXPECT_EQ(log, c.frames);
}

// In each list the lines before the first "--" show what the change does at once, and those after
// it show the settled state. The last argument turns the case name into the test name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuringFixedUpdate,
    ::testing::Values(
        DuringFixedCase{"Disabled", false, false, [](Actor* target) { target->SetEnabled(false); },
                        {"a:Fixed", "t:OnDisable", "a:Update", "--", "a:Fixed", "a:Update", "--"}},
        DuringFixedCase{"ObjectDeactivated", false, false,
                        [](Actor* target) { target->gameObject()->SetActive(false); },
                        {"a:Fixed", "t:OnDisable", "a:Update", "--", "a:Fixed", "a:Update", "--"}},
        // Destroy takes effect at the end of the frame: the rest of this frame still runs.
        DuringFixedCase{"Destroyed",
                        false,
                        false,
                        [](Actor* target) { GameObject::Destroy(target->gameObject()); },
                        {"a:Fixed", "t:Fixed", "a:Update", "t:Update", "t:OnDisable", "t:OnDestroy", "--", "a:Fixed",
                         "a:Update", "--"}},
        DuringFixedCase{"DestroyedAtOnce",
                        false,
                        false,
                        [](Actor* target) { GameObject::DestroyImmediate(target); },
                        {"a:Fixed", "t:OnDisable", "t:OnDestroy", "a:Update", "--", "a:Fixed", "a:Update", "--"}},
        // Already started, so it runs in the same walk.
        DuringFixedCase{"ReEnabled", false, true, [](Actor* target) { target->SetEnabled(true); },
                        {"a:Fixed", "t:OnEnable", "t:Fixed", "a:Update", "t:Update", "--", "a:Fixed", "t:Fixed",
                         "a:Update", "t:Update", "--"}},
        // Never started: it waits for its Start next frame.
        DuringFixedCase{"EnabledFirstTime", true, false, [](Actor* target) { target->SetEnabled(true); },
                        {"a:Fixed", "t:OnEnable", "a:Update", "--", "t:Start", "a:Fixed", "t:Fixed", "a:Update",
                         "t:Update", "--"}},
        DuringFixedCase{"SiblingCreated",
                        false,
                        false,
                        [](Actor*) {
                          GameObject* o = GameObject::Create("n");
                          // Inactive while the component is added, so OnEnable waits until id is
                          // set and is noted as "n:OnEnable".
                          o->SetActive(false);
                          o->AddComponent<Actor>()->id = "n";
                          o->SetActive(true);
                        },
                        {"a:Fixed", "n:OnEnable", "t:Fixed", "a:Update", "t:Update", "--", "n:Start", "a:Fixed",
                         "t:Fixed", "n:Fixed", "a:Update", "t:Update", "n:Update", "--"}}),
    [](const ::testing::TestParamInfo<DuringFixedCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CallbackLists, DestroyingItselfInFixedUpdateStopsItsUpdateButNotTheOthers) {
  Actor* a = Make<Actor>("a");
  Make<Actor>("b");
  Frames(1);
  a->once = [a] { GameObject::DestroyImmediate(a->gameObject()); };
  log.clear();
  // Each of the two frames has one fixed step: "a" dies in the first, while "b" runs both
  // callbacks twice.
  Frames(2);
  EXPECT_EQ(log, (Lines{"a:Fixed", "a:OnDisable", "a:OnDestroy", "b:Fixed", "b:Update", "b:Fixed", "b:Update"}));
  // The destroyed behaviour must also leave the list, not merely be skipped.
  EXPECT_EQ(engine->ListedCount(Engine::FIXED_UPDATE), 1);
  EXPECT_EQ(engine->BehaviourCount(), 1);
}

}  // namespace
