#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameConfig.h"
#include "maps/MapPathToTxtObData.h"
#include "maps/MapPathToTxtObType.h"
#include "maps/MapPathToTxtTerainPoint.h"
#include "maps/generator/MapGenContent.h"
#include "maps/generator/MapGenPiece.h"

namespace mapgentest {

// The game's maps as the built-in configuration and car templates make them.
inline const MapGenContent& Content() {
  static const std::unique_ptr<MapGenContent> content = [] {
    GameConfig::Init();
    return std::make_unique<MapGenContent>(*GameConfig::CONFIG);
  }();
  return *content;
}

// The built-in configuration the maps above were made from (loaded on first use, as each test
// runs in a process of its own).
inline const GameConfig& Config() {
  Content();
  return *GameConfig::CONFIG;
}

inline std::vector<MapPathToTxtObData> Objects(const MapGenPiece& piece, MapPathToTxtObType type) {
  std::vector<MapPathToTxtObData> found;
  for (const std::string& line : piece.data.listOb) {
    MapPathToTxtObData ob;
    ob.data = line;
    if (ob.Decode() && ob.type == static_cast<int>(type)) found.push_back(ob);
  }
  return found;
}

// The top ground points of a piece's terrain, left to right (the two bottom corners that close
// each terrain piece left out).
inline std::vector<MapPathToTxtTerainPoint> TopPoints(const MapGenPiece& piece) {
  std::vector<MapPathToTxtTerainPoint> top;
  for (const auto& element : piece.data.listTerain)
    for (size_t i = 0; i + 2 < element.listPoint.size(); ++i) {
      MapPathToTxtTerainPoint p;
      p.data = element.listPoint[i];
      if (p.Decode()) top.push_back(p);
    }
  return top;
}

inline int64_t CoinValue(const MapGenPiece& piece) {
  int64_t total = 0;
  for (const auto& coin : Objects(piece, MapPathToTxtObType::COIN)) total += coin.value;
  return total;
}

}  // namespace mapgentest
