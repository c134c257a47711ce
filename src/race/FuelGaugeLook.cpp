/*
 * Picks the fill's sprite by its amount, skipping empty names and needless writes.
 */
#include "race/FuelGaugeLook.h"

#include "platform/ui/Image.h"

void FuelGaugeLook::LateUpdate() {
  if (!fill) return;
  const std::string& wanted = fill->fillAmount < lowBelow ? spriteLow : spriteNormal;
  if (!wanted.empty() && fill->sprite != wanted) fill->sprite = wanted;
}
