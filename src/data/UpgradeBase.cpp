/*
 * Prices a level by squared growth: the default curve gives 12000 coins at level 3.
 */
#include "data/UpgradeBase.h"

int64_t UpgradeBase::PriceCoin() const {
  if (upgrade <= 0) return 0;
  const int64_t step = upgrade - 1;
  return priceCoin + step * step * dPriceCoin;
}

int UpgradeBase::Value(int) const { return 0; }
