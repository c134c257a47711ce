#pragma once

// Object kinds of a map text's object lines; the number is the line's first value and the index
// of the object's template slot in the map piece. Never renumber.
enum class MapPathToTxtObType : int {
  GATE_START = 0,
  GATE_FINISH = 1,
  COIN = 2,
  FUEL = 3,
  REVIVE = 4,
  PLANK = 5,
  CHANCHONG = 6,
  BOX = 7,
  STONE = 8,
  BRIDGE = 9,
  LAVA = 10,
  ICE = 11,
  WATER = 12,
  TRUCAU = 13,
  TRUNK = 14,
  TRUNKLONG = 15,
  THANCAU = 16,
};

// Number of object kinds: valid types are 0 .. MAP_OB_TYPE_COUNT - 1.
inline constexpr int MAP_OB_TYPE_COUNT = 17;
