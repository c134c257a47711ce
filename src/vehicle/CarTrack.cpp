/*
 * Lays one sprite between the car's two tyres and picks its picture from the back tyre's rotation
 * relative to this object. Awake creates the child and reads size and sortingOrder just once, so
 * they must be set before it runs.
 */
#include "vehicle/CarTrack.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "vehicle/Car.h"
#include "vehicle/Tire.h"

void CarTrack::Awake() {
  GameObject* tread = GameObject::Create("Track", gameObject());
  tread->layer = gameObject()->layer;
  spriteRenderer = tread->AddComponent<SpriteRenderer>();
  spriteRenderer->drawSize = size;
  spriteRenderer->sortingOrder = sortingOrder;
  if (!frames.empty()) spriteRenderer->sprite = frames.front();
  LateUpdate();
}

void CarTrack::LateUpdate() {
  if (car == nullptr || car->backTire == nullptr || car->frontTire == nullptr || spriteRenderer == nullptr) return;
  const Vector3 back = car->backTire->gameObject()->transform().GetPosition();
  const Vector3 front = car->frontTire->gameObject()->transform().GetPosition();
  Transform& tread = spriteRenderer->gameObject()->transform();
  tread.SetPosition((back + front) * 0.5f);
  tread.SetRotation(std::atan2(front.y - back.y, front.x - back.x) * Mathf::RAD2DEG);
  if (frames.empty()) return;
  // Forward turns the wheel clockwise against the body.
  const float turned = gameObject()->transform().GetRotation() - car->backTire->gameObject()->transform().GetRotation();
  const int count = static_cast<int>(frames.size());
  // The second modulo keeps the index in range when the wheel turns the other way: with 4 frames,
  // -30 degrees gives floor(-1.5) = -2, then -2 + 4 = 2.
  const int frame = ((static_cast<int>(std::floor(turned / DEGREES_PER_FRAME)) % count) + count) % count;
  spriteRenderer->sprite = frames[static_cast<size_t>(frame)];
}
