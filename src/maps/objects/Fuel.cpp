#include "maps/objects/Fuel.h"

#include "core/GenId.h"
#include "maps/objects/CarPosition.h"
#include "maps/objects/PickupCollect.h"
#include "platform/physics/Collider2D.h"
#include "race/GameController.h"

void Fuel::Awake() { fuelId = GenId::Get(); }

void Fuel::Update() {
  std::optional<float> carX = CarPosition::PlayerCarX();
  if (!carX) return;
  GameController::INSTANCE->CarNearByFuel(fuelId, transform()->GetPosition().x - *carX);
}

void Fuel::Collect() {
  if (collected) return;
  collected = true;
  if (collider) collider->SetEnabled(false);
  const int id = fuelId;
  PickupCollect::Play(gameObject(), icon, audioCollect, [id] {
    if (GameController::INSTANCE) GameController::INSTANCE->RemoveCarNearByFuel(id);
  });
}
