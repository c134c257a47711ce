/*
 * Shows a posed skeleton through one child object per slot. SetSkeleton makes the skeleton, its
 * animation state and the slot objects together; each frame Step advances the state, lets it pose
 * the skeleton and has Refresh copy the pose into the children. The slot objects, the skeleton's
 * slots and the data's slots share one index. Code that changes the pose or colour directly has to
 * call Refresh for it to show before the next animated step.
 */
#include "platform/anim/SkeletonAnimation.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void SkeletonAnimation::Awake() {
  // A skeleton already set from code is kept, together with the animation it is playing.
  if (skeletonPath.empty() || skeletonInstance) return;
  if (!SetSkeleton(skeletonPath)) return;
  if (!skin.empty()) SetSkin(skin);
  if (!animation.empty()) SetAnimation(0, animation, loop);
  Refresh();
}

bool SkeletonAnimation::SetSkeleton(const std::string& path) {
  skeletonPath = path;
  // The raw pointers are dropped right after their objects are destroyed, so a failed load leaves
  // an empty list for Refresh to walk.
  for (GameObject* o : slotObjects) GameObject::DestroyImmediate(o);
  slotObjects.clear();
  skeletonInstance.reset();
  std::shared_ptr<const SkeletonData> data = SkeletonData::Load(path);
  if (!data) {
    animationState.reset();
    return false;
  }
  // The state object is replaced, so a speed set earlier is carried over. After a failed load
  // there is no state left, and the speed starts at 1 again.
  const float scale = animationState ? animationState->timeScale : 1.0f;
  skeletonInstance = std::make_unique<Skeleton>(data);
  animationState = std::make_unique<SkeletonAnimationState>(data);
  animationState->timeScale = scale;
  BuildSlots();
  Refresh();
  return true;
}

// The layer and sorting fields are copied here and not in Refresh, so a later change to them
// reaches the slots only through another SetSkeleton.
void SkeletonAnimation::BuildSlots() {
  onCanvas = gameObject()->GetComponent<RectTransform>() != nullptr;
  const SkeletonData& data = skeletonInstance->Data();
  for (size_t i = 0; i < data.slots.size(); ++i) {
    GameObject* o = GameObject::Create(data.slots[i].name, gameObject());
    o->layer = gameObject()->layer;
    if (onCanvas) {
      auto* image = o->AddComponent<Image>();
      image->raycastTarget = false;
    } else {
      auto* sprite = o->AddComponent<SpriteRenderer>();
      sprite->sortingLayer = sortingLayer;
      // With sortingOrder 10 and slotOrderStep 2, slot 3 draws at 16.
      sprite->sortingOrder = sortingOrder + slotOrderStep * static_cast<int>(i);
    }
    slotObjects.push_back(o);
  }
}

bool SkeletonAnimation::SetSkin(const std::string& skinName) {
  if (!skeletonInstance || !skeletonInstance->SetSkin(skinName)) return false;
  skin = skinName;
  Refresh();
  return true;
}

SkeletonAnimationState::Entry SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loopIt) {
  return animationState ? animationState->SetAnimation(track, name, loopIt) : nullptr;
}

SkeletonAnimationState::Entry SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
  return animationState ? animationState->AddAnimation(track, name, loopIt, delay) : nullptr;
}

void SkeletonAnimation::ClearTracks() {
  if (animationState) animationState->ClearTracks();
}

void SkeletonAnimation::SetTimeScale(float scale) {
  if (animationState) animationState->timeScale = scale;
}

float SkeletonAnimation::TimeScale() const { return animationState ? animationState->timeScale : 0.0f; }

const std::string& SkeletonAnimation::CurrentAnimation(int track) const {
  // The result is a reference, so the empty name must outlive the call.
  static const std::string none;
  const SkeletonTrackEntry* entry = animationState ? animationState->GetCurrent(track) : nullptr;
  return entry ? entry->Name() : none;
}

GameObject* SkeletonAnimation::SlotObject(const std::string& slot) const {
  if (!skeletonInstance) return nullptr;
  const int i = skeletonInstance->Data().FindSlot(slot);
  return i < 0 ? nullptr : slotObjects[static_cast<size_t>(i)];
}

void SkeletonAnimation::LateUpdate() { Step(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void SkeletonAnimation::Step(float dt) {
  // SetSkeleton makes and drops the state and the skeleton as a pair, so this check covers the
  // dereference of skeletonInstance too.
  if (!animationState) return;
  animationState->Update(dt);
  // Apply returns false when no track has a current entry; the slots then keep what was last
  // written.
  if (animationState->Apply(*skeletonInstance)) Refresh();
}

void SkeletonAnimation::Refresh() {
  if (!skeletonInstance) return;
  const Skeleton& sk = *skeletonInstance;
  for (size_t i = 0; i < slotObjects.size(); ++i) {
    GameObject* o = slotObjects[i];
    const SkeletonAttachment* a = sk.Attachment(static_cast<int>(i));
    const Skeleton::Slot& slot = sk.slots[i];
    const Color tint = Multiply(color, slot.color);
    if (onCanvas) {
      auto* image = o->GetComponent<Image>();
      image->sprite = a ? a->sprite : std::string();
      image->color = tint;
      image->SetEnabled(a != nullptr);
    } else {
      auto* sprite = o->GetComponent<SpriteRenderer>();
      sprite->sprite = a ? a->sprite : std::string();
      sprite->color = tint;
    }
    // A slot without an attachment has had its picture cleared above; its old transform and size
    // can stay, as nothing is drawn with them.
    if (a == nullptr) continue;
    // The bone's transform times the attachment's, decomposed back into position, rotation
    // and scale for the slot object (a skew from non-uniform scale is dropped, as drawing does).
    const Affine2D m = sk.bones[static_cast<size_t>(sk.Data().slots[i].bone)].world *
                       Affine2D::Trs({a->x, a->y}, a->rotation, {a->scaleX, a->scaleY});
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    // The determinant keeps the sign that a length loses, so mirroring survives. With a = 2, d =
    // -3 and b = c = 0, sx is 2, det is -6 and the y scale -3. A mirrored x comes out as a half
    // turn plus a negative y scale, which is the same picture.
    const float det = m.a * m.d - m.b * m.c;
    Transform& t = o->transform();
    t.localPosition = {m.tx * unitScale, m.ty * unitScale, 0.0f};
    t.localRotation = std::atan2(m.b, m.a) * Mathf::RAD2DEG;
    // A collapsed x axis would mean dividing by zero, so the y scale becomes 0 as well.
    t.localScale = {sx, sx > 1e-6f ? det / sx : 0.0f, 1.0f};
    // Positions and sizes take unitScale but localScale does not, or the size would be scaled
    // twice: at 0.01 a picture 150 units wide is 1.5 wide.
    const Vector2 size{a->width * unitScale, a->height * unitScale};
    if (onCanvas)
      RectTransform::Of(o)->sizeDelta = size;
    else
      o->GetComponent<SpriteRenderer>()->drawSize = size;
  }
}
