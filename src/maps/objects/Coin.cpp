/*
 * Gives a coin its look and its single collection. The map-text bindings and Awake both go through
 * SetValue, which matches the face value to a picture, and Collect hands the icon and sound to
 * PickupCollect.
 */
#include "maps/objects/Coin.h"

#include <optional>

#include "maps/MapObjectBindings.h"
#include "maps/objects/PickupCollect.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "core/RaceReports.h"

namespace {

// The map text reads and writes coin values through these.
const bool BOUND = [] {
  MapObjectBindings& b = MapObjectBindings::Get();
  b.coinValue = [](const GameObject* o) -> std::optional<int> {
    const Coin* coin = o->GetComponent<Coin>();
    return coin ? std::optional<int>(coin->value) : std::nullopt;
  };
  b.setCoinValue = [](GameObject* o, int v) {
    if (Coin* coin = o->GetComponent<Coin>()) coin->SetValue(v);
  };
  return true;
}();

}  // namespace

void Coin::Awake() {
  SetValue(value);  // a template coin shows the look of the race's coin flag too
}

void Coin::SetValue(int newValue) {
  value = newValue;
  if (icon == nullptr) return;
  for (size_t i = 0; i < VALUES.size(); ++i) {
    if (VALUES[i] != newValue) continue;
    const std::string& picture = RaceReports::x2Coin ? spriteX2s[i] : sprites[i];
    if (!picture.empty()) icon->sprite = picture;
    if (sizes[i] > 0.0f) icon->drawSize = {sizes[i], sizes[i]};
    return;
  }
}

// The field keeps the face value, so a 25 coin pays 50 under the flag while the map text still
// reads back 25.
int Coin::Value() const { return RaceReports::x2Coin ? value * 2 : value; }

void Coin::Collect() {
  if (collected) return;
  // Set first, so a second contact returns before the effect could start again.
  collected = true;
  if (collider) collider->SetEnabled(false);
  PickupCollect::Play(gameObject(), icon, audioCollect);
}
