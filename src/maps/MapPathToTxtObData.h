#pragma once
#include <string>

#include "platform/Math.h"

// One placed object as an object line: type,x,y followed by what its type carries
// (MapPathToTxtObType). Every value but the draw order is cut to two decimals.
//   none (3 values):              GATE_START, GATE_FINISH, FUEL, REVIVE, STONE
//   value (4):                    COIN
//   rotation,order (5):           PLANK, BOX, TRUNK, TRUNKLONG, THANCAU
//   rotation,width,height,order (7): CHANCHONG, LAVA, ICE, WATER, TRUCAU
//   fromX,fromY,toX,toY (7):      BRIDGE
class MapPathToTxtObData {
 public:
  int type = 0;          // MapPathToTxtObType
  Vector2 pos;           // world position, metres
  float rotation = 0.0f; // degrees about the view axis, 0 up to 360 when exported
  float width = 0.0f;    // drawn sprite size, metres
  float heigh = 0.0f;
  Vector2 from;          // bridge ends, world metres
  Vector2 to;
  int value = 0;         // coin value
  int order = 0;         // sprite draw order within its layer
  std::string data;      // the line

  // Values in a line of this type; 0 for a type outside MapPathToTxtObType.
  static int LineLength(int type);
  // Whether lines of this type carry a rotation / a draw order / a size.
  static bool HasRotation(int type);
  static bool HasOrder(int type);
  static bool HasSize(int type);

  // Builds data from the fields (an unknown type writes type,x,y).
  void Encode();
  // Fills the fields from data. False with a one-line reason when the type is unknown, the line
  // is shorter than its type needs or a value does not parse. Fields the type does not carry
  // are reset to 0.
  bool Decode(std::string* error = nullptr);

  static float Normal(float f);
};
