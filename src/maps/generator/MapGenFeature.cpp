/*
 * Maps each feature kind to a fixed lower-case word; a value outside the enumerators ends at "?".
 */
#include "maps/generator/MapGenFeature.h"

const char* MapGenFeature::Name(Kind kind) {
  switch (kind) {
    case Kind::HILL: return "hill";
    case Kind::POTHOLE: return "pothole";
    case Kind::JUMP: return "jump";
    case Kind::DROP: return "drop";
    case Kind::BRIDGE: return "bridge";
    case Kind::WATER: return "water";
    case Kind::BANK: return "bank";
  }
  return "?";
}
