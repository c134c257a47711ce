#pragma once
#include <functional>
#include <optional>

#include "platform/Math.h"

class GameObject;

// How the map text reaches the components of placed objects that live with those objects
// (coins, gates, bridges). Each component's source binds its entries once at start-up, e.g.
//   static const bool bound = (MapObjectBindings::Get().coinValue = [](GameObject* o) {...}, true);
// An unbound entry behaves as "the object has no such component": the exporter skips coins it
// cannot read and does not export bridges; the importer leaves the template as it is.
struct MapObjectBindings {
  // The coin value of an object with a coin component (the value before any doubling).
  std::function<std::optional<int>(const GameObject*)> coinValue;
  std::function<void(GameObject*, int)> setCoinValue;
  // Turns a gate into the start gate / the finish gate (the finish gate passes its marker's
  // current world position to the gate's own set-up).
  std::function<void(GameObject*)> setStartGate;
  std::function<void(GameObject*)> setFinishGate;
  // Whether the object carries a bridge component; building one spans it between two world
  // points (metres, z 0).
  std::function<bool(const GameObject*)> isBridge;
  std::function<void(GameObject*, Vector3 from, Vector3 to)> buildBridge;

  static MapObjectBindings& Get();
};
