#pragma once
#include "data/UpgradeBase.h"

// Fuel-tank curve. MaxFuel is the tank size (the car burns 0.1 per physics step of 0.02 s).
class UpgradeFuel : public UpgradeBase {
 public:
  UpgradeFuel() = default;
  UpgradeFuel(int maxFuel, int dMaxFuel, int64_t priceCoin, int64_t dPriceCoin)
      : UpgradeBase(priceCoin, dPriceCoin), maxFuel(maxFuel), dMaxFuel(dMaxFuel) {}

  int maxFuel = 0;
  int dMaxFuel = 0;

  int MaxFuel() const { return maxFuel + upgrade * dMaxFuel; }
  int Value(int level) const override { return maxFuel + level * dMaxFuel; }
  UpgradeFuel Copy() const { return *this; }
};

JSON_FIELDS(UpgradeFuel, maxFuel, dMaxFuel, upgrade, maxUpgrade, priceCoin, dPriceCoin)
