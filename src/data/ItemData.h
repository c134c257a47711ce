#pragma once
#include "platform/Json.h"

// Booster stock. Counts never go below 0: a use the stock cannot cover is refused.
class ItemData {
 public:
  int boosterSpeed = 0;
  int boosterJump = 0;
  int boosterFuel = 0;

  // Adds d (negative to use): false and no change when the stock is smaller than -d; otherwise
  // saves, pushes UpdateDataEvent when asked and returns true.
  bool UpdateBoosterSpeed(int d, bool pushEvent);
  bool UpdateBoosterJump(int d, bool pushEvent);
  bool UpdateBoosterFuel(int d, bool pushEvent);

 private:
  static bool Update(int& stock, int d, bool pushEvent);
};

JSON_FIELDS(ItemData, boosterSpeed, boosterJump, boosterFuel)
