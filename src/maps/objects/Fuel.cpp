/*
 * Reports the can's x offset from the car under the id taken in Awake, and removes that entry in
 * the callback given to PickupCollect.
 */
#include "maps/objects/Fuel.h"

#include "core/GenId.h"
#include "maps/objects/CarPosition.h"
#include "maps/objects/PickupCollect.h"
#include "platform/physics/Collider2D.h"
#include "core/RaceReports.h"

void Fuel::Awake() { fuelId = GenId::Get(); }

void Fuel::Update() {
  std::optional<float> carX = CarPosition::PlayerCarX();
  if (!carX) return;
  RaceReports::current->CarNearByFuel(fuelId, transform()->GetPosition().x - *carX);
}

void Fuel::Collect() {
  if (collected) return;
  collected = true;
  if (collider) collider->SetEnabled(false);
  // Copied by value, so the callback does not depend on this component.
  const int id = fuelId;
  PickupCollect::Play(gameObject(), icon, audioCollect, [id] {
    if (RaceReports::current) RaceReports::current->RemoveCarNearByFuel(id);
  });
}
