#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

class GameObject;

// A bridge of planks between two points, each plank hinged to the next, the two end planks
// hinged to the world. The map importer spans it with Init; the exporter reads the end markers.
// Missing plank holder or markers are made at wake-up.
class Bridge : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "Bridge";
  // One plank: a box collider and a body.
  std::string ropeTemplate = "Maps/Objects/BridgeRope";
  float offsetX = -0.1f;  // added to the plank width when spacing planks (they overlap 0.1 m)
  GameObject* ropeParent = nullptr;  // holds the planks
  GameObject* from = nullptr;        // end markers
  GameObject* to = nullptr;

  // Rebuilds the bridge from startPos to endPos (world metres).
  void Init(Vector3 startPos, Vector3 endPos);
  // Planks a bridge of that length gets with planks of that width; 0 when none fit.
  int PlankCount(float length, float plankWidth) const;

  void Awake() override;
};
