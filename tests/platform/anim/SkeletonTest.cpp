/*
 * Checks skeletal animation in layers, each resting on the one before. SkeletonData is parsed from
 * a small arm defined here, and its animations are applied to a Skeleton at chosen times to
 * compare bones, slots and skins. SkeletonAnimationState then adds tracks, queues, mixes and time
 * scales. SkeletonAnimation puts the pose on scene objects, as sprites or interface images. The
 * last test loads the skeletons that ship with the game and looks for their pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../EngineFixture.h"
#include "platform/Resources.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonAnimationState.h"
#include "platform/anim/SkeletonData.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// An arm on a root with a hand at its end; "Wave" keys the arm linear, stepped and eased, and
// the hand linear with its last key before the end. Skins dress the hand red or blue.
constexpr const char* ARM = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 10},
            {"name": "hand", "parent": "arm", "x": 20}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"},
            {"name": "hand", "bone": "hand", "attachment": "hand", "color": "ffffff80"}],
  "skins": {"default": {"arm": {"arm": {"sprite": "arm", "x": 10, "width": 20, "height": 4}},
                        "hand": {"hand": {"sprite": "hand", "width": 6, "height": 6}}},
            "Red": {"hand": {"hand": {"sprite": "red", "width": 6, "height": 6}}},
            "Blue": {"hand": {"hand": {"sprite": "blue", "width": 8, "height": 8}}}},
  "animations": {
    "Wave": {"bones": {
      "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90, "curve": "stepped"},
                         {"time": 2, "angle": 45, "curve": [0.42, 0, 0.58, 1]}, {"time": 3, "angle": 0}]},
      "hand": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": -60}]}}},
    "Reach": {"bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 4, "y": -2}],
                                "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 2, "y": 1}]}},
              "slots": {"hand": {"attachment": [{"time": 0, "name": "hand"}, {"time": 0.25, "name": null}],
                                 "color": [{"time": 0, "color": "ff0000ff"}, {"time": 0.5, "color": "0000ffff"}]}}}
  }
})";

// Parses the arm afresh for each caller. It uses EXPECT because ASSERT returns without a value and
// so cannot stand in a function that returns one; on a failure the caller gets null.
std::shared_ptr<const SkeletonData> ArmData() {
  std::string error;
  std::shared_ptr<SkeletonData> data = SkeletonData::Parse(ARM, &error);
  EXPECT_TRUE(data) << error;
  return data;
}

TEST(SkeletonPose, BoneAnglesAtChosenTimes) {
  auto data = ArmData();
  Skeleton skeleton(data);
  const SkeletonAnimationData* wave = data->FindAnimation("Wave");
  ASSERT_NE(wave, nullptr);
  // The length comes from the last key of the longest timeline, the arm's at 3 s; the hand's keys
  // end at 2 s.
  EXPECT_FLOAT_EQ(wave->duration, 3.0f);
  struct Case {
    float time;
    bool loop;
    float arm;   // world degrees (setup 10 plus the key)
    float hand;  // world degrees: the arm's plus its own
  };
  // At 2.5 s the arm's key is half way from 45 to 0, so 22.5 + 10 = 32.5. The hand keeps its last
  // key of -60 and ends at 32.5 - 60 = -27.5.
  const Case cases[] = {
      {0.0f, false, 10, 10},       {0.5f, false, 55, 40},   // linear half way: 45 and -15
      {1.0f, false, 100, 70},      {1.5f, false, 100, 55},  // stepped: holds 90
      {2.0f, false, 55, -5},       {2.5f, false, 32.5f, -27.5f},  // symmetric ease: half way at half time
      {3.0f, false, 10, -50},      {7.0f, false, 10, -50},  // past the end: the last pose
      {3.5f, true, 55, 40},        {6.0f, true, 10, 10},    // looping wraps by the duration
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.time << (c.loop ? " loop" : ""));
    // Puts every bone back first, so that nothing from the case before can show through in this
    // one.
    skeleton.SetToSetupPose();
    wave->Apply(skeleton, c.time, c.loop, 1.0f);
    // World rotations are worked out here from the local pose; reading them before this call would
    // give the old pose.
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(skeleton.BoneWorldRotation("arm"), c.arm, 0.05f);
    EXPECT_NEAR(skeleton.BoneWorldRotation("hand"), c.hand, 0.05f);
  }
}

TEST(SkeletonPose, TranslateScaleAttachmentAndColourTimelines) {
  auto data = ArmData();
  Skeleton skeleton(data);
  const SkeletonAnimationData* reach = data->FindAnimation("Reach");
  // 0.5 s is the last key of each bone timeline, so the full offsets and scales apply.
  reach->Apply(skeleton, 0.5f, false, 1.0f);
  skeleton.UpdateWorldTransform();
  EXPECT_FLOAT_EQ(skeleton.bones[1].x, 14.0f);  // setup 10 plus 4
  EXPECT_FLOAT_EQ(skeleton.bones[1].y, -2.0f);
  EXPECT_FLOAT_EQ(skeleton.bones[1].scaleX, 2.0f);
  // The hand sits 20 along the stretched, rotated arm.
  const Affine2D& hand = skeleton.bones[2].world;
  // The arm's scale of 2 turns the hand's offset of 20 into 40, laid along the arm's 10 degrees:
  // 14 + 40 cos 10 is about 53.39.
  EXPECT_NEAR(hand.tx, 14.0f + 40.0f * std::cos(10.0f * Mathf::DEG2RAD), 1e-3f);
  // The null key at 0.25 s took the attachment off the slot, so there is no region to draw.
  EXPECT_EQ(skeleton.slots[1].attachment, "");
  EXPECT_EQ(skeleton.Attachment(1), nullptr);
  // The key's colour replaces the slot's own, alpha included: the half transparent white of the
  // setup is gone.
  EXPECT_EQ(skeleton.slots[1].color, (Color{0, 0, 1, 1}));
  skeleton.SetToSetupPose();
  reach->Apply(skeleton, 0.1f, false, 1.0f);
  // Before the key at 0.25 s, so the hand named at time 0 is still attached.
  EXPECT_EQ(skeleton.slots[1].attachment, "hand");
  // 0.1 of 0.5 s is a fifth of the way from red to blue, so red is 0.8 and blue 0.2.
  EXPECT_NEAR(skeleton.slots[1].color.r, 0.8f, 1e-4f);
  EXPECT_NEAR(skeleton.slots[1].color.b, 0.2f, 1e-4f);
}

TEST(SkeletonPose, SkinsFallBackToTheDefaultAndUnknownSkinsAreRefused) {
  Skeleton skeleton(ArmData());
  EXPECT_EQ(skeleton.Attachment(1)->sprite, "hand");
  EXPECT_TRUE(skeleton.SetSkin("Red"));
  EXPECT_EQ(skeleton.Attachment(1)->sprite, "red");
  EXPECT_EQ(skeleton.Attachment(0)->sprite, "arm");  // Red has no arm: the default's
  // A refused skin changes nothing: Red stays selected and its hand is still the one found.
  EXPECT_FALSE(skeleton.SetSkin("Green"));
  EXPECT_EQ(skeleton.SkinName(), "Red");
  EXPECT_EQ(skeleton.Attachment(1)->sprite, "red");
}

TEST(SkeletonPose, BrokenFilesAreRefusedWithAReason) {
  struct Case {
    const char* text;
    // Part of the message only, so the wording around it may change without breaking the test.
    const char* reason;
  };
  const Case cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"bones": []})", "no bones"},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "before its parent"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "has no bone"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {"nope": {}}}})", "unknown slot"},
      {R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"a": {"rotate": []}}}}})", "array of keys"},
      {R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"a": {"shear": [{"time": 0}]}}}}})", "unknown bone timeline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    // A broken file yields null instead of a half-built skeleton, and the reason goes to the error
    // string.
    EXPECT_EQ(SkeletonData::Parse(c.text, &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// A plain test without the engine: the state only moves when a test calls Update, so times are
// exact sums of its steps.
class SkeletonStateTest : public ::testing::Test {
 protected:
  // Declared first because members are initialised in this order, and both the skeleton and the
  // state are built from it.
  std::shared_ptr<const SkeletonData> data = ArmData();
  Skeleton skeleton{data};
  SkeletonAnimationState state{data};
  float Arm() {
    // Apply poses the skeleton and brings its world transforms up to date, so the angle can be
    // read straight away.
    state.Apply(skeleton);
    return skeleton.BoneWorldRotation("arm");
  }
};

TEST_F(SkeletonStateTest, AQueuedEntryStartsWhenTheLoopItWaitsForEnds) {
  auto wave = state.SetAnimation(0, "Wave", true);
  int completions = 0;
  wave->onComplete = [&] { ++completions; };
  state.Update(1.2f);
  // Queued at 1.2 s with no extra delay behind a loop, so it waits for the end of the running
  // round, at 3 s.
  auto reach = state.AddAnimation(0, "Reach", false, 0.0f);
  ASSERT_TRUE(reach);
  state.Update(1.7f);  // 2.9 s: still the first loop of Wave
  EXPECT_EQ(state.GetCurrent(0)->Name(), "Wave");
  EXPECT_EQ(completions, 0);
  state.Update(0.2f);  // 3.1 s: Wave ended its loop, Reach took over 0.1 s ago
  EXPECT_EQ(state.GetCurrent(0), reach.get());
  // The step crossed the end of the loop by 0.1 s, and that rest is passed on to the new entry
  // instead of being lost.
  EXPECT_NEAR(reach->trackTime, 0.1f, 1e-4f);
  EXPECT_EQ(completions, 1);
  state.Update(5.0f);  // a one-shot holds its last pose
  EXPECT_EQ(state.GetCurrent(0), reach.get());
  EXPECT_TRUE(reach->IsComplete());
  // Poses the skeleton for the check below; the angle it returns is not needed. Reach's last key
  // gives x = 10 + 4.
  Arm();
  EXPECT_FLOAT_EQ(skeleton.bones[1].x, 14.0f);
}

TEST_F(SkeletonStateTest, LoopsCompleteEveryRoundAndDelaysCountAfterTheEnd) {
  auto wave = state.AddAnimation(0, "Wave", true, 0.5f);  // an idle track: after the delay
  int completions = 0;
  wave->onComplete = [&] { ++completions; };
  state.Update(0.4f);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_FALSE(state.Apply(skeleton));  // nothing plays: the skeleton is left as it stands
  state.Update(0.6f);
  // The 0.5 s delay comes off the 1.0 s passed so far, so Wave stands at 0.5 s, where the arm is
  // at 45 + 10 = 55.
  EXPECT_NEAR(wave->trackTime, 0.5f, 1e-4f);
  EXPECT_NEAR(Arm(), 55.0f, 0.05f);
  state.Update(9.0f);  // 9.5 s: three whole loops
  // One large step crosses the loop ends at 3, 6 and 9 s, and each of them has to be reported.
  EXPECT_EQ(completions, 3);
  // Wave stands at 9.5 s, so its round ends at 12 s and Reach is due at 13 s.
  auto reach = state.AddAnimation(0, "Reach", false, 1.0f);  // one loop end (12 s) plus 1 s
  // Wave is now at 12.9 s, just before that moment; the next 0.2 s pass it.
  state.Update(3.4f);
  EXPECT_EQ(state.GetCurrent(0), wave.get());
  state.Update(0.2f);
  EXPECT_EQ(state.GetCurrent(0), reach.get());
}

TEST_F(SkeletonStateTest, TimeScalesAndClearing) {
  auto wave = state.SetAnimation(0, "Wave", false);
  wave->timeScale = 2.0f;
  state.timeScale = 0.25f;
  state.Update(1.0f);
  // Both scales multiply: 1.0 s times 0.25 for the state times 2 for the entry is 0.5 s.
  EXPECT_NEAR(wave->trackTime, 0.5f, 1e-5f);
  state.timeScale = 0.0f;  // holds the pose
  state.Update(1.0f);
  EXPECT_NEAR(wave->trackTime, 0.5f, 1e-5f);
  const float held = Arm();
  state.ClearTracks();
  // With no track left Apply reports false and does not touch the skeleton, so the arm keeps its
  // angle.
  EXPECT_FALSE(state.Apply(skeleton));
  EXPECT_FLOAT_EQ(skeleton.BoneWorldRotation("arm"), held);
  // An unknown name gives null, so callers have to test the entry before they use it.
  EXPECT_EQ(state.SetAnimation(0, "NoSuchAnimation", true), nullptr);
}

TEST_F(SkeletonStateTest, AMixFadesFromTheEntryItReplaces) {
  state.SetAnimation(0, "Wave", false);
  state.Update(1.0f);  // arm at 90 (world 100)
  // Set after Wave has started, so it shapes the change to Reach only.
  state.defaultMix = 1.0f;
  auto reach = state.SetAnimation(0, "Reach", false);  // Reach leaves the rotation at setup (10)
  state.Update(0.5f);
  // Half of the 1 s mix has passed, so the arm is half way between 100 and 10, which is 55.
  EXPECT_NEAR(Arm(), 55.0f, 0.05f);  // Wave held at 90 for 1.5 s, half mixed out
  // 1.1 s after the change the mix is over, and nothing of Wave is left in the rotation.
  state.Update(0.6f);
  EXPECT_NEAR(Arm(), 10.0f, 0.05f);
}

TEST_F(SkeletonStateTest, HigherTracksOverrideLowerOnes) {
  state.SetAnimation(0, "Reach", false);
  state.SetAnimation(1, "Wave", false);
  state.Update(0.5f);
  // Reach keys no rotation, so the angle is Wave's alone: 45 at 0.5 s plus the setup's 10.
  EXPECT_NEAR(Arm(), 55.0f, 0.05f);
  EXPECT_FLOAT_EQ(skeleton.bones[1].x, 14.0f);  // Reach's translation still shows under Wave
}

// Adds nothing to the engine fixture, but gives these tests a suite name of their own.
class SkeletonAnimationTest : public EngineTest {};

TEST_F(SkeletonAnimationTest, SlotObjectsFollowThePoseSkinAndColour) {
  GameObject* o = GameObject::Create("Chest");
  auto* chest = o->AddComponent<SkeletonAnimation>();
  chest->sortingOrder = 40;
  ASSERT_TRUE(chest->SetSkeleton("Skeletons/Chest"));
  // Both renderers are fetched once and read to the end of the test, so slot objects have to keep
  // them through changes of skin and pose.
  auto* lid = chest->SlotObject("lid")->GetComponent<SpriteRenderer>();
  auto* lidOpen = chest->SlotObject("lidOpen")->GetComponent<SpriteRenderer>();
  EXPECT_EQ(lid->sprite, "Sprites/Skeletons/Chest/Cheap/Lid");  // the default skin is the wooden chest
  EXPECT_GT(lid->sortingOrder, chest->SlotObject("body")->GetComponent<SpriteRenderer>()->sortingOrder);
  EXPECT_TRUE(chest->SetSkin("Golden"));
  EXPECT_EQ(lid->sprite, "Sprites/Skeletons/Chest/Golden/Lid");
  // There is no such skin, so the golden one stays on.
  EXPECT_FALSE(chest->SetSkin("Bronze"));
  EXPECT_EQ(lid->sprite, "Sprites/Skeletons/Chest/Golden/Lid");

  bool opened = false;
  auto open = chest->SetAnimation(0, "Open", false);
  ASSERT_TRUE(open);
  // Hooked up before the first frame, so the end of Open cannot be missed.
  open->onComplete = [&] { opened = true; };
  // Open plays once, so the idle loop waits for its end and follows without a gap.
  chest->AddAnimation(0, "OpenIdle", true, 0.0f);
  Frames(6);  // 0.1 s: squashed, lid still on
  EXPECT_EQ(lid->sprite, "Sprites/Skeletons/Chest/Golden/Lid");
  EXPECT_LT(chest->SlotObject("lid")->transform().localScale.x, 1.5f);
  EXPECT_GT(chest->SlotObject("body")->transform().localScale.x, 1.0f);
  // 1.1 s in total, by which time Open has ended and the queued idle has taken over.
  Frames(60);
  EXPECT_TRUE(opened);
  EXPECT_EQ(chest->CurrentAnimation(0), "OpenIdle");
  // An empty sprite name is how a slot without an attachment shows nothing; the open lid is drawn
  // by a slot of its own.
  EXPECT_TRUE(lid->sprite.empty());
  EXPECT_EQ(lidOpen->sprite, "Sprites/Skeletons/Chest/Golden/LidOpen");
  // World units: 100 file units per metre.
  const Vector2 size = lidOpen->drawSize;
  const SkeletonAttachment* a = chest->skeleton()->Attachment(chest->skeleton()->Data().FindSlot("lidOpen"));
  // The region's width is in file units, and the constant turns it into the world size of the
  // sprite.
  EXPECT_NEAR(size.x, a->width * SkeletonAnimation::WORLD_UNIT_SCALE, 1e-4f);
}

TEST_F(SkeletonAnimationTest, OnAnInterfaceElementSlotsAreImagesInDrawOrder) {
  GameObject* o = GameObject::Create("Piggy");
  // Has to come before the component is set up: with a RectTransform on the object the slots
  // become images instead of sprite renderers.
  RectTransform::Of(o);
  auto* piggy = o->AddComponent<SkeletonAnimation>();
  // One file unit is one interface unit here, so the image sizes below equal the region sizes
  // without scaling.
  piggy->unitScale = 1.0f;
  ASSERT_TRUE(piggy->SetSkeleton("Skeletons/Piggy"));
  const SkeletonData& data = piggy->skeleton()->Data();
  // Later siblings are drawn over earlier ones, so the children have to stand in the order of the
  // slots.
  for (size_t i = 0; i < data.slots.size(); ++i)
    EXPECT_EQ(o->transform().GetChild(static_cast<int>(i))->gameObject()->name, data.slots[i].name);
  auto* body = piggy->SlotObject("body")->GetComponent<Image>();
  auto* half = piggy->SlotObject("halfL")->GetComponent<Image>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->enabled());
  EXPECT_FALSE(half->enabled());  // no attachment yet: nothing drawn, not even a plain rectangle
  // The pictures must not catch pointer events meant for the element they decorate.
  EXPECT_FALSE(body->raycastTarget);
  const SkeletonAttachment* a = piggy->skeleton()->Attachment(data.FindSlot("body"));
  EXPECT_EQ(RectTransform::Of(body->gameObject())->sizeDelta, (Vector2{a->width, a->height}));
  piggy->SetAnimation(0, "Break", false);
  // Moves the animation on by 0.5 s directly, without running frames.
  piggy->Step(0.5f);
  // Breaking swaps the pictures: the body loses its attachment and its image is switched off,
  // while the half gets one.
  EXPECT_FALSE(body->enabled());
  EXPECT_TRUE(half->enabled());
}

TEST_F(SkeletonAnimationTest, AMissingSkeletonShowsNothingAndPlaysNothing) {
  log->ExpectError("Skeleton not found: Skeletons/NoSuchSkeleton");
  GameObject* o = GameObject::Create("Nothing");
  auto* anim = o->AddComponent<SkeletonAnimation>();
  EXPECT_FALSE(anim->SetSkeleton("Skeletons/NoSuchSkeleton"));
  EXPECT_EQ(anim->SetAnimation(0, "Idle", true), nullptr);
  // No slot objects were made, so nothing is left behind from the failed load.
  EXPECT_EQ(o->transform().childCount(), 0);
  // Frames still run over the component without a skeleton, and an error logged here would be
  // unannounced and fail the test.
  Frames(2);
}

// Every skeleton we ship: each skin dresses every slot it names with a picture that exists, and
// the animations the game plays are there.
TEST(SkeletonContent, ShippedSkeletonsLoadWithTheirSkinsAnimationsAndPictures) {
  struct Case {
    const char* path;
    // Names that have to exist. An empty list asks for none by name, but the skins in the file
    // still have their pictures checked below.
    std::vector<std::string> skins;
    std::vector<std::string> animations;
  };
  const Case cases[] = {
      {"Skeletons/Chest", {"Cheap", "Silver", "Golden"}, {"Idle", "Open", "OpenIdle"}},
      {"Skeletons/Piggy", {}, {"Idle", "Shake", "Break"}},
      {"Skeletons/SnowMobileChain", {}, {"Forward", "Backward"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::shared_ptr<const SkeletonData> data = SkeletonData::Load(c.path);
    ASSERT_TRUE(data);
    for (const std::string& skin : c.skins) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
    for (const std::string& a : c.animations) {
      const SkeletonAnimationData* animation = data->FindAnimation(a);
      // Stops the test here, as the next line reads the animation through the pointer.
      ASSERT_NE(animation, nullptr) << a;
      // An animation of zero length would have no time to play in, and a loop wraps by this
      // duration.
      EXPECT_GT(animation->duration, 0.0f) << a;
    }
    for (const auto& [name, skin] : data->skins)
      for (const auto& slot : skin.attachments)
        for (const auto& [attachment, region] : slot) {
          // Regions name their picture without the ending, so it is added before asking the
          // resources.
          EXPECT_TRUE(Resources::Exists(region.sprite + ".svg")) << name << ": " << region.sprite;
          // A region without width or height would load without complaint and yet draw nothing.
          EXPECT_GT(region.width, 0.0f);
          EXPECT_GT(region.height, 0.0f);
        }
  }
}

}  // namespace
