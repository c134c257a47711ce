#pragma once
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include "platform/Math.h"

class Collider2D;

// Conversions at the edge of Box2D. Internal to the physics layer.
inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Joint user data: a Joint2D component, or a Rigidbody2D's own freeze joint tagged in bit 0.
inline constexpr uintptr_t CONSTRAINT_JOINT_TAG = 1;
