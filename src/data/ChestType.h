#pragma once

// Look of a chest or box when it opens. Saved as numbers.
enum class ChestType : int {
  CHEAP = 0,
  SILVER = 1,
  GOLDEN = 2,
};
