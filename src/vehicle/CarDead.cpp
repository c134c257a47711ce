/*
 * Reports a death to the current race controller when a player car's trigger meets a collider
 * tagged Land, Ice or Lava, unless the race is already in GAMEOVER.
 */
#include "vehicle/CarDead.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "core/RaceReports.h"
#include "vehicle/Car.h"

void CarDead::OnTriggerEnter2D(Collider2D* other) {
  if (car == nullptr || car->isBot || other == nullptr) return;
  const GameObject* o = other->gameObject();
  if (!o->CompareTag("Land") && !o->CompareTag("Ice") && !o->CompareTag("Lava")) return;
  RaceReports* controller = RaceReports::current;
  if (controller == nullptr || controller->RaceState() == GameState::GAMEOVER) return;
  controller->CarDead(false);
}
