/*
 * Sorts what the player's car runs into by tag and passes it to the running race. The component is
 * looked up through the parents, so the touched collider may sit on a child of the item. For
 * pickups and gates the race is told first and the item reacts afterwards, so the race sees it as
 * it was before being collected.
 */
#include "vehicle/CarCollector.h"

#include "maps/objects/Chest.h"
#include "maps/objects/Coin.h"
#include "maps/objects/Fuel.h"
#include "maps/objects/Gate.h"
#include "maps/objects/Revive.h"
#include "maps/objects/Star.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "core/RaceReports.h"
#include "vehicle/Car.h"

void CarCollector::OnTriggerEnter2D(Collider2D* other) {
  RaceReports* controller = RaceReports::current;
  // Bots collect nothing, and neither does a car that has finished or one outside a race.
  if (car == nullptr || car->isBot || car->isFinish || controller == nullptr || other == nullptr) return;
  GameObject* o = other->gameObject();
  if (o->CompareTag(Coin::TAG)) {
    if (auto* coin = o->GetComponentInParent<Coin>()) {
      controller->CoinPicked(car, coin->Value(), o->transform().GetPosition());
      coin->Collect();
    }
  } else if (o->CompareTag(Fuel::TAG)) {
    if (auto* fuel = o->GetComponentInParent<Fuel>()) {
      controller->CollectFuel(car, fuel);
      fuel->Collect();
    }
  } else if (o->CompareTag(Chest::TAG)) {
    if (auto* chest = o->GetComponentInParent<Chest>()) {
      controller->CollectChest(chest->rewardConfig.id);
      chest->Collect();
    }
  } else if (o->CompareTag(Star::TAG)) {
    if (auto* star = o->GetComponentInParent<Star>()) {
      controller->CollectStar(car, star);
      star->Collect();
    }
  } else if (o->CompareTag(Gate::TAG)) {
    if (auto* gate = o->GetComponentInParent<Gate>()) {
      controller->CarInGate(car);
      gate->InGate();
    }
  } else if (o->CompareTag(Revive::TAG)) {
    auto* revive = o->GetComponentInParent<Revive>();
    // A revive point already passed is ignored, so driving back over it does not report it again.
    if (revive != nullptr && !revive->pass) {
      revive->CarPass();
      controller->CarInRevive(revive->id);
    }
  }
}
