#pragma once
#include "platform/Math.h"

// One stretch of a generated course that holds something to drive over, kept so pickups can be
// placed around it. Positions in world metres.
struct MapGenFeature {
  enum class Kind { HILL, POTHOLE, JUMP, DROP, BRIDGE, WATER, BANK };

  Kind kind = Kind::HILL;
  float x0 = 0.0f;  // where the stretch begins and ends
  float x1 = 0.0f;
  // JUMP: the lip and the top of the far side; DROP: the lip and the foot of the face;
  // BRIDGE and WATER: the two rims.
  Vector2 a;
  Vector2 b;
  float angle = 0.0f;   // JUMP: slope at the lip, degrees
  float floorY = 0.0f;  // BRIDGE, WATER: lowest ground between the rims
  bool water = false;   // BRIDGE: water under the deck

  static const char* Name(Kind kind);
};
