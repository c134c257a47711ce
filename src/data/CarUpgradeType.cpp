/*
 * Maps each part to its fixed text label; COUNT and out-of-range values share one label.
 */
#include "data/CarUpgradeType.h"

const char* CarUpgradeTypeName(CarUpgradeType type) {
  switch (type) {
    case CarUpgradeType::ENGINE: return "ENGINE";
    case CarUpgradeType::SUSPENSION: return "SUSPENSION";
    case CarUpgradeType::TIRE: return "TIRE";
    case CarUpgradeType::FUEL: return "FUEL";
    default: return "COUNT";
  }
}
