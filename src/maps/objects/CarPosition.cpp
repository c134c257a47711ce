/*
 * Looks the car up afresh on every call and keeps no state.
 */
#include "maps/objects/CarPosition.h"

#include "platform/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "core/RaceReports.h"
#include "vehicle/Car.h"

std::optional<float> CarPosition::PlayerCarX() {
  Car* car = Car::INSTANCE;
  if (RaceReports::current == nullptr || car == nullptr || car->IsDestroyed()) return std::nullopt;
  // Without a live rigid body, x comes from the car's own object.
  if (car->carRigidBody && !car->carRigidBody->IsDestroyed())
    return car->carRigidBody->gameObject()->transform().GetPosition().x;
  return car->gameObject()->transform().GetPosition().x;
}
