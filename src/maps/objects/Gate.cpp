/*
 * Switches one gate object between its start and finish roles. The bindings registered at static
 * initialisation let the map text choose the role, and each setter flips the trigger and both
 * looks together so they agree.
 */
#include "maps/objects/Gate.h"

#include "maps/MapObjectBindings.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace {

const bool BOUND = [] {
  MapObjectBindings& b = MapObjectBindings::Get();
  b.setStartGate = [](GameObject* o) {
    if (Gate* gate = o->GetComponent<Gate>()) gate->SetStartGate();
  };
  b.setFinishGate = [](GameObject* o) {
    Gate* gate = o->GetComponent<Gate>();
    if (gate == nullptr) return;
    // Without a marker the gate's own position is passed, and SetEndGate then has nothing to move.
    GameObject* marker = gate->endGateChild ? gate->endGateChild : o;
    gate->SetEndGate(marker->transform().GetPosition());
  };
  return true;
}();

}  // namespace

void Gate::SetStartGate() {
  if (collider) collider->SetEnabled(false);
  if (startGate) startGate->SetActive(true);
  if (endGate) endGate->SetActive(false);
}

void Gate::SetEndGate(Vector3 position) {
  if (collider) collider->SetEnabled(true);
  if (startGate) startGate->SetActive(false);
  if (endGate) endGate->SetActive(true);
  if (endGateChild) {
    Transform& t = endGateChild->transform();
    t.SetPosition({t.GetPosition().x, position.y, 0.0f});
  }
}
