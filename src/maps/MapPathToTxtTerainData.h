#pragma once
#include <string>
#include <vector>

#include "core/Vec2.h"
#include "platform/Json.h"

// One terrain piece of a map text: its world position and one point line per spline control
// point (MapPathToTxtTerainPoint), in the spline's order.
class MapPathToTxtTerainData {
 public:
  Vec2 pos;                            // world metres, written at full precision
  std::vector<std::string> listPoint;  // point lines
};

JSON_FIELDS(MapPathToTxtTerainData, pos, listPoint)
