#include "maps/objects/Revive.h"

#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

// Taken when the race starts: the importer places the object after creating it.
void Revive::Start() {
  id = static_cast<int>(transform()->GetPosition().x);
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
}
