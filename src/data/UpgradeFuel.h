#pragma once
#include "data/UpgradeBase.h"

// Fuel-tank curve. MaxFuel is the tank size (the car burns 0.1 per physics step of 0.02 s).
class UpgradeFuel : public UpgradeBase {
 public:
  UpgradeFuel() = default;
  UpgradeFuel(int maxFuel_, int dMaxFuel_, int64_t priceCoin_, int64_t dPriceCoin_)
      : UpgradeBase(priceCoin_, dPriceCoin_), maxFuel(maxFuel_), dMaxFuel(dMaxFuel_) {}

  int maxFuel = 0;
  int dMaxFuel = 0;

  int MaxFuel() const { return maxFuel + upgrade * dMaxFuel; }
  int Value(int level) const override { return maxFuel + level * dMaxFuel; }
  UpgradeFuel Copy() const { return *this; }
};

JSON_FIELDS(UpgradeFuel, maxFuel, dMaxFuel, upgrade, maxUpgrade, priceCoin, dPriceCoin)
