/*
 * Converts a map piece to JSON text and back. Export walks the piece's object tree and sorts what
 * it finds into terrain elements and encoded object lines. Import runs the other way: the text is
 * parsed and checked first, then the settings are copied, then terrain is built, then objects.
 * Helpers report a failure through a bool and a reason string, which ImportMap logs once. Coins,
 * gates and bridges are reached through MapObjectBindings, so those bindings must be set before
 * either direction runs for their data to be carried.
 */
#include "maps/MapPathToTxtData.h"

#include <cmath>
#include <functional>
#include <optional>

#include "core/AppUtils.h"
#include "maps/MapObjectBindings.h"
#include "maps/MapPath.h"
#include "maps/MapPathToTxtLine.h"
#include "maps/MapPathToTxtObData.h"
#include "maps/MapPathToTxtObType.h"
#include "maps/MapPathToTxtTerainPoint.h"
#include "maps/ShapeTangentMode.h"
#include "maps/SplineShapeTerain.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Farther than any map reaches; larger values in a map text are refused rather than fed to
// the physics.
constexpr float MAX_COORDINATE = 1.0e6f;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The finite test turns away NaN and infinities; the limit itself is accepted, on both sides of
// zero.
bool InRange(float v) { return std::isfinite(v) && std::fabs(v) <= MAX_COORDINATE; }
bool InRange(Vector2 v) { return InRange(v.x) && InRange(v.y); }

// Visits a child before its own children, in sibling order, and does not visit root itself. The
// order of terrain elements and object lines in an exported text follows from this.
void VisitDescendants(const GameObject& root, const std::function<void(const GameObject&)>& visit) {
  for (const auto& child : root.children()) {
    visit(*child);
    VisitDescendants(*child, visit);
  }
}

// Null where the importer needs a value: the codec would read these as empty, but a map text
// with them is broken.
std::string NullProblem(const Json& root) {
  // Only a key that is present with null is a problem here; an absent key passes and keeps its
  // default.
  for (const char* key : {"listTerain", "listOb"}) {
    auto found = root.find(key);
    if (found != root.end() && found->is_null()) return std::string(key) + " is null";
  }
  auto terains = root.find("listTerain");
  // A listTerain that is absent or not an array has no elements to check; a wrong type is left for
  // FromJson to report.
  if (terains == root.end() || !terains->is_array()) return {};
  for (size_t i = 0; i < terains->size(); ++i) {
    const Json& element = (*terains)[i];
    const std::string where = "listTerain[" + std::to_string(i) + "]";
    if (element.is_null()) return where + " is null";
    if (!element.is_object()) continue;  // the codec reports the wrong type
    for (const char* key : {"pos", "listPoint"}) {
      auto found = element.find(key);
      if (found != element.end() && found->is_null()) return where + "." + key + " is null";
    }
  }
  return {};
}

GameObject* GroupOr(const Handle<GameObject>& group, GameObject* fallback) {
  GameObject* g = group.Get();
  return g ? g : fallback;
}

// Decodes and checks every point before creating anything, so a bad point line adds no object for
// this terrain piece. Failures after the template has been instantiated leave that object under
// the piece.
bool BuildTerain(MapPath& mapPath, const MapPathToTxtTerainData& element, std::string& error) {
  if (!InRange(element.pos.x) || !InRange(element.pos.y)) {
    error = "terrain position out of range";
    return false;
  }
  std::vector<SplinePoint> points;
  points.reserve(element.listPoint.size());
  for (const std::string& line : element.listPoint) {
    MapPathToTxtTerainPoint point;
    point.data = line;
    if (!point.Decode(&error)) return false;
    if (!InRange(point.pos) || !InRange(point.lTangent) || !InRange(point.rTangent)) {
      error = "point line " + MapPathToTxtLine::Quote(line) + ": value out of range";
      return false;
    }
    points.push_back({point.pos, static_cast<ShapeTangentMode>(point.tangetMode), point.lTangent, point.rTangent});
  }

  // Asked first so that a missing template is one logged line, ours.
  GameObject* terain = Resources::HasTemplate(mapPath.terainTemplate)
                           ? Resources::Instantiate(mapPath.terainTemplate, mapPath.gameObject())
                           : nullptr;
  if (terain == nullptr) {
    error = "terrain template '" + mapPath.terainTemplate + "' is missing";
    return false;
  }
  terain->SetActive(true);
  terain->transform().SetPosition({element.pos.x, element.pos.y, 0.0f});
  terain->transform().localScale = {1, 1, 1};
  auto* shape = terain->GetComponent<SplineShapeTerain>();
  if (shape == nullptr) {
    error = "terrain template '" + mapPath.terainTemplate + "' has no SplineShapeTerain";
    return false;
  }
  // The map id doubles as the index into the style list. With 3 styles, ids 0 to 2 select one; any
  // other id leaves the look the template came with.
  const int styleIndex = static_cast<int>(mapPath.mapId);
  if (styleIndex >= 0 && styleIndex < static_cast<int>(mapPath.listShapeStyle.size()))
    shape->SetStyle(mapPath.listShapeStyle[static_cast<size_t>(styleIndex)]);
  // The template's own points must go first, or they would be mixed with the imported ones.
  // Inserting at 0, 1, 2 and so on then keeps the order of the text.
  shape->spline.Clear();
  for (size_t i = 0; i < points.size(); ++i) shape->spline.InsertPointAt(static_cast<int>(i), points[i]);
  // Waits for the rebuild here, so the shape is finished before the caller moves on to the next
  // terrain piece or to the objects.
  shape->Rebuild().Complete();
  return true;
}

