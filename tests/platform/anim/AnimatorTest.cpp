/*
 * Checks keyframe animation from single tracks up to the Animator component. Tracks are sampled
 * directly at chosen times; the Animator tests add clips as named states, play them on a small
 * hierarchy, and step frames or call Advance to see which values reach the objects. Much of the
 * care goes into completions: when they run, when they are dropped, and what they may start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

namespace {

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("Root");
    // The level in between makes the child's path two names long, Holder/Child, and gives the
    // tests a parent to switch off.
    child = GameObject::Create("Child", GameObject::Create("Holder", root));
    animator = root->AddComponent<Animator>();
  }
  GameObject* root = nullptr;
  GameObject* child = nullptr;
  Animator* animator = nullptr;
};

TEST(AnimTrackTest, SamplesKeysWithTheEaseOfTheStretchThatEndsThere) {
  AnimationClip clip("Move");
  AnimTrack& t = clip.Track("", AnimProperty::LOCAL_POSITION);
  // Added with the later key first. At 0.5 the ease of the key at 1.0 applies: 0.5 squared times
  // 10 is 2.5, where linear would give 5.
  t.Key(1.0f, Vector3{10, 0, 0}, Ease::IN_QUAD).Key(0.0f, Vector3{0, 0, 0});  // keys sort by time
  struct Case {
    float time;
    float x;
  };
  // The first and last cases lie outside the keys and get the value of the nearest key.
  for (const Case& c : std::vector<Case>{{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 2.5f}, {1.0f, 10.0f}, {3.0f, 10.0f}}) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(t.Sample(c.time)[0], c.x, 1e-4f);
  }
  EXPECT_FLOAT_EQ(clip.Length(), 1.0f);
}

TEST(AnimTrackTest, ActiveTracksStepAndCurvesPassThroughEveryKey) {
  AnimTrack active;
  active.property = AnimProperty::ACTIVE;
  // On until the second key is reached: at 0.99 it still reads 1, at 1.0 it reads 0.
  active.Key(0.0f, 1.0f).Key(1.0f, 0.0f);
  EXPECT_FLOAT_EQ(active.Sample(0.99f)[0], 1.0f) << "no halfway state for on / off";
  EXPECT_FLOAT_EQ(active.Sample(1.0f)[0], 0.0f);

  AnimTrack curve;
  curve.curve = AnimTrack::Curve::CATMULL_ROM;
  // A straight line between the first two keys would give y = 2.5 at 0.5, the bound used below.
  curve.Key(0.0f, Vector3{0, 0, 0}).Key(1.0f, Vector3{10, 5, 0}).Key(2.0f, Vector3{20, 0, 0});
  EXPECT_NEAR(curve.Sample(1.0f)[1], 5.0f, 1e-4f);
  EXPECT_GT(curve.Sample(0.5f)[1], 2.5f) << "the curve bulges towards the middle key instead of a straight line";
}

TEST_F(AnimatorTest, PlaysAStateOnAChildByPathAndCompletesOnceAtItsEnd) {
  AnimationClip grow("Grow");
  grow.Track("Holder/Child", AnimProperty::LOCAL_SCALE).Key(0.0f, Vector3{0, 0, 1}).Key(0.5f, Vector3{2, 2, 1});
  animator->AddState(std::move(grow));
  int done = 0;
  ASSERT_TRUE(animator->Play("Grow", [&] { ++done; }));
  EXPECT_FLOAT_EQ(child->transform().localScale.x, 0.0f) << "the first frame is applied at once";
  // Half of the 0.5 s clip, so the scale is half way from 0 to 2.
  Frames(15);  // 0.25 s
  EXPECT_NEAR(child->transform().localScale.x, 1.0f, 0.05f);
  EXPECT_EQ(done, 0);
  // 45 frames are 0.75 s, past the end of the clip, so the last key holds and the completion has
  // run once.
  Frames(30);
  EXPECT_FLOAT_EQ(child->transform().localScale.x, 2.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, ReplacingOrStoppingAStateDropsItsCompletion) {
  animator->AddState(AnimationClip::Pulse("A", "", 1.0f, {{1.0f, 2.0f}}));
  animator->AddState(AnimationClip::Pulse("B", "", 1.0f, {{0.2f, 3.0f}}));
  std::vector<std::string> done;
  animator->Play("A", [&] { done.push_back("A"); });
  Frames(5);
  animator->Play("B", [&] { done.push_back("B"); });
  // Long enough for B to end. A was replaced after 5 frames, and its completion must not turn up
  // here.
  Frames(30);
  EXPECT_EQ(done, std::vector<std::string>{"B"});
  animator->Play("A", [&] { done.push_back("A"); });
  // Stopping drops the completion; the 90 frames after it would otherwise be time enough for A to
  // end.
  animator->Stop();
  Frames(90);
  EXPECT_EQ(done, std::vector<std::string>{"B"});
  // A state that was never added is refused with false.
  EXPECT_FALSE(animator->Play("Missing"));
}

TEST_F(AnimatorTest, ACompletionMayStartTheNextStateAndLoopsRunUntilStopped) {
  AnimationClip spin("Spin", true);
  spin.Track("", AnimProperty::LOCAL_ROTATION).Key(0.0f, 0.0f).Key(1.0f, 360.0f);
  animator->AddState(std::move(spin));
  animator->AddState(AnimationClip::Pulse("Pop", "", 0.0f, {{0.1f, 1.0f}}));
  // The callback starts a new state while the old one is just finishing, so the animator must not
  // clear the new state afterwards.
  animator->Play("Pop", [this] { animator->Play("Spin"); });
  Frames(10);
  EXPECT_TRUE(animator->IsPlaying("Spin"));
  Frames(150);
  EXPECT_TRUE(animator->IsPlaying("Spin")) << "a loop has no end";
  // About 2.5 s have passed, but the time wraps at the clip's length of 1 s.
  EXPECT_LT(animator->StateTime(), 1.0f);
}

TEST_F(AnimatorTest, DrivesAlphaFillColourAndActive) {
  Image* image = child->AddComponent<Image>();
  AnimationClip look("Look");
  look.Track("Holder/Child", AnimProperty::ALPHA).Key(0.0f, 1.0f).Key(1.0f, 0.0f);
  look.Track("Holder/Child", AnimProperty::FILL).Key(0.0f, 0.0f).Key(1.0f, 1.0f);
  look.Track("Holder", AnimProperty::ACTIVE).Key(0.0f, 1.0f).Key(1.0f, 0.0f);
  animator->AddState(std::move(look));
  animator->Play("Look");
  // Moves the state on by hand without running a frame, so the values are exactly those at 0.5 s.
  animator->Advance(0.5f);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4f);
  // Still on at half time, as an active track steps at its key and does not blend.
  EXPECT_TRUE(child->parent()->activeSelf());
  // Jumps to the end, where the last key switches Holder off.
  animator->Finish();
  EXPECT_FALSE(child->parent()->activeSelf());
  EXPECT_EQ(Animator::PathOf(root, child), "Holder/Child");
  EXPECT_EQ(Animator::PathOf(child, root), "") << "a target outside the root has no path";
}
}  // namespace
