#pragma once
#include "data/UpgradeBase.h"

// Engine curve. MotoPower is the wheel-motor target (degrees per second of a 0.3 m wheel; the
// loader scales it by 0.3 / back-wheel radius), MaxSpeed the speed cap in m/s x 10.
class UpgradeEngine : public UpgradeBase {
 public:
  UpgradeEngine() = default;
  UpgradeEngine(int motoPower_, int dMotoPower_, int maxSpeed_, int dMaxSpeed_, int64_t priceCoin_, int64_t dPriceCoin_)
      : UpgradeBase(priceCoin_, dPriceCoin_),
        motoPower(motoPower_),
        dMotoPower(dMotoPower_),
        maxSpeed(maxSpeed_),
        dMaxSpeed(dMaxSpeed_) {}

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