// Builds one object in a fixed order: decode and check the line, create it from its slot's
// template, place it, apply what its type needs, then file it under a group. Until the template is
// instantiated, a failure adds nothing to the piece.
bool BuildOb(MapPath& mapPath, const std::string& line, std::string& error) {
  MapPathToTxtObData ob;
  ob.data = line;
  if (!ob.Decode(&error)) return false;
  if (!InRange(ob.pos) || !InRange(ob.rotation) || !InRange(ob.width) || !InRange(ob.heigh) || !InRange(ob.from) ||
      !InRange(ob.to)) {
    error = "object line " + MapPathToTxtLine::Quote(line) + ": value out of range";
    return false;
  }
  // The slot list is set by content, so its length need not match the type enum. With 5 slots,
  // type 4 is the last one accepted and type 5 is refused.
  if (ob.type >= static_cast<int>(mapPath.listObTemplate.size())) {
    error = "object line " + MapPathToTxtLine::Quote(line) + ": no template slot for type " + std::to_string(ob.type);
    return false;
  }
  const std::string& path = mapPath.listObTemplate[static_cast<size_t>(ob.type)];
  GameObject* piece = mapPath.gameObject();
  GameObject* object = Resources::HasTemplate(path) ? Resources::Instantiate(path, piece) : nullptr;
  if (object == nullptr) {
    error = "object line " + MapPathToTxtLine::Quote(line) + ": template '" + path + "' is missing";
    return false;
  }
  object->transform().SetPosition({ob.pos.x, ob.pos.y, 0.0f});
  object->transform().SetRotation(ob.rotation);
  auto* sprite = object->GetComponent<SpriteRenderer>();
  if (sprite) sprite->sortingOrder = ob.order;

  const MapObjectBindings& bind = MapObjectBindings::Get();
  // The default group; only coins, fuel and revive objects replace it below.
  GameObject* group = GroupOr(mapPath.mapParent, piece);
  switch (static_cast<MapPathToTxtObType>(ob.type)) {
    case MapPathToTxtObType::GATE_START:
      if (bind.setStartGate) bind.setStartGate(object);
      break;
    case MapPathToTxtObType::GATE_FINISH:
      // Has to come after SetPosition above, because the finish gate's set-up reads the object's
      // current world position.
      if (bind.setFinishGate) bind.setFinishGate(object);
      break;
    case MapPathToTxtObType::COIN:
      if (bind.setCoinValue) bind.setCoinValue(object, ob.value);
      group = GroupOr(mapPath.coinParent, piece);
      break;
    case MapPathToTxtObType::FUEL:
      group = GroupOr(mapPath.fuelParent, piece);
      break;
    case MapPathToTxtObType::REVIVE:
      group = GroupOr(mapPath.reviveParent, piece);
      break;
    case MapPathToTxtObType::CHANCHONG:
    case MapPathToTxtObType::LAVA:
    case MapPathToTxtObType::ICE:
    case MapPathToTxtObType::WATER:
    case MapPathToTxtObType::TRUCAU:
      // These five types are the ones whose size AddOb writes, so width and heigh are applied for
      // them alone.
      if (sprite) sprite->drawSize = {ob.width, ob.heigh};
      break;
    case MapPathToTxtObType::BRIDGE:
      if (bind.buildBridge) bind.buildBridge(object, {ob.from.x, ob.from.y, 0.0f}, {ob.to.x, ob.to.y, 0.0f});
      break;
    default:
      break;
  }
  object->SetParent(group, true);
  return true;
}

}  // namespace

