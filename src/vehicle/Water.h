#pragma once
#include "platform/Behaviour.h"

class BoxCollider2D;
class SpriteRenderer;

// A water area: a while after it starts, its colliders take the size of its picture, 0.4 m less
// high, so the surface the car feels sits a little below the drawn one.
class Water : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "Water";
  static constexpr float SURFACE_DROP = 0.4f;  // metres
  static constexpr float FIT_DELAY = 2.0f;     // seconds after start

  SpriteRenderer* spriteRenderer = nullptr;
  BoxCollider2D* triggerCollider = nullptr;
  BoxCollider2D* collisionCollider = nullptr;  // optional solid floor

  // Sizes the colliders now (what the delayed fit does).
  void FitColliders();

  void Start() override;

 private:
  Routine FitLater();
};
