/*
 * Packs one spline control point into a line and unpacks it, with Encode's array order and
 * Decode's indices forming one format that must change together.
 */
#include "maps/MapPathToTxtTerainPoint.h"

#include "maps/MapPathToTxtLine.h"
#include "maps/MapPathToTxtNumber.h"

float MapPathToTxtTerainPoint::Normal(float f) { return MapPathToTxtNumber::Normal(f); }

void MapPathToTxtTerainPoint::Encode() {
  const float values[NUM_VALUES] = {pos.x,      pos.y,      static_cast<float>(tangetMode), lTangent.x,
                                    lTangent.y, rTangent.x, rTangent.y};
  data.clear();
  for (int i = 0; i < NUM_VALUES; ++i) {
    if (i > 0) data += ',';
    data += MapPathToTxtNumber::FormatNormal(values[i]);
  }
}

bool MapPathToTxtTerainPoint::Decode(std::string* error) {
  MapPathToTxtLine line("point line", data);
  if (line.Require(NUM_VALUES)) {
    pos = {line.Float(0, "x"), line.Float(1, "y")};
    tangetMode = line.Int(2, "tangent mode");
    lTangent = {line.Float(3, "left tangent x"), line.Float(4, "left tangent y")};
    rTangent = {line.Float(5, "right tangent x"), line.Float(6, "right tangent y")};
  }
  std::string reason = line.Error();
  // Checked only when the line read without error, so that failure keeps its own reason. After a
  // short line tangetMode still holds its earlier value and says nothing about the text.
  if (reason.empty() && (tangetMode < 0 || tangetMode > 2))
    reason = "point line " + MapPathToTxtLine::Quote(data) + ": tangent mode " + std::to_string(tangetMode) +
             " is not 0, 1 or 2";
  if (error) *error = reason;
  return reason.empty();
}