// Results of AddTerain and AddOb are ignored on purpose of the walk: an object that yields no
// line, such as a plain group, is left out while its children are still visited. A "Land" object
// named like terrain but lacking the shape component is not retried as an object.
MapPathToTxtData MapPathToTxtData::ExportMap(const MapPath& mapPath) {
  MapPathToTxtData data;
  data.mapId = mapPath.mapId;
  data.sound = mapPath.sound;
  data.isFixedCamera = mapPath.isFixedCamera;
  data.gravityY = mapPath.gravityY;
  data.mapLength = mapPath.mapLength;
  data.listStrPlayingData = mapPath.listStrPlayingData;
  if (const GameObject* root = mapPath.gameObject()) {
    VisitDescendants(*root, [&data](const GameObject& ob) {
      if (ob.CompareTag("Land") && Contains(ob.name, "Terain"))
        data.AddTerain(ob);
      else
        data.AddOb(ob);
    });
  }
  return data;
}

bool MapPathToTxtData::AddTerain(const GameObject& terain) {
  const auto* shape = terain.GetComponent<SplineShapeTerain>();
  if (shape == nullptr) return false;
  MapPathToTxtTerainData element;
  // The position is the world one, matching the SetPosition call on import, while the spline
  // points are copied unchanged.
  element.pos = Vec2(terain.transform().GetPosition());
  for (const SplinePoint& p : shape->spline.Points()) {
    MapPathToTxtTerainPoint point;
    point.pos = p.position;
    point.tangetMode = static_cast<int>(p.mode);
    point.lTangent = p.leftTangent;
    point.rTangent = p.rightTangent;
    point.Encode();
    element.listPoint.push_back(point.data);
  }
  listTerain.push_back(std::move(element));
  return true;
}

// Fills a record field by field and encodes it only at the end, so every early return leaves
// listOb untouched. Tags are tested before names: an object tagged Coin is a coin even if its name
// contains "Box".
bool MapPathToTxtData::AddOb(const GameObject& ob) {
  MapPathToTxtObData d;
  const Vector3 position = ob.transform().GetPosition();
  d.pos = {position.x, position.y};
  d.rotation = Mathf::Repeat360(ob.transform().GetRotation());
  const auto* sprite = ob.GetComponent<SpriteRenderer>();
  if (sprite) d.order = sprite->sortingOrder;
  const MapObjectBindings& bind = MapObjectBindings::Get();
  const std::string& name = ob.name;
  using T = MapPathToTxtObType;
  T type;

  if (ob.CompareTag("Coin")) {
    // With no binding, or an object without a coin component, value is empty and the coin is
    // skipped.
    std::optional<int> value = bind.coinValue ? bind.coinValue(&ob) : std::nullopt;
    if (!value) return false;
    type = T::COIN;
    d.value = *value;
  } else if (ob.CompareTag("Gate")) {
    // Both gates share one tag, so x decides: a gate at 4 is the start, one at 180 the finish, and
    // one at exactly 10 is also the finish.
    type = position.x < 10.0f ? T::GATE_START : T::GATE_FINISH;
  } else if (ob.CompareTag("Fuel")) {
    type = T::FUEL;
  } else if (ob.CompareTag("Revive")) {
    type = T::REVIVE;
  } else if (Contains(name, "Plank")) {
    type = T::PLANK;
  } else if (Contains(name, "ThanCau")) {
    type = T::THANCAU;
  } else if (Contains(name, "Stone")) {
    type = T::STONE;
  } else if (Contains(name, "Box")) {
    type = T::BOX;
  } else if (Contains(name, "TrunkLong")) {
    // Tested before "Trunk", since a name containing "TrunkLong" contains "Trunk" too and would
    // otherwise be exported as the shorter type.
    type = T::TRUNKLONG;
  } else if (Contains(name, "Trunk")) {
    type = T::TRUNK;
  } else if (Contains(name, "ChanChong") || Contains(name, "Lava") || Contains(name, "Ice") ||
             Contains(name, "Water") || Contains(name, "TruCau")) {
    // The first match wins, so a name with both "Lava" and "Ice" becomes LAVA. TRUCAU needs no
    // test of its own: the enclosing condition leaves it as the only possibility.
    type = Contains(name, "ChanChong") ? T::CHANCHONG
           : Contains(name, "Lava")    ? T::LAVA
           : Contains(name, "Ice")     ? T::ICE
           : Contains(name, "Water")   ? T::WATER
                                       : T::TRUCAU;
    // The size is taken from the sprite, so without one there is nothing to write and the object
    // is dropped.
    if (sprite == nullptr) return false;
    const Vector2 size = sprite->DrawSizeMetres();
    d.width = size.x;
    d.heigh = size.y;
  } else if (Contains(name, "Bridge") && bind.isBridge && bind.isBridge(&ob)) {
    type = T::BRIDGE;
    // The ends are marked by direct children, in world coordinates. If several names match the
    // same end, the last child wins; a name containing both "From" and "To" counts as "From".
    for (const auto& child : ob.children()) {
      const Vector3 p = child->transform().GetPosition();
      if (Contains(child->name, "From"))
        d.from = {p.x, p.y};
      else if (Contains(child->name, "To"))
        d.to = {p.x, p.y};
    }
  } else {
    return false;
  }
  d.type = static_cast<int>(type);
  d.Encode();
  listOb.push_back(d.data);
  return true;
}

