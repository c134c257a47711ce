#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

class Car;
class GameObject;

// Draws a world object (a car) inside an interface element. The world pass would draw it at
// canvas coordinates read as metres, under the interface, so its renderers are taken over here
// and drawn in their own order at unitsPerMetre, centred on this element.
class CarPicture : public Graphic {
 public:
  static constexpr const char* TYPE_NAME = "CarPicture";

  float unitsPerMetre = 80.0f;  // canvas units the shown car takes per metre

  // Takes over the object's renderers (they stop drawing in the world pass).
  void Show(GameObject* object);
  void Draw(const UiDrawContext& ctx) override;
  bool HitTest(Vector2) const override { return false; }

  // Builds car carId as a still picture under parent (which should carry a CarPicture): no
  // body falls, rolls or collides, painted with skinId, without the name tag. Null when the car
  // template is missing.
  static Car* CreateShowcaseCar(GameObject* parent, int carId, int skinId);

 private:
  std::vector<Handle<Renderer>> renderers;
};
