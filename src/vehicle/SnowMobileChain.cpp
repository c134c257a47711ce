/*
 * Lays the track between two wheels and runs its belt from the first wheel's spin; a second small
 * behaviour holds a part at a fixed world offset from its target.
 */
#include "vehicle/SnowMobileChain.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/physics/Rigidbody2D.h"

void SnowMobileChain::Start() {
  if (tire1 != nullptr) tireBody = tire1->GetComponent<Rigidbody2D>();
}

void SnowMobileChain::Update() {
  if (tire1 == nullptr || tire2 == nullptr) return;
  const Vector3 a = tire1->transform().GetPosition();
  const Vector3 b = tire2->transform().GetPosition();
  Transform* t = transform();
  t->SetPosition((a + b) * 0.5f);
  // Wheels at the same point give no direction, so the last rotation stays.
  if (a.x != b.x || a.y != b.y) t->SetRotation(std::atan2(a.y - b.y, a.x - b.x) * Mathf::RAD2DEG);
  if (tireBody != nullptr) Follow(tireBody->angularVelocity());
}

void SnowMobileChain::Follow(float tireAngularVelocity) {
  float u = tireAngularVelocity / TURN_SCALE;
  // 50 degrees per second gives 0.05 and counts as still; 2500 gives 2.5 and plays at that rate.
  if (std::fabs(u) < DEAD_ZONE) u = 0.0f;
  if (animation != nullptr) {
    animation->SetTimeScale(std::fabs(u));
    // The animation is set only when the direction changes; setting it every frame would keep
    // restarting the loop.
    if (u > 0 && lastTireAngularVelocity <= 0)
      animation->SetAnimation(0, FORWARD, true);
    else if (u < 0 && lastTireAngularVelocity >= 0)
      animation->SetAnimation(0, BACKWARD, true);
    else if (u == 0 && lastTireAngularVelocity != 0)
      animation->ClearTracks();
  }
  lastTireAngularVelocity = u;
}

void SnowMobileCangXe::Awake() {
  if (target != nullptr) offset = target->transform().GetPosition() - transform()->GetPosition();
}

void SnowMobileCangXe::Update() {
  if (target != nullptr) transform()->SetPosition(target->transform().GetPosition() - offset);
}
