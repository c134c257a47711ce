/*
 * Writes a placed object as one comma-separated line and reads it back. LayoutOf sorts the type
 * number into a few layouts, and the length, the Has queries, Encode and Decode all go by that
 * layout. Encode and Decode address the values by position, so their order and the count in
 * LineLength must change together. Fields and data are not kept in step automatically: call Encode
 * after changing fields and Decode after changing data.
 */
#include "maps/MapPathToTxtObData.h"

#include "maps/MapPathToTxtLine.h"
#include "maps/MapPathToTxtNumber.h"
#include "maps/MapPathToTxtObType.h"

namespace {

enum class Layout { NONE, VALUE, ROTATION_ORDER, ROTATION_SIZE_ORDER, BRIDGE, UNKNOWN };

// A number outside the enumeration survives the cast, matches no case and ends as UNKNOWN. Without
// a default label, the compiler can warn about an object type that has no layout yet.
Layout LayoutOf(int type) {
  switch (static_cast<MapPathToTxtObType>(type)) {
    case MapPathToTxtObType::GATE_START:
    case MapPathToTxtObType::GATE_FINISH:
    case MapPathToTxtObType::FUEL:
    case MapPathToTxtObType::REVIVE:
    case MapPathToTxtObType::STONE:
      return Layout::NONE;
    case MapPathToTxtObType::COIN:
      return Layout::VALUE;
    case MapPathToTxtObType::PLANK:
    case MapPathToTxtObType::BOX:
    case MapPathToTxtObType::TRUNK:
    case MapPathToTxtObType::TRUNKLONG:
    case MapPathToTxtObType::THANCAU:
      return Layout::ROTATION_ORDER;
    case MapPathToTxtObType::CHANCHONG:
    case MapPathToTxtObType::LAVA:
    case MapPathToTxtObType::ICE:
    case MapPathToTxtObType::WATER:
    case MapPathToTxtObType::TRUCAU:
      return Layout::ROTATION_SIZE_ORDER;
    case MapPathToTxtObType::BRIDGE:
      return Layout::BRIDGE;
  }
  return Layout::UNKNOWN;
}

}  // namespace

float MapPathToTxtObData::Normal(float f) { return MapPathToTxtNumber::Normal(f); }

int MapPathToTxtObData::LineLength(int type) {
  switch (LayoutOf(type)) {
    case Layout::NONE: return 3;
    case Layout::VALUE: return 4;
    case Layout::ROTATION_ORDER: return 5;
    case Layout::ROTATION_SIZE_ORDER: return 7;
    // As long as the sized layout but holding two end points, so the length alone does not tell
    // the layouts apart.
    case Layout::BRIDGE: return 7;
    case Layout::UNKNOWN: break;
  }
  return 0;
}

bool MapPathToTxtObData::HasRotation(int type) {
  Layout layout = LayoutOf(type);
  return layout == Layout::ROTATION_ORDER || layout == Layout::ROTATION_SIZE_ORDER;
}

// Holds because both layouts with a rotation also end in a draw order; a layout with only one of
// them needs a separate test.
bool MapPathToTxtObData::HasOrder(int type) { return HasRotation(type); }

bool MapPathToTxtObData::HasSize(int type) { return LayoutOf(type) == Layout::ROTATION_SIZE_ORDER; }

void MapPathToTxtObData::Encode() {
  using N = MapPathToTxtNumber;
  data = N::FormatNormal(static_cast<float>(type)) + "," + N::FormatNormal(pos.x) + "," + N::FormatNormal(pos.y);
  switch (LayoutOf(type)) {
    case Layout::VALUE:
      data += "," + N::FormatNormal(static_cast<float>(value));
      break;
    case Layout::ROTATION_ORDER:
      // The order is written as an exact integer, while type and coin value pass through float.
      data += "," + N::FormatNormal(rotation) + "," + std::to_string(order);
      break;
    case Layout::ROTATION_SIZE_ORDER:
      data += "," + N::FormatNormal(rotation) + "," + N::FormatNormal(width) + "," + N::FormatNormal(heigh) + "," +
              std::to_string(order);
      break;
    case Layout::BRIDGE:
      data += "," + N::FormatNormal(from.x) + "," + N::FormatNormal(from.y) + "," + N::FormatNormal(to.x) + "," +
              N::FormatNormal(to.y);
      break;
    // The line ends after the position. For an unknown type, Decode will refuse the result.
    case Layout::NONE:
    case Layout::UNKNOWN:
      break;
  }
}

bool MapPathToTxtObData::Decode(std::string* error) {
  MapPathToTxtLine line("object line", data);
  type = line.Int(0, "type");
  // Cleared before reading, so a reused object keeps nothing from its former type. pos is not
  // cleared and keeps its old value if decoding stops before the coordinates.
  rotation = width = heigh = 0.0f;
  from = to = Vector2{};
  value = order = 0;
  // If the type itself did not read, the unknown-type message is skipped and the reason comes from
  // line instead.
  const Layout layout = line.ok() ? LayoutOf(type) : Layout::UNKNOWN;
  if (line.ok() && layout == Layout::UNKNOWN) {
    if (error) *error = "object line " + MapPathToTxtLine::Quote(data) + ": unknown object type " + std::to_string(type);
    return false;
  }
  if (line.Require(LineLength(type))) {
    pos = {line.Float(1, "x"), line.Float(2, "y")};
    switch (layout) {
      case Layout::VALUE:
        value = line.Int(3, "coin value");
        break;
      case Layout::ROTATION_ORDER:
        rotation = line.Float(3, "rotation");
        order = line.Int(4, "order");
        break;
      case Layout::ROTATION_SIZE_ORDER:
        rotation = line.Float(3, "rotation");
        width = line.Float(4, "width");
        heigh = line.Float(5, "height");
        order = line.Int(6, "order");
        break;
      case Layout::BRIDGE:
        from = {line.Float(3, "from x"), line.Float(4, "from y")};
        to = {line.Float(5, "to x"), line.Float(6, "to y")};
        break;
      case Layout::NONE:
      case Layout::UNKNOWN:
        break;
    }
  }
  if (error) *error = line.Error();
  // The reads above are not checked one by one, so after a failure the fields may be partly
  // filled.
  return line.ok();
}
