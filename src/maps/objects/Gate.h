#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

class Collider2D;
class GameObject;

// The start or finish gate (tag "Gate"). Only the finish gate's trigger is on: the car's
// collector ends the race there.
class Gate : public Behaviour {
 public:
  static constexpr const char* TAG = "Gate";

  Collider2D* collider = nullptr;
  GameObject* startGate = nullptr;     // the start look
  GameObject* endGate = nullptr;       // the finish look
  GameObject* endGateChild = nullptr;  // marker inside the finish look

  void SetStartGate();
  // The finish marker goes to its own x, the given y and depth 0.
  void SetEndGate(Vector3 position);
  // The race controller ends the race; nothing of its own.
  void InGate() {}
};
