#pragma once
#include <string>

#include "platform/Math.h"

// One spline control point of a terrain piece as a point line of seven values:
// x,y,tangentMode,leftX,leftY,rightX,rightY (position relative to the piece, tangents relative
// to the point; every value cut to two decimals).
class MapPathToTxtTerainPoint {
 public:
  static constexpr int NUM_VALUES = 7;

  Vector2 pos;          // metres, relative to the terrain piece
  int tangetMode = 0;   // ShapeTangentMode: 0 linear, 1 continuous, 2 broken
  Vector2 lTangent;     // metres, relative to pos
  Vector2 rTangent;     // metres, relative to pos
  std::string data;     // the line

  // Builds data from the fields.
  void Encode();
  // Fills the fields from data. False with a one-line reason when the line is short, a value
  // does not parse or the tangent mode is not 0, 1 or 2; the fields are then unspecified.
  bool Decode(std::string* error = nullptr);

  static float Normal(float f);
};
