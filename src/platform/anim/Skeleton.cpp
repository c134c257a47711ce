/*
 * Holds a pose as local bone values and turns it into transforms in the skeleton's space. The
 * constructor sizes bones and slots to the data, so an index means the same bone or slot in both.
 * After local values change, UpdateWorldTransform must run before a bone's world is read.
 */
#include "platform/anim/Skeleton.h"

#include <cmath>
#include <utility>

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> skeletonData) : data(std::move(skeletonData)) {
  bones.resize(data->bones.size());
  slots.resize(data->slots.size());
  defaultSkin = data->FindSkin("default");
  SetToSetupPose();
  UpdateWorldTransform();
}

// Resets local values, attachments and colours only: the worn skin stays, and world transforms are
// stale until the next UpdateWorldTransform.
void Skeleton::SetToSetupPose() {
  for (size_t i = 0; i < bones.size(); ++i) {
    const SkeletonBoneData& b = data->bones[i];
    Bone& bone = bones[i];
    bone.x = b.x;
    bone.y = b.y;
    bone.rotation = b.rotation;
    bone.scaleX = b.scaleX;
    bone.scaleY = b.scaleY;
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    slots[i].attachment = data->slots[i].attachment;
    slots[i].color = data->slots[i].color;
  }
}

void Skeleton::UpdateWorldTransform() {
  for (size_t i = 0; i < bones.size(); ++i) {
    Bone& bone = bones[i];
    const Affine2D local = Affine2D::Trs({bone.x, bone.y}, bone.rotation, {bone.scaleX, bone.scaleY});
    const int parent = data->bones[i].parent;
    // A negative parent marks a root, whose local transform is already in the skeleton's space.
    bone.world = parent < 0 ? local : bones[static_cast<size_t>(parent)].world * local;
  }
}

bool Skeleton::SetSkin(const std::string& name) {
  const SkeletonSkin* found = data->FindSkin(name);
  if (found == nullptr) return false;
  skin = found;
  return true;
}

const std::string& Skeleton::SkinName() const {
  static const std::string none;
  return skin ? skin->name : none;
}

const SkeletonAttachment* Skeleton::Attachment(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
  const std::string& name = slots[static_cast<size_t>(slot)].attachment;
  if (name.empty()) return nullptr;
  if (skin != nullptr)
    if (const SkeletonAttachment* a = skin->Find(slot, name)) return a;
  return defaultSkin ? defaultSkin->Find(slot, name) : nullptr;
}

float Skeleton::BoneWorldRotation(const std::string& bone) const {
  const int i = data->FindBone(bone);
  if (i < 0) return 0.0f;
  const Affine2D& w = bones[static_cast<size_t>(i)].world;
  // The bone's x axis points along (a, b), so that direction's angle is the rotation: a = 0, b = 1
  // gives 90 degrees.
  return std::atan2(w.b, w.a) * Mathf::RAD2DEG;
}
