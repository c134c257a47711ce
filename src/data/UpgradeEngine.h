#pragma once
#include "data/UpgradeBase.h"

// Engine curve. MotoPower is the wheel-motor target (degrees per second of a 0.3 m wheel; the
// loader scales it by 0.3 / back-wheel radius), MaxSpeed the speed cap in m/s x 10.
class UpgradeEngine : public UpgradeBase {
 public:
  UpgradeEngine() = default;
  UpgradeEngine(int motoPower, int dMotoPower, int maxSpeed, int dMaxSpeed, int64_t priceCoin, int64_t dPriceCoin)
      : UpgradeBase(priceCoin, dPriceCoin),
        motoPower(motoPower),
        dMotoPower(dMotoPower),
        maxSpeed(maxSpeed),
        dMaxSpeed(dMaxSpeed) {}

  int motoPower = 0;
  int dMotoPower = 0;
  int maxSpeed = 0;
  int dMaxSpeed = 0;

  int MotoPower() const { return motoPower + upgrade * dMotoPower; }
  int MaxSpeed() const { return maxSpeed + upgrade * dMaxSpeed; }
  int Value(int level) const override { return motoPower + level * dMotoPower; }
  UpgradeEngine Copy() const { return *this; }
};

JSON_FIELDS(UpgradeEngine, motoPower, dMotoPower, maxSpeed, dMaxSpeed, upgrade, maxUpgrade, priceCoin, dPriceCoin)
