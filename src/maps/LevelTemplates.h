#pragma once
#include <string>

class GameObject;
class MapPath;

// The built-in map pieces. Cup levels and adventure pieces are stored as map text under
// resources/ ("Levels/Cups/Level<n>", "Levels/Map<m>/MapPath<m>_<i>", .json or .txt) and
// imported into a fresh base piece when instantiated. Besides the map text keys a level file may
// carry the settings the map text leaves out, and what it has no object line for:
//   "mapVersion", "maxRankToUnlockNextLevel", "rewardCarId", "rewardCarSkinId", "isFreeCar";
//   "listStar":  ["x,y", ...]        stars, metres relative to the piece;
//   "listChest": ["id,x,y", ...]     chests, id of the adventure map's chest reward.
// Adventure pieces also get the chests of the map's configuration whose posX (race distance)
// falls on the piece and that the file does not place, stood on the ground.
class LevelTemplates {
 public:
  static constexpr const char* BASE = "Maps/MapPathBase";  // the empty base piece
  static constexpr const char* CUP_LEVEL = "Levels/Cups/Level";
  static constexpr const char* ADVENTURE = "Levels/Map";

  static std::string CupLevelPath(int level) { return CUP_LEVEL + std::to_string(level); }
  static std::string AdventurePiecePath(int map, int piece) {
    return ADVENTURE + std::to_string(map) + "/MapPath" + std::to_string(map) + "_" + std::to_string(piece);
  }

  // An empty base piece named name under parent: its groups, the 17 object templates and one
  // terrain style per map style.
  static MapPath* CreateBase(GameObject* parent, const std::string& name);
};
