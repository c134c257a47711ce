#pragma once
#include <cstdint>

#include "platform/Json.h"

// One part's upgrade curve: a level, the number of levels and the coin price curve. The four
// part records derive from it and add, per quantity, a value at level 0 and a step per level.
class UpgradeBase {
 public:
  UpgradeBase() = default;
  UpgradeBase(int64_t priceCoin_, int64_t dPriceCoin_) : priceCoin(priceCoin_), dPriceCoin(dPriceCoin_) {}
  virtual ~UpgradeBase() = default;

  int upgrade = 0;         // the level this record describes
  int maxUpgrade = 50;     // levels run 0 .. maxUpgrade - 1
  int64_t priceCoin = 4000;  // coins for level 1
  int64_t dPriceCoin = 2000; // growth: level n costs priceCoin + (n - 1)^2 * dPriceCoin

  // Coins for the level this record describes; 0 at level 0.
  int64_t PriceCoin() const;
  // The part's headline quantity at the given level (what the garage shows); 0 for the base.
  virtual int Value(int level) const;
};
