#pragma once
#include "platform/Behaviour.h"

class Car;

// The car body's sensor: ground contact of the body (for air time and the crash sound), lava
// and water. Sits on the body object, which also hears the reports of the sensors parented to
// it, so it only takes what the body's own collider (Car::carCollider) touches. Bots ignore it.
class CarBodyCollider : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "CarBodyCollider";

  Car* car = nullptr;

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

 private:
  bool OwnContact(const Collision2D& collision) const;
  int numGroundCollision = 0;  // ground pieces the body touches now (a join touches two)
};
