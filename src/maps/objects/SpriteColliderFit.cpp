#include "maps/objects/SpriteColliderFit.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

void SpriteColliderFit::Fit() {
  auto* sprite = GetComponent<SpriteRenderer>();
  auto* box = GetComponent<BoxCollider2D>();
  if (sprite == nullptr || box == nullptr) return;
  const Vector2 size = sprite->DrawSizeMetres();
  const float height = std::max(0.05f, size.y - shrinkHeight);
  // The sprite is centred on the object (pivot 0.5, 0.5): keep the box's bottom on the picture's.
  box->SetSize({size.x, height});
  box->SetOffset({0.0f, (height - size.y) * 0.5f});
}
