/*
 * Builds a chain of planks between two points and makes it available to the map code through
 * MapObjectBindings. Init clears the plank holder, moves the end markers and measures one plank to
 * learn how many the span needs. It then places, turns and hinges them in order from start to end.
 */
#include "vehicle/Bridge.h"

#include <cmath>

#include "core/AppUtils.h"
#include "maps/MapObjectBindings.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr float PLANK_DRAG = 3.0f;  // 1/s

GameObject* ChildOrNew(GameObject* parent, const char* name) {
  if (GameObject* found = parent->FindChild(name)) return found;
  return GameObject::Create(name, parent);
}

}  // namespace

// Initialising this constant is what installs the two hooks. Both accept null and objects without
// a Bridge.
static const bool bridgeBound = [] {
  MapObjectBindings& bind = MapObjectBindings::Get();
  bind.isBridge = [](const GameObject* o) { return o != nullptr && o->GetComponent<Bridge>() != nullptr; };
  bind.buildBridge = [](GameObject* o, Vector3 start, Vector3 end) {
    if (Bridge* bridge = o != nullptr ? o->GetComponent<Bridge>() : nullptr) bridge->Init(start, end);
  };
  return true;
}();

void Bridge::Awake() {
  if (ropeParent == nullptr) ropeParent = ChildOrNew(gameObject(), "Planks");
  if (from == nullptr) from = ChildOrNew(gameObject(), "From");
  if (to == nullptr) to = ChildOrNew(gameObject(), "To");
}

int Bridge::PlankCount(float length, float plankWidth) const {
  const float spacing = plankWidth + offsetX;
  // Planks 1.1 m wide with an offset of -0.1 are spaced 1 m apart, so a 10.5 m span gets 10 + 1 =
  // 11. A spacing of zero or less is refused before the division.
  if (spacing <= 0.0f) return 0;
  return static_cast<int>(length / spacing) + 1;
}

void Bridge::Init(Vector3 startPos, Vector3 endPos) {
  // Init may run before wake-up. Awake fills in only what is null, so a later second call makes
  // nothing new.
  if (ropeParent == nullptr) Awake();
  AppUtils::RemoveAllChildImmediate(ropeParent);
  if (from != nullptr) from->transform().SetPosition(startPos);
  if (to != nullptr) to->transform().SetPosition(endPos);

  const Vector2 d{endPos.x - startPos.x, endPos.y - startPos.y};
  const float length = d.Magnitude();
  GameObject* first = Resources::Instantiate(ropeTemplate, ropeParent);
  auto* box = first != nullptr ? first->GetComponent<BoxCollider2D>() : nullptr;
  if (box == nullptr) {
    AppUtils::LogError("Bridge: plank template '" + ropeTemplate + "' has no box collider");
    if (first != nullptr) GameObject::DestroyImmediate(first);
    return;
  }
  // The lossy scale turns the collider's local width into world metres, the unit of the span's
  // length.
  const float width = box->size().x * first->transform().GetLossyScale().x;
  const int count = PlankCount(length, width);
  if (count <= 0) {
    GameObject::DestroyImmediate(first);
    return;
  }
  const float angle = length > 0.0f ? std::atan2(d.y, d.x) * Mathf::RAD2DEG : 0.0f;
  // Neighbours meet half a spacing from each plank's centre, along the bridge.
  const float halfSpacing = length / static_cast<float>(count) * 0.5f;

  Rigidbody2D* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    GameObject* plank = i == 0 ? first : Resources::Instantiate(ropeTemplate, ropeParent);
    if (plank == nullptr) return;
    // With four planks the centres fall at 1/8, 3/8, 5/8 and 7/8 of the span.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    plank->transform().SetPosition({startPos.x + d.x * t, startPos.y + d.y * t, startPos.z});
    if (length > 0.0f) plank->transform().SetRotation(angle);
    const float scaleX = plank->transform().GetLossyScale().x;
    // Hinge anchors are in the plank's own space, so the world distance is divided by its scale.
    const float halfLocal = scaleX != 0.0f ? halfSpacing / scaleX : 0.0f;
    Rigidbody2D* body = plank->GetComponent<Rigidbody2D>();
    if (body != nullptr) {
      // A chain of hinged planks rings like a spring; damping lets it settle under a car.
      body->SetDrag(PLANK_DRAG);
      body->SetAngularDrag(PLANK_DRAG);
    }

    auto* hinge = plank->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-halfLocal, 0.0f});
    if (i > 0) {
      hinge->SetConnectedBody(previous);
      hinge->SetUseLimits(true);
      hinge->SetLimits({0.0f, 0.0f});
    }
    // The last plank gets a second hinge, with no connected body, at its far end. A bridge of one
    // plank is therefore pinned at both ends.
    if (i == count - 1) plank->AddComponent<HingeJoint2D>()->SetAnchor({halfLocal, 0.0f});
    previous = body;
  }
}
