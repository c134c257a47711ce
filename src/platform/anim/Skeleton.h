#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Transform.h"
#include "platform/anim/SkeletonData.h"

// One posed instance of a SkeletonData: every bone's local values and its transform in the
// skeleton's space, every slot's attachment and colour, and the skin it wears.
class Skeleton {
 public:
  struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local, in the parent bone's space
    Affine2D world;  // to the skeleton's space (after UpdateWorldTransform)
  };
  struct Slot {
    std::string attachment;  // empty: nothing shown
    Color color;
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data; }
  std::vector<Bone> bones;
  std::vector<Slot> slots;

  void SetToSetupPose();
  // Recomputes every bone's world transform from the local values (parents come first).
  void UpdateWorldTransform();

  // Wears a skin by name; an unknown name keeps the current skin and returns false.
  bool SetSkin(const std::string& skin);
  const std::string& SkinName() const;
  // The attachment a slot shows: from the skin, else from "default"; null when none.
  const SkeletonAttachment* Attachment(int slot) const;

  // World rotation of a bone in the skeleton's space, degrees; 0 for an unknown bone.
  float BoneWorldRotation(const std::string& bone) const;

 private:
  std::shared_ptr<const SkeletonData> data;
  const SkeletonSkin* skin = nullptr;
  const SkeletonSkin* defaultSkin = nullptr;
};