std::string MapPathToTxtData::ToText() const { return ToJsonText(*this); }

// Works on a local record and moves it into out only after every check has passed, so on failure
// out keeps its previous content.
bool MapPathToTxtData::FromText(std::string_view text, MapPathToTxtData& out, std::string* error) {
  auto fail = [error](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  Json json;
  std::string reason;
  if (!ParseJson(text, json, &reason)) return fail("map text is not JSON: " + reason);
  if (!json.is_object()) return fail(std::string("map text is not a JSON object but ") + json.type_name());
  if (std::string problem = NullProblem(json); !problem.empty()) return fail("map text: " + problem);
  MapPathToTxtData data;
  if (!FromJson(json, data, &reason)) return fail("map text: " + reason);
  if (!InRange(data.gravityY)) return fail("map text: gravityY out of range");
  if (!InRange(data.mapLength)) return fail("map text: mapLength out of range");
  out = std::move(data);
  if (error) error->clear();
  return true;
}

// A text that FromText refuses leaves mapPath unchanged. Point and object lines are decoded only
// while building, so a bad one is found after the settings, and perhaps some pieces, are in place.
bool MapPathToTxtData::ImportMap(MapPath& mapPath, std::string_view text, std::string* error) {
  std::string reason;
  auto fail = [&](const std::string& why) {
    AppUtils::LogError("ImportMap failed: " + why);
    if (error) *error = why;
    return false;
  };
  if (mapPath.gameObject() == nullptr) return fail("the map piece has no object");
  MapPathToTxtData data;
  if (!FromText(text, data, &reason)) return fail(reason);

  // Set before any terrain is built, because BuildTerain picks the style from mapPath.mapId.
  mapPath.mapId = data.mapId;
  mapPath.sound = data.sound;
  mapPath.isFixedCamera = data.isFixedCamera;
  mapPath.gravityY = data.gravityY;
  mapPath.mapLength = data.mapLength;
  mapPath.listStrPlayingData = data.listStrPlayingData;

  int64_t start = AppUtils::CurrentTimeMiliseconds();
  // Stops at the first failing element; the index in the message counts from 0, so the third
  // element is reported as terrain piece 2.
  for (size_t i = 0; i < data.listTerain.size(); ++i)
    if (!BuildTerain(mapPath, data.listTerain[i], reason))
      return fail("terrain piece " + std::to_string(i) + ": " + reason);
  // Ends the terrain timing and starts the object timing, so the two logged durations do not
  // overlap.
  int64_t terainDone = AppUtils::CurrentTimeMiliseconds();
  AppUtils::Log("Time Import Terain: " + std::to_string(terainDone - start));

  for (const std::string& line : data.listOb)
    if (!BuildOb(mapPath, line, reason)) return fail(reason);
  AppUtils::Log("Time Import Object: " + std::to_string(AppUtils::CurrentTimeMiliseconds() - terainDone));
  if (error) error->clear();
  return true;
}
