// The built-in terrain piece template: what the exporter and the car's contacts recognise as
// ground (tag "Land", a name with "Terain") with its shape, look and collider.
#include "maps/MapPath.h"
#include "maps/SplineShapeTerain.h"
#include "maps/TerainStyle.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/ShapeRenderer.h"

namespace {

GameObject* BuildTerain(GameObject* parent) {
  GameObject* terain = GameObject::Create("Terain", parent);
  terain->tag = "Land";
  auto* renderer = terain->AddComponent<ShapeRenderer>();
  TerainStyle::ForMap(MapId::COUNTRY_SIDE).ApplyTo(*renderer);
  auto* collider = terain->AddComponent<EdgeCollider2D>();
  collider->SetPoints({});
  collider->SetEnabled(false);  // no ground until the first rebuild
  terain->AddComponent<SplineShapeTerain>();
  return terain;
}

}  // namespace

REGISTER_TEMPLATE(MapPath::DEFAULT_TERAIN_TEMPLATE, BuildTerain);
