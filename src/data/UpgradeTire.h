#pragma once
#include "data/UpgradeBase.h"

// Tyre curve. Friction is the friction coefficient x 100, TireAnchorY the wheel anchor offset in mm.
class UpgradeTire : public UpgradeBase {
 public:
  UpgradeTire() = default;
  // The prices sit between the two quantities, as the garage's editor laid them out.
  UpgradeTire(int friction_, int dFriction_, int64_t priceCoin_, int64_t dPriceCoin_, int tireAnchorY_,
              int dTireAnchorY_)
      : UpgradeBase(priceCoin_, dPriceCoin_),
        friction(friction_),
        dFriction(dFriction_),
        tireAnchorY(tireAnchorY_),
        dTireAnchorY(dTireAnchorY_) {}

  int friction = 0;
  int dFriction = 0;
  int tireAnchorY = 0;
  int dTireAnchorY = 0;

  int Friction() const { return friction + upgrade * dFriction; }
  int TireAnchorY() const { return tireAnchorY + upgrade * dTireAnchorY; }
  int Value(int level) const override { return friction + level * dFriction; }
  UpgradeTire Copy() const { return *this; }
};

JSON_FIELDS(UpgradeTire, friction, dFriction, tireAnchorY, dTireAnchorY, upgrade, maxUpgrade, priceCoin, dPriceCoin)
