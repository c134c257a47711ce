/*
 * Turns a piece into its file text and back. Writing starts from the map text's own JSON and adds
 * keys to it; reading has MapPathToTxtData decode the map text first, then parses the same text
 * again for the added keys. Star and chest points share one "x,y" form, a chest line putting its
 * id in front.
 */
#include "maps/generator/MapGenPiece.h"

#include "maps/MapPathToTxtLine.h"
#include "maps/MapPathToTxtNumber.h"
#include "platform/Json.h"

namespace {

std::string PointText(Vector2 p) { return MapPathToTxtNumber::FormatNormal(p.x) + "," + MapPathToTxtNumber::FormatNormal(p.y); }

}  // namespace

std::string MapGenPiece::ToText() const {
  Json json = ToJson(data);
  Json starLines = Json::array();
  for (Vector2 s : stars) starLines.push_back(PointText(s));
  Json chestLines = Json::array();
  for (const Chest& c : chests) chestLines.push_back(c.id + "," + PointText(c.pos));
  json["listStar"] = std::move(starLines);
  json["listChest"] = std::move(chestLines);
  // Without a paint the three keys are left out, and FromText then keeps carId at -1.
  if (reward.carId >= 0) {
    json["rewardCarId"] = reward.carId;
    json["rewardCarSkinId"] = reward.skinId;
    json["isFreeCar"] = reward.isFreeCar;
  }
  return json.dump(1) + "\n";
}

// Everything is read into a local piece, so out stays untouched on failure. On success the fields
// the text does not carry, such as features and attempts, come back at their defaults.
bool MapGenPiece::FromText(std::string_view text, MapGenPiece& out, std::string* error) {
  auto fail = [error](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  MapGenPiece piece;
  std::string reason;
  if (!MapPathToTxtData::FromText(text, piece.data, &reason)) return fail(reason);
  Json json;
  ParseJson(text, json);  // FromText has read it already
  struct ExtraList {
    const char* key;
    bool chest;
  };
  for (const ExtraList& list : {ExtraList{"listStar", false}, ExtraList{"listChest", true}}) {
    const std::string key = list.key;
    const bool chest = list.chest;
    auto found = json.find(key);
    if (found == json.end()) continue;
    if (!found->is_array()) return fail(key + " is not an array");
    for (const Json& entry : *found) {
      if (!entry.is_string()) return fail(key + " holds a value that is not a string");
      const std::string line = entry.get<std::string>();
      std::string id;
      std::string_view rest = line;
      if (chest) {
        // Splits at the first comma: "c1,3.5,2" gives id "c1" and rest "3.5,2". An id must
        // therefore hold no comma itself.
        const size_t comma = line.find(',');
        if (comma == std::string::npos || comma == 0) return fail("chest line " + MapPathToTxtLine::Quote(line) + " has no id");
        id = line.substr(0, comma);
        rest = std::string_view(line).substr(comma + 1);
      }
      MapPathToTxtLine values(chest ? "chest line" : "star line", rest);
      values.Require(2);
      const Vector2 p{values.Float(0, "x"), values.Float(1, "y")};
      if (!values.ok()) return fail(values.Error());
      if (chest)
        piece.chests.push_back({id, p});
      else
        piece.stars.push_back(p);
    }
  }
  // Unlike a bad list, a reward key of the wrong type is passed over without an error, and the
  // skin and free flag count only beside an integer car id.
  if (auto car = json.find("rewardCarId"); car != json.end() && car->is_number_integer()) {
    piece.reward.carId = car->get<int>();
    if (auto skin = json.find("rewardCarSkinId"); skin != json.end() && skin->is_number_integer())
      piece.reward.skinId = skin->get<int>();
    if (auto free = json.find("isFreeCar"); free != json.end() && free->is_boolean())
      piece.reward.isFreeCar = free->get<bool>();
  }
  out = std::move(piece);
  if (error) error->clear();
  return true;
}
