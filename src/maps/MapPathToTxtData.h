#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "maps/MapPathToTxtTerainData.h"
#include "platform/Json.h"

class GameObject;
class MapPath;

// The text form of a map piece: one JSON object with the piece's settings, its terrain pieces
// and one object line per placed object. The game server stores daily-cup maps in it, so the
// exporter and importer agree on it field by field. mapVersion, the unlock rank and the reward
// fields are not part of it: an imported piece keeps those of the base piece.
class MapPathToTxtData {
 public:
  MapId mapId = MapId::COUNTRY_SIDE;
  int sound = 0;                 // ESound; 0 when absent
  bool isFixedCamera = false;
  float gravityY = 0.0f;         // m/s^2; 0 when absent
  float mapLength = 200.0f;      // metres
  std::vector<MapPathToTxtTerainData> listTerain;
  std::vector<std::string> listOb;              // object lines (MapPathToTxtObData)
  std::vector<std::string> listStrPlayingData;  // copied as is

  // The record of a built map piece: its settings, then every descendant in depth-first
  // pre-order (inactive ones too): terrain pieces (tag "Land", name containing "Terain", with a
  // SplineShapeTerain) become terrain elements, everything else goes through AddOb.
  static MapPathToTxtData ExportMap(const MapPath& mapPath);
  // Appends the terrain element of a terrain piece; false (nothing appended) without a
  // SplineShapeTerain.
  bool AddTerain(const GameObject& terain);
  // Appends the object line of a placed object by the first matching rule (tag Coin, Gate, Fuel,
  // Revive, then name parts); false when no rule matches or the object lacks what its rule needs.
  bool AddOb(const GameObject& ob);

  // The JSON text, keys in declaration order.
  std::string ToText() const;
  // Reads a map text. False with a one-line reason when it is not JSON, not an object, has
  // listTerain, listOb, a terrain element, its pos or its listPoint null, a value of the wrong
  // type, or a gravityY or mapLength that is not a finite number within 1e6. Absent keys keep
  // the defaults above.
  static bool FromText(std::string_view text, MapPathToTxtData& out, std::string* error = nullptr);

  // Builds the text's content into mapPath (normally an empty base piece): copies the settings,
  // builds each terrain piece from mapPath.terainTemplate, each complete before the next, then
  // creates each object from mapPath.listObTemplate[type] and files it under its group. Logs
  // the time each phase took.
  // On bad input (see FromText; a short or unparsable line, an unknown object type, a type
  // without a template slot, a missing template) it stops, logs one error line and returns false
  // with the reason in *error. What was built before stays in the piece.
  static bool ImportMap(MapPath& mapPath, std::string_view text, std::string* error = nullptr);
};

JSON_FIELDS(MapPathToTxtData, mapId, sound, isFixedCamera, gravityY, mapLength, listTerain, listOb, listStrPlayingData)
