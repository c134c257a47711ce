/*
 * Turns a car's configuration and chosen upgrade levels into driving and physics settings. The
 * four upgrade records are made first, each at its level, and their figures are then scaled and
 * applied. Bodies, joints and colliders are changed directly, while motor power, top speed, tilt
 * forces and tank size go into the target's own fields. A disabled loader or a missing
 * configuration returns before anything is written.
 */
#include "vehicle/CarUpgradeLoader.h"

#include <algorithm>
#include <string>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "modes/LevelAdventureData.h"
#include "platform/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "vehicle/ViewDebug.h"

namespace {

// Works on a copy, so choosing a level leaves the curve held in the configuration unchanged.
template <class Part>
Part AtLevel(const Part& curve, int level) {
  Part record = curve.Copy();
  record.upgrade = level;
  return record;
}

void SetFriction(const CarUpgradeTarget::Wheel& wheel, float friction) {
  if (wheel.initFriction) {
    wheel.initFriction(friction);
  } else if (wheel.collider != nullptr) {
    if (wheel.collider->sharedMaterial()) {
      wheel.collider->sharedMaterial()->SetFriction(friction);
    } else {
      wheel.collider->SetSharedMaterial(PhysicsMaterial2D::Create(friction));
    }
  }
}

}  // namespace

void CarUpgradeLoader::Load(CarUpgradeTarget& car) const {
  if (!enable) return;
  const GameConfig& gameConfig = *GameConfig::CONFIG;
  const CarConfig* config = gameConfig.GetCarConfig(car.carId);
  if (config == nullptr) config = gameConfig.GetCarConfig(0);
  if (config == nullptr) {
    AppUtils::LogError("CarUpgradeLoader: no configuration for car " + std::to_string(car.carId) +
                       " nor car 0; the car keeps its template's values");
    return;
  }
  const ItemCarData fresh(car.carId);
  const ItemCarData* owned = GameData::DATA ? GameData::DATA->carData.GetItemCarData(car.carId) : nullptr;
  const ItemCarData& item = owned != nullptr ? *owned : fresh;
  auto level = [&](CarUpgradeType type) {
    if (Common::mode == GameMode::DAILY_CUP) return 0;
    // A saved level above the configured maximum is pulled down to it, and a negative one is
    // raised to 0.
    return std::clamp(item.GetSelectedUpgrade(type), 0, config->GetMaxUpgrade(type));
  };
  const UpgradeEngine engine = AtLevel(config->upgradeEngine, level(CarUpgradeType::ENGINE));
  const UpgradeSuspension suspension = AtLevel(config->upgradeSuspension, level(CarUpgradeType::SUSPENSION));
  const UpgradeTire tire = AtLevel(config->upgradeTire, level(CarUpgradeType::TIRE));
  const UpgradeFuel fuel = AtLevel(config->upgradeFuel, level(CarUpgradeType::FUEL));

  car.rotateForceUp = config->rotateForceUp;
  car.rotateForceDown = config->rotateForceDown;
  if (car.body != nullptr) {
    car.body->SetMass(config->bodyMass);
    car.body->SetGravityScale(config->bodyGravity);
  }
  const CarUpgradeTarget::Wheel* backWheel = nullptr;
  for (const auto& wheel : car.wheels) {
    if (wheel.isBackTire) backWheel = &wheel;  // the last flagged one, as the car picks it
    if (wheel.body == nullptr) continue;
    wheel.body->SetMass(config->tireMass);
    wheel.body->SetGravityScale(config->tireGravity);
  }

  // The same surface speed whatever the wheel size: the target turns slower on bigger wheels.
  car.motorPower = static_cast<float>(engine.MotoPower());
  // Surface speed is turn rate times radius, and 0.3 is the radius at which the engine's figure
  // applies unchanged. With MotoPower 1400 and radius 0.42 the target is 1400 * 0.3 / 0.42 = 1000,
  // and 1000 * 0.42 equals 1400 * 0.3. The radius test also rules out dividing by zero.
  if (backWheel != nullptr && backWheel->collider != nullptr && backWheel->collider->radius() > 0.0f) {
    car.motorPower = static_cast<float>(engine.MotoPower()) * 0.3f / backWheel->collider->radius();
  }
  car.maxSpeed = static_cast<float>(engine.MaxSpeed()) / 10.0f;
  if (Constant::USE_USER_TEST) car.maxSpeed -= 1.5f;

  std::vector<WheelJoint2D*> joints;
  if (car.body != nullptr) joints = car.body->gameObject()->GetComponents<WheelJoint2D>();
  if (!joints.empty()) {
    // The first joint's spring is the base for all, so its settings other than damping and
    // frequency reach the other joints too.
    JointSuspension2D spring = joints.front()->suspension();
    spring.dampingRatio = static_cast<float>(suspension.Damping()) / 1000.0f;
    spring.frequency = static_cast<float>(suspension.Frequency()) / 10.0f;
    for (WheelJoint2D* joint : joints) joint->SetSuspension(spring);
  }
  if (car.body != nullptr && car.centerOfMass != nullptr) {
    // The marker is read but not moved, so loading again does not add the upgrade's offset twice.
    const Vector3 marker = car.centerOfMass->localPosition;
    car.body->SetCenterOfMass({marker.x, marker.y + static_cast<float>(suspension.CenterOfMassY()) / 100.0f});
  }

  const int selectedMap = LevelAdventureData::DATA ? LevelAdventureData::DATA->selectedLevel : -1;
  // A friction figure of 120 gives 1.2, or 2.2 on a favourite map; without adventure data the map
  // is looked up as -1.
  const float friction =
      static_cast<float>(tire.Friction()) / 100.0f + (config->IsFavoriteMap(selectedMap) ? 1.0f : 0.0f);
  for (const auto& wheel : car.wheels) SetFriction(wheel, friction);
  if (car.body != nullptr) {
    const float bodyY = car.body->gameObject()->transform().GetPosition().y;
    for (WheelJoint2D* joint : joints) {
      Rigidbody2D* wheel = joint->connectedBody();
      if (wheel == nullptr) continue;
      const float wheelY = wheel->gameObject()->transform().GetPosition().y;
      // The anchor keeps its x and takes the wheel's height relative to the body plus the tyre's
      // offset: a wheel 0.5 below with TireAnchorY 100 gives 0.1 - 0.5 = -0.4. Both heights are
      // world positions, which match the body's own frame while it stands level.
      joint->SetAnchor({joint->anchor().x, static_cast<float>(tire.TireAnchorY()) / 1000.0f + (wheelY - bodyY)});
    }
  }

  car.maxFuel = static_cast<float>(fuel.MaxFuel());
  ViewDebug::ApplyIfEnabled(car);
}
