/*
 * Counts the ground colliders a wheel's trigger overlaps and passes the ground and ice state on to
 * its Tire. Colliders with other tags are ignored.
 */
#include "vehicle/TireCollider.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "vehicle/Tire.h"

void TireCollider::OnTriggerEnter2D(Collider2D* other) {
  if (tire == nullptr || other == nullptr) return;
  const GameObject* o = other->gameObject();
  if (o->CompareTag("Land") || o->CompareTag("Water")) {
    ++numLandCollision;
  } else if (o->CompareTag("Ice")) {
    ++numLandCollision;
    tire->TireInIce(true);
  } else {
    return;
  }
  if (numLandCollision > 0) tire->TireInGround(true);
}

void TireCollider::OnTriggerExit2D(Collider2D* other) {
  if (tire == nullptr || other == nullptr) return;
  const GameObject* o = other->gameObject();
  if (o->CompareTag("Land") || o->CompareTag("Water")) {
    --numLandCollision;
  } else if (o->CompareTag("Ice")) {
    --numLandCollision;
    tire->TireInIce(false);
  } else {
    return;
  }
  // Leaving land while still on ice takes the count from 2 to 1, so the wheel stays grounded.
  if (numLandCollision > 0) return;
  // An unmatched exit must not leave -1, or the next enter would only reach 0 and miss the ground.
  numLandCollision = 0;
  tire->TireInGround(false);
}
