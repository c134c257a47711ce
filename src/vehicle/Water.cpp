/*
 * Fits the colliders of a water area to its drawn picture, once, by a routine that Start launches
 * and that waits before it measures.
 */
#include "vehicle/Water.h"

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

void Water::Start() { StartRoutine(FitLater()); }

Routine Water::FitLater() {
  co_await WaitForSeconds(FIT_DELAY);
  FitColliders();
}

// Works out the size in world metres, then divides by each box's own scale: a picture drawn 10 x 3
// m becomes 10 x 2.6 m, and a box scaled by 2 is set to 5 x 1.3.
void Water::FitColliders() {
  if (spriteRenderer == nullptr) return;
  const Vector3 pictureScale = spriteRenderer->gameObject()->transform().GetLossyScale();
  const Vector2 drawn = spriteRenderer->DrawSizeMetres();
  const Vector2 world{drawn.x * pictureScale.x, drawn.y * pictureScale.y - SURFACE_DROP};
  for (BoxCollider2D* box : {triggerCollider, collisionCollider}) {
    if (box == nullptr) continue;
    const Vector3 scale = box->gameObject()->transform().GetLossyScale();
    // A box flattened to zero scale has no size that would fit, and the division below would fail.
    if (scale.x == 0.0f || scale.y == 0.0f) continue;
    box->SetSize({world.x / scale.x, world.y / scale.y});
  }
}
