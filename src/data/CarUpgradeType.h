#pragma once

// The four upgradeable parts of a car. Saved and sent as numbers: never renumber.
enum class CarUpgradeType : int {
  ENGINE = 0,
  SUSPENSION = 1,
  TIRE = 2,
  FUEL = 3,
  COUNT = 4,
};

// True for the four parts; other values (COUNT, anything cast in) read as level 0 and write nothing.
constexpr bool IsCarUpgradePart(CarUpgradeType type) {
  return static_cast<int>(type) >= 0 && static_cast<int>(type) < static_cast<int>(CarUpgradeType::COUNT);
}

// "ENGINE", "SUSPENSION", "TIRE", "FUEL"; "COUNT" for anything else (used in logged details).
const char* CarUpgradeTypeName(CarUpgradeType type);
