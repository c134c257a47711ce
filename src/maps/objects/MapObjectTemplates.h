#pragma once
#include <string>
#include <vector>

// Resource paths of the map objects. LIST is the template slot list of a map piece, indexed by
// MapPathToTxtObType (the start and finish gate share one template).
class MapObjectTemplates {
 public:
  static constexpr const char* GATE = "Maps/Objects/Gate";
  static constexpr const char* COIN = "Maps/Objects/Coin";
  static constexpr const char* FUEL = "Maps/Objects/Fuel";
  static constexpr const char* REVIVE = "Maps/Objects/Revive";
  static constexpr const char* PLANK = "Maps/Objects/Plank";
  static constexpr const char* CHANCHONG = "Maps/Objects/ChanChong";
  static constexpr const char* BOX = "Maps/Objects/Box";
  static constexpr const char* STONE = "Maps/Objects/Stone";
  static constexpr const char* BRIDGE = "Maps/Objects/Bridge";
  static constexpr const char* LAVA = "Maps/Objects/Lava";
  static constexpr const char* ICE = "Maps/Objects/Ice";
  static constexpr const char* WATER = "Maps/Objects/Water";
  static constexpr const char* TRUCAU = "Maps/Objects/TruCau";
  static constexpr const char* TRUNK = "Maps/Objects/Trunk";
  static constexpr const char* TRUNKLONG = "Maps/Objects/TrunkLong";
  static constexpr const char* THANCAU = "Maps/Objects/ThanCau";
  // Not in the map text: placed by the adventure pieces.
  static constexpr const char* STAR = "Maps/Objects/Star";
  static constexpr const char* CHEST = "Maps/Objects/Chest";
  // One plank of a hanging bridge.
  static constexpr const char* BRIDGE_ROPE = "Maps/Objects/BridgeRope";

  static const std::vector<std::string>& List();
};
