#include "screens/widgets/CarPicture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderPass.h"
#include "vehicle/Car.h"
#include "vehicle/CharacterInCar.h"

void CarPicture::Show(GameObject* object) {
  renderers.clear();
  if (!object) return;
  std::vector<Renderer*> found;
  object->GetComponentsInChildren<Renderer>(found, true);
  for (Renderer* r : found) {
    r->SetEnabled(false);
    renderers.emplace_back(r);
  }
}

void CarPicture::Draw(const UiDrawContext& ctx) {
  GameObject* self = gameObject();
  if (!ctx.renderer || renderers.empty()) return;
  const Affine2D world = self->transform().LocalToWorld();
  const float worldScale = std::sqrt(world.a * world.a + world.b * world.b);
  if (worldScale < 1e-6f) return;  // an opening effect starts at scale 0
  Affine2D units;
  units.a = units.d = unitsPerMetre;
  const Affine2D toScreen = ctx.localToScreen * units * world.Inverse();
  const float ppm = toScreen.a;
  if (ppm <= 1e-6f) return;
  RenderContext rc;
  rc.renderer = ctx.renderer;
  rc.widthPx = RenderPass::TargetWidth();
  rc.heightPx = RenderPass::TargetHeight();
  rc.pixelsPerMetre = ppm;
  rc.cameraPosition = {(0.5f * static_cast<float>(rc.widthPx) - toScreen.tx) / ppm,
                       (toScreen.ty - 0.5f * static_cast<float>(rc.heightPx)) / ppm};

  struct Item {
    int layer, order;
    uint64_t sequence;
    Renderer* renderer;
  };
  std::vector<Item> items;
  for (const Handle<Renderer>& h : renderers)
    if (Renderer* r = h.Get(); r && r->gameObject()->activeInHierarchy())
      items.push_back({Renderer::SortingLayerIndex(r->sortingLayer), r->sortingOrder, r->CreationSequence(), r});
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  for (const Item& item : items) item.renderer->Draw(rc);
}

Car* CarPicture::CreateShowcaseCar(GameObject* parent, int carId, int skinId) {
  // Built at the scene's root at its own size, then moved under the picture: under a scaled
  // panel its colliders would be made at the opening effect's zero scale.
  GameObject* object = Resources::Instantiate("Cars/Car" + std::to_string(carId));
  Car* car = object ? object->GetComponentInChildren<Car>(true) : nullptr;
  if (!car) {
    if (object) GameObject::DestroyImmediate(object);
    return nullptr;
  }
  // A picture, not a vehicle: nothing falls or rolls while it is shown.
  std::vector<Rigidbody2D*> bodies;
  object->GetComponentsInChildren<Rigidbody2D>(bodies, true);
  for (Rigidbody2D* body : bodies) body->SetSimulated(false);
  // Nor does it collide; its shapes would otherwise be rebuilt at the effects' zero scale.
  std::vector<Collider2D*> colliders;
  object->GetComponentsInChildren<Collider2D>(colliders, true);
  for (Collider2D* collider : colliders) collider->SetEnabled(false);
  object->SetParent(parent, false);
  object->transform().localPosition = {0, 0, 0};
  car->ChangeSkin(skinId);
  if (car->characterInCar) car->characterInCar->gameObject()->SetActive(false);
  car->SetInFront();
  if (auto* picture = parent->GetComponent<CarPicture>()) picture->Show(object);
  return car;
}
