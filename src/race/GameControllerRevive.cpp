// The revive: the checkpoint's snapshot of the car, and putting it back there.
#include "race/GameController.h"

#include <vector>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "maps/MapLoader.h"
#include "maps/MapPath.h"
#include "online/PlayingDataManager.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/AdsManager.h"
#include "vehicle/Car.h"

void GameController::CarInRevive(int id) {
  if (id == reviveId) return;
  reviveAble = true;
  reviveId = id;
  reviveTimePlay = timePlay;
  if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE) recorder->SaveRevive();
  Car* car = Car::INSTANCE;
  if (!car || !car->carRigidBody) return;
  Rigidbody2D* body = car->carRigidBody;
  reviveCarPos = body->transform()->GetPosition();
  reviveCarAngle = body->transform()->GetRotation();
  const Vector2 v = body->velocity();
  reviveCarVelocity = {v.x, v.y, 0.0f};
  reviveCarAngularVelocity = body->angularVelocity();
}

bool GameController::CheckReviveAble() const {
  const GameConfig& config = *GameConfig::CONFIG;
  return config.enableRevive && reviveAble && AdsManager::CheckCanShowVideoReward() && Common::mode == GameMode::CUP &&
         Common::currentLevel >= config.levelToShowDialogRevive;
}

namespace {
// Moves the whole car (body and wheels, which are separate bodies) rigidly so that its body
// sits at pos with rotation angle.
void PlaceCar(Car* car, Vector3 pos, float angle) {
  Transform* body = car->carRigidBody->transform();
  const Vector3 from = body->GetPosition();
  const float turn = angle - body->GetRotation();
  std::vector<Rigidbody2D*> parts;
  car->gameObject()->GetComponentsInChildren(parts, true);
  for (Rigidbody2D* part : parts) {
    Transform* t = part->transform();
    const Vector3 p = t->GetPosition();
    const Vector2 offset = AppUtils::Rotate(Vector2{p.x - from.x, p.y - from.y}, turn);
    t->SetPosition({pos.x + offset.x, pos.y + offset.y, p.z});
    t->SetRotation(t->GetRotation() + turn);
  }
}

std::vector<Rigidbody2D*> CarParts(Car* car) {
  std::vector<Rigidbody2D*> parts;
  car->gameObject()->GetComponentsInChildren(parts, true);
  return parts;
}
}  // namespace

void GameController::BegineRevive() {
  if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE) recorder->BegineRevive();
  Car* car = Car::INSTANCE;
  if (car && car->carRigidBody) {
    PlaceCar(car, reviveCarPos, reviveCarAngle);
    for (Rigidbody2D* part : CarParts(car)) {
      part->SetVelocity({0, 0});
      part->SetAngularVelocity(0.0f);
    }
    car->carRigidBody->SetConstraints(RigidbodyConstraints2D::FREEZE_POSITION | RigidbodyConstraints2D::FREEZE_ROTATION);
  }
  if (Common::mode == GameMode::ADVENTURE && mapLoader) mapLoader->HandlerChangeMapPath();
}

void GameController::StartRevive() {
  if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE) recorder->StartRevive();
  Car* car = Car::INSTANCE;
  if (!car || !car->carRigidBody) return;
  PlaceCar(car, reviveCarPos, reviveCarAngle);
  car->carRigidBody->SetConstraints(RigidbodyConstraints2D::NONE);
  // The freeze is lifted now, not at the next step, so that the body takes the velocity.
  Physics2D::SyncTransforms();
  const Vector2 v{reviveCarVelocity.x, reviveCarVelocity.y};
  // The wheels roll on at the body's speed; the body also gets back its spin.
  for (Rigidbody2D* part : CarParts(car)) part->SetVelocity(v);
  car->carRigidBody->SetAngularVelocity(reviveCarAngularVelocity);
}

void GameController::ResetRevive() {
  reviveAble = false;
  reviveId = 0;
  reviveTimePlay = 0.0f;
}
