#pragma once
#include "data/UpgradeBase.h"

// Suspension curve. Damping is the joint damping ratio x 1000, Frequency the spring frequency in
// Hz x 10, CenterOfMassY the centre-of-mass shift in cm.
class UpgradeSuspension : public UpgradeBase {
 public:
  UpgradeSuspension() = default;
  UpgradeSuspension(int damping, int dDamping, int frequency, int dFrequency, int centerOfMassY, int dCenterOfMassY,
                    int64_t priceCoin, int64_t dPriceCoin)
      : UpgradeBase(priceCoin, dPriceCoin),
        damping(damping),
        dDamping(dDamping),
        frequency(frequency),
        dFrequency(dFrequency),
        centerOfMassY(centerOfMassY),
        dCenterOfMassY(dCenterOfMassY) {}

  int damping = 0;
  int dDamping = 0;
  int frequency = 0;
  int dFrequency = 0;
  int centerOfMassY = 0;
  int dCenterOfMassY = 0;

  int Damping() const { return damping + upgrade * dDamping; }
  int Frequency() const { return frequency + upgrade * dFrequency; }
  int CenterOfMassY() const { return centerOfMassY + upgrade * dCenterOfMassY; }
  int Value(int level) const override { return damping + level * dDamping; }
  UpgradeSuspension Copy() const { return *this; }
};

JSON_FIELDS(UpgradeSuspension, damping, dDamping, frequency, dFrequency, centerOfMassY, dCenterOfMassY, upgrade,
            maxUpgrade, priceCoin, dPriceCoin)
