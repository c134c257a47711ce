/*
 * Turns the physics reports of the body object into car state. Ground contacts are counted, so the
 * body stays grounded from the first piece touched until the last one is left. Triggers are told
 * apart by tag: lava goes to the car first and then to the running race, while water switches the
 * water state on and off.
 */
#include "vehicle/CarBodyCollider.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "core/RaceReports.h"
#include "vehicle/Car.h"

namespace {

bool IsGround(const GameObject* o) { return o != nullptr && (o->CompareTag("Land") || o->CompareTag("Ice")); }

}  // namespace

bool CarBodyCollider::OwnContact(const Collision2D& collision) const {
  return car != nullptr && !car->isBot && (car->carCollider == nullptr || collision.ownCollider == car->carCollider);
}

void CarBodyCollider::OnCollisionEnter2D(const Collision2D& collision) {
  if (!OwnContact(collision) || !IsGround(collision.gameObject())) return;
  ++numGroundCollision;
  car->BodyInGround(true);
}

void CarBodyCollider::OnCollisionExit2D(const Collision2D& collision) {
  if (!OwnContact(collision) || !IsGround(collision.gameObject())) return;
  // Moving from one ground piece to the next, the count goes 1, 2, 1, so the body stays grounded.
  // The reset below keeps an uncounted exit from leaving it negative.
  if (--numGroundCollision > 0) return;
  numGroundCollision = 0;
  car->bodyInGround = false;
}

void CarBodyCollider::OnTriggerEnter2D(Collider2D* other) {
  if (car == nullptr || car->isBot || other == nullptr) return;
  // Reports of the collector and head triggers parented to the body arrive here too.
  if (car->carCollider != nullptr && !car->carCollider->IsTouching(other)) return;
  GameObject* o = other->gameObject();
  if (o->CompareTag("Lava")) {
    car->CarInLava();
    if (RaceReports::current != nullptr) RaceReports::current->CarDead(false);
  } else if (o->CompareTag("Water")) {
    if (Car::INSTANCE != nullptr) Car::INSTANCE->CarInWater(true);
  }
}

void CarBodyCollider::OnTriggerExit2D(Collider2D* other) {
  if (car == nullptr || car->isBot || other == nullptr) return;
  // A sensor parented to the body may leave the water first; the car is out only once its own
  // collider is.
  if (car->carCollider != nullptr && car->carCollider->IsTouching(other)) return;
  if (other->gameObject()->CompareTag("Water") && Car::INSTANCE != nullptr) Car::INSTANCE->CarInWater(false);
}
