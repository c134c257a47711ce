#pragma once

// The car and skin a skin reward goes to.
struct CarReward {
  int carId = 0;
  int skinId = 0;
};
