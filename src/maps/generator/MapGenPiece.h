#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "maps/MapPathToTxtData.h"
#include "maps/generator/MapGenFeature.h"
#include "platform/Math.h"

// A generated map piece: its map text record, and what the map text has no object type for,
// stars and chests, which the piece's file carries beside it as "listStar" (lines "x,y") and
// "listChest" (lines "id,x,y"), positions in the piece's own metres, written in the map text's
// number form. Readers of plain map text ignore the two keys.
class MapGenPiece {
 public:
  struct Chest {
    std::string id;
    Vector2 pos;  // the chest stands on this point
  };

  // The paint a cup level awards when passed (written only when there is one).
  struct SkinReward {
    int carId = -1;  // -1: none
    int skinId = -1;
    bool isFreeCar = false;  // claimed free, else for a rewarded advert
  };

  MapPathToTxtData data;
  std::vector<Vector2> stars;
  std::vector<Chest> chests;
  SkinReward reward;
  // Not written: what the generator knew.
  std::vector<MapGenFeature> features;
  float endHeight = 0.0f;  // ground height at the piece's length
  int attempts = 1;        // tries the generator needed for a piece its checker accepts

  // The file text: the map text's keys, then listStar and listChest, one line per entry, then
  // "rewardCarId", "rewardCarSkinId" and "isFreeCar" when the piece awards a paint.
  std::string ToText() const;
  // Reads a file text. False with a one-line reason when the map text does not read (see
  // MapPathToTxtData::FromText) or a star or chest line is malformed.
  static bool FromText(std::string_view text, MapGenPiece& out, std::string* error = nullptr);
};
