#pragma once
#include "platform/Math.h"

class Collider2D;
class GameObject;
class Rigidbody2D;

// One point of a contact manifold, in world coordinates.
struct ContactPoint2D {
  Vector2 point;   // metres
  Vector2 normal;  // unit, from the other collider into ours
};

// A collision report as one side sees it. Points and normal are filled on enter (an exit has none).
struct Collision2D {
  static constexpr int MAX_POINTS = 2;

  Collider2D* collider = nullptr;        // the other object's collider
  Collider2D* ownCollider = nullptr;     // ours
  Rigidbody2D* rigidbody = nullptr;      // the other collider's body; null for static geometry
  Rigidbody2D* ownRigidbody = nullptr;   // our collider's body; null for static geometry
  int contactCount = 0;
  ContactPoint2D contacts[MAX_POINTS];
  Vector2 normal;            // unit, from the other collider into ours
  Vector2 relativeVelocity;  // m/s: the other's contact point velocity minus ours, at first touch

  GameObject* gameObject() const;  // the other collider's object
};
