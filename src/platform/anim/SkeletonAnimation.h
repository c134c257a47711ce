#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimationState.h"

class GameObject;

// Plays a skeleton (resources/Skeletons/<Name>.json) on its object. Each slot becomes a child
// object named after the slot: a SpriteRenderer in the world, or an Image when the object is an
// interface element (has a RectTransform), so the skeleton draws with everything else around
// it. The skeleton is posed every frame after the behaviours' Update.
//
// Typical use, in the world or in a dialog:
//   auto* chest = o->AddComponent<SkeletonAnimation>();
//   chest->unitScale = 1.0f;                      // on a canvas: one file unit is one canvas unit
//   chest->SetSkeleton("Skeletons/Chest");
//   chest->SetSkin("Golden");
//   chest->SetAnimation(0, "Idle", true);
//   auto open = chest->SetAnimation(0, "Open", false);
//   open->onComplete = [] { ... };                // the lid is up: show the rewards
//   chest->AddAnimation(0, "OpenIdle", true, 0);  // then the open chest glows on
// Fields set before the object wakes (a template builder) are read in Awake: skeletonPath,
// skin, animation, loop.
class SkeletonAnimation : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "SkeletonAnimation";
  static constexpr float WORLD_UNIT_SCALE = 0.01f;  // 100 file units (picture pixels) per metre

  std::string skeletonPath;  // read in Awake when set
  std::string skin;          // worn from Awake; empty: the default skin only
  std::string animation;     // played on track 0 from Awake when set
  bool loop = true;
  float unitScale = WORLD_UNIT_SCALE;  // local units (metres or canvas units) per file unit
  bool useUnscaledTime = false;        // keeps playing while the game is paused
  Color color;                         // multiplies every slot's colour
  std::string sortingLayer = "Default";
  int sortingOrder = 0;    // world slots draw at sortingOrder + slotOrderStep x their slot index
  int slotOrderStep = 1;   // 0: every slot at sortingOrder (slot order still holds among them)

  // Loads a skeleton and rebuilds the slot objects (its setup pose, no animation). False (and
  // logged) when the file is missing or broken; the object then shows nothing.
  bool SetSkeleton(const std::string& path);
  // Wears a skin; false, and the current skin kept, for a name the skeleton does not have.
  bool SetSkin(const std::string& skinName);
  SkeletonAnimationState::Entry SetAnimation(int track, const std::string& name, bool loopIt);
  SkeletonAnimationState::Entry AddAnimation(int track, const std::string& name, bool loopIt, float delay);
  void ClearTracks();
  // Plays every track's time scale: 0 holds the pose.
  void SetTimeScale(float scale);
  float TimeScale() const;
  // The name playing on a track; empty when none.
  const std::string& CurrentAnimation(int track) const;

  // Advances the animation by dt and redraws (what LateUpdate does with the frame's time).
  void Step(float dt);
  // Writes the current pose into the slot objects.
  void Refresh();

  Skeleton* skeleton() const { return skeletonInstance.get(); }
  SkeletonAnimationState* state() const { return animationState.get(); }
  // The child object of a slot; null for an unknown slot.
  GameObject* SlotObject(const std::string& slot) const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void BuildSlots();

  std::unique_ptr<Skeleton> skeletonInstance;
  std::unique_ptr<SkeletonAnimationState> animationState;
  std::vector<GameObject*> slotObjects;
  bool onCanvas = false;
};
