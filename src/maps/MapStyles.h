#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "maps/TerainStyle.h"
#include "platform/Math.h"

// The look and sound of each map style: terrain fill and edge, the three background layers, the
// sky colour behind them, the race music and the scenery scattered along the road.
class MapStyles {
 public:
  static constexpr int COUNT = 10;  // MapId COUNTRY_SIDE .. CAVE

  struct Style {
    MapId mapId = MapId::COUNTRY_SIDE;
    TerainStyle terain;
    std::string ground;                     // fill picture "Sprites/Map/Ground_<id>"
    std::string edge;                       // edge strip picture "Sprites/Map/Edge_<id>"
    std::array<std::string, 3> background;  // "Sprites/Map/Bg_<id>_0|1|2": sky, far, near
    Color sky;                              // camera colour behind the layers
    int music = 3;                          // ESound: MUSIC_GAME_1, _2 (13) or _3 (14)
    std::string musicName;                  // the clip the race tune plays on this style: "MUSIC_MAP_<id>"
    std::vector<std::string> scenery;       // pictures stood along the ground
  };

  // The style of a map id; an id outside the enumeration gets COUNTRY_SIDE's.
  static const Style& ForMap(MapId mapId);
  static const Style& ForMap(int mapId) { return ForMap(static_cast<MapId>(mapId)); }
  // One terrain style per map id, in MapId order (a map piece's listShapeStyle).
  static std::vector<TerainStyle> TerainStyles();
};
