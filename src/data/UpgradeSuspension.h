/*
 * Holds the suspension's upgrade curve as integer pairs, a value at level 0 and a step per level,
 * on top of the level and prices of the base. The named getters work from the record's own upgrade
 * level, while Value takes the level as an argument.
 */
#pragma once
#include "data/UpgradeBase.h"

// Suspension curve. Damping is the joint damping ratio x 1000, Frequency the spring frequency in
// Hz x 10, CenterOfMassY the centre-of-mass shift in cm.
class UpgradeSuspension : public UpgradeBase {
 public:
  UpgradeSuspension() = default;
  UpgradeSuspension(int damping_, int dDamping_, int frequency_, int dFrequency_, int centerOfMassY_,
                    int dCenterOfMassY_, int64_t priceCoin_, int64_t dPriceCoin_)
      : UpgradeBase(priceCoin_, dPriceCoin_),
        damping(damping_),
        dDamping(dDamping_),
        frequency(frequency_),
        dFrequency(dFrequency_),
        centerOfMassY(centerOfMassY_),
        dCenterOfMassY(dCenterOfMassY_) {}

  int damping = 0;
  int dDamping = 0;
  int frequency = 0;
  int dFrequency = 0;
  int centerOfMassY = 0;
  int dCenterOfMassY = 0;

  int Damping() const { return damping + upgrade * dDamping; }
  int Frequency() const { return frequency + upgrade * dFrequency; }
  int CenterOfMassY() const { return centerOfMassY + upgrade * dCenterOfMassY; }
  // Previews a level without changing upgrade: damping 300 with a step of 20 gives 360 at level 3.
  int Value(int level) const override { return damping + level * dDamping; }
  UpgradeSuspension Copy() const { return *this; }
};

JSON_FIELDS(UpgradeSuspension, damping, dDamping, frequency, dFrequency, centerOfMassY, dCenterOfMassY, upgrade,
            maxUpgrade, priceCoin, dPriceCoin)
