/*
 * Builds map pieces, empty or filled from level text, and registers how each kind is instantiated.
 * A level's text is first imported into a fresh base piece; then settings, stars and chests are
 * read from the same JSON, and scenery comes last. Adventure pieces also take chests from the game
 * configuration, which counts in race distance and so needs the map and piece index found in the
 * path. A bad setting or line is logged and loading goes on, while a failed import yields no
 * object.
 */
#include "maps/LevelTemplates.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "maps/MapPath.h"
#include "maps/MapPathToTxtData.h"
#include "maps/MapPathToTxtLine.h"
#include "maps/MapStyles.h"
#include "maps/objects/Chest.h"
#include "maps/objects/MapObjectTemplates.h"
#include "maps/objects/MapScenery.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Resources.h"

namespace {

// As the map text: farther than any map reaches.
constexpr float MAX_COORDINATE = 1.0e6f;

bool InRange(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= MAX_COORDINATE && std::fabs(v.y) <= MAX_COORDINATE;
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Reads an optional setting; a value of the wrong type is logged once and left out.
template <typename T>
void ReadSetting(const Json& json, const char* key, T& target, const std::string& path) {
  auto found = json.find(key);
  if (found == json.end() || found->is_null()) return;
  // Read into a temporary, so a value of the wrong type leaves target as it was.
  T value{};
  if (!FromJson(*found, value)) {
    AppUtils::LogError("Level '" + path + "': " + key + " is not a " + (std::is_same_v<T, bool> ? "boolean" : "number"));
    return;
  }
  target = value;
}

std::vector<std::string> ReadLines(const Json& json, const char* key, const std::string& path) {
  std::vector<std::string> lines;
  auto found = json.find(key);
  if (found == json.end() || found->is_null()) return lines;
  if (!FromJson(*found, lines)) AppUtils::LogError("Level '" + path + "': " + key + " is not a list of strings");
  return lines;
}

// The position is local to the map group, or to the piece itself when that group is gone. Returns
// null when the template gave no object.
GameObject* Place(MapPath& piece, const char* templatePath, Vector2 at) {
  GameObject* o = Resources::Instantiate(templatePath, piece.mapParent.Get() ? piece.mapParent.Get() : piece.gameObject());
  if (o) o->transform().localPosition = {at.x, at.y, 0.0f};
  return o;
}

// Stops at the first bad line: stars placed before it stay, the ones after it are left out.
void PlaceStars(MapPath& piece, const std::vector<std::string>& lines, const std::string& path) {
  for (const std::string& line : lines) {
    MapPathToTxtLine values("star line", line);
    if (!values.Require(2)) {
      AppUtils::LogError("Level '" + path + "': " + values.Error());
      return;
    }
    const Vector2 at{values.Float(0, "x"), values.Float(1, "y")};
    if (!values.ok() || !InRange(at)) {
      AppUtils::LogError("Level '" + path + "': " + (values.ok() ? "star line " + MapPathToTxtLine::Quote(line) + " is out of range" : values.Error()));
      return;
    }
    Place(piece, MapObjectTemplates::STAR, at);
  }
}

void PlaceChest(MapPath& piece, const std::string& id, Vector2 at) {
  if (GameObject* o = Place(piece, MapObjectTemplates::CHEST, at))
    if (Chest* chest = o->GetComponent<Chest>()) chest->chestId = id;
}

// Returns the ids placed from the file, so that the configured chests can skip them. A bad line
// ends the reading; ids after it do not count as placed and may still come from the configuration.
std::set<std::string> PlaceChests(MapPath& piece, const std::vector<std::string>& lines, const std::string& path) {
  std::set<std::string> placed;
  for (const std::string& line : lines) {
    const size_t comma = line.find(',');
    // The numbers start after the first comma: for "c1,12.5,3" the parser gets "12.5,3" and the id
    // is "c1". The view points into line, which outlives the parser.
    MapPathToTxtLine values("chest line", comma == std::string::npos ? std::string_view() : std::string_view(line).substr(comma + 1));
    if (comma == std::string::npos || !values.Require(2)) {
      AppUtils::LogError("Level '" + path + "': chest line " + MapPathToTxtLine::Quote(line) + " needs id,x,y");
      return placed;
    }
    const Vector2 at{values.Float(0, "x"), values.Float(1, "y")};
    if (!values.ok() || !InRange(at)) {
      AppUtils::LogError("Level '" + path + "': " + (values.ok() ? "chest line " + MapPathToTxtLine::Quote(line) + " is out of range" : values.Error()));
      return placed;
    }
    const std::string id = line.substr(0, comma);
    PlaceChest(piece, id, at);
    placed.insert(id);
  }
  return placed;
}

// The chests of adventure map m that fall on piece i and are not placed by the file.
void PlaceConfiguredChests(MapPath& piece, int map, int index, const std::set<std::string>& placed) {
  if (!GameConfig::CONFIG) return;
  const LevelAdventureItemConfig* config = GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(map);
  if (config == nullptr) return;
  // Turns race distance into a position on this piece: with 100 m pieces, piece 2 starts at 200,
  // so posX 250 gives x = 50.
  const float start = piece.mapLength * static_cast<float>(index);
  for (const auto& reward : config->listReward) {
    const float x = reward.posX - start;
    // The range is half open, so a chest on a seam lands on one piece: posX 200 is x = 0 on piece
    // 2 and is refused as x = 100 on piece 1.
    if (placed.count(reward.id) || x < 0.0f || x >= piece.mapLength) continue;
    // Where no ground height is found at x, the chest is put at height 0.
    PlaceChest(piece, reward.id, {x, MapScenery::GroundHeightAt(piece, x).value_or(0.0f)});
  }
}

GameObject* LoadPiece(const std::string& path, const std::string& text, GameObject* parent, bool adventure) {
  MapPath* piece = LevelTemplates::CreateBase(parent, NameOf(path));
  if (!MapPathToTxtData::ImportMap(*piece, text)) return nullptr;  // ImportMap logged why
  // A sound of 0 counts as not chosen and takes the music of the map's style.
  if (piece->sound == 0) piece->sound = MapStyles::ForMap(piece->mapId).music;

  Json json;
  ParseJson(text, json);  // parsed once already by the import
  ReadSetting(json, "mapVersion", piece->mapVersion, path);
  ReadSetting(json, "maxRankToUnlockNextLevel", piece->maxRankToUnlockNextLevel, path);
  ReadSetting(json, "rewardCarId", piece->rewardCarId, path);
  ReadSetting(json, "rewardCarSkinId", piece->rewardCarSkinId, path);
  ReadSetting(json, "isFreeCar", piece->isFreeCar, path);
  PlaceStars(*piece, ReadLines(json, "listStar", path), path);
  const std::set<std::string> chests = PlaceChests(*piece, ReadLines(json, "listChest", path), path);

  float distanceOffset = 0.0f;
  int map = 0, index = 0;
  // The repeated map number is matched but not stored, so a full match counts 2:
  // "Levels/Map3/MapPath3_4" gives map 3, index 4. On a mismatch the piece gets no configured
  // chests and an offset of 0.
  if (adventure && std::sscanf(path.c_str(), "Levels/Map%d/MapPath%*d_%d", &map, &index) == 2) {
    PlaceConfiguredChests(*piece, map, index, chests);
    distanceOffset = piece->mapLength * static_cast<float>(index);
  }
  // The offset is the race distance where the piece begins: 400 for index 4 with 100 m pieces, 0
  // for a cup level.
  MapScenery::Decorate(*piece, distanceOffset);
  return piece->gameObject();
}

}  // namespace

MapPath* LevelTemplates::CreateBase(GameObject* parent, const std::string& name) {
  GameObject* root = GameObject::Create(name, parent);
  auto* piece = root->AddComponent<MapPath>();
  // Stars and chests are placed under this group.
  piece->mapParent = GameObject::Create("Map", root);
  piece->coinParent = GameObject::Create("Coins", root);
  piece->fuelParent = GameObject::Create("Fuels", root);
  piece->reviveParent = GameObject::Create("Revives", root);
  piece->listObTemplate = MapObjectTemplates::List();
  piece->listShapeStyle = MapStyles::TerainStyles();
  return piece;
}

REGISTER_TEMPLATE(LevelTemplates::BASE,
                  [](GameObject* parent) { return LevelTemplates::CreateBase(parent, "MapPathBase")->gameObject(); });
// Passing false keeps a cup level to the chests of its own text.
REGISTER_TEMPLATE_LOADER(LevelTemplates::CUP_LEVEL, [](const std::string& path, const std::string& text, GameObject* parent) {
  return LoadPiece(path, text, parent, false);
});
REGISTER_TEMPLATE_LOADER(LevelTemplates::ADVENTURE, [](const std::string& path, const std::string& text, GameObject* parent) {
  return LoadPiece(path, text, parent, true);
});
