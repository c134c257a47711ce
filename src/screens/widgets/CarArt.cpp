/*
 * Draws a car as a body image plus one image per wheel, using only the template data. Build first
 * finds the rectangle that encloses body and wheels, then derives one scale and one centre from
 * it, and finally places each picture with both.
 */
#include "screens/widgets/CarArt.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "screens/widgets/UiKit.h"
#include "vehicle/CarTemplateData.h"

void CarArt::Build(GameObject* holder, int carId, Vector2 box) {
  if (!holder) return;
  UiKit::ClearChildren(holder);
  const CarTemplateData data = CarTemplateData::Load(carId);
  const CarTemplateData::SpriteFrame& frame = data.bodySprite;
  Vector2 lo{frame.offsetX - frame.width / 2, frame.offsetY - frame.height / 2};
  Vector2 hi{frame.offsetX + frame.width / 2, frame.offsetY + frame.height / 2};
  // Wheels may stick out below or beside the body, so they widen the bounds; otherwise they could
  // end up outside the box.
  for (const CarTemplateData::Wheel& w : data.wheels) {
    lo = {std::min(lo.x, w.x - w.radius), std::min(lo.y, w.y - w.radius)};
    hi = {std::max(hi.x, w.x + w.radius), std::max(hi.y, w.y + w.radius)};
  }
  const Vector2 extent = hi - lo;
  // The smaller ratio keeps the proportions and fits both sides: an extent of 3 x 1.5 in a 300 x
  // 120 box gives min(100, 80) = 80, a picture of 240 x 120. The 0.1 floor avoids dividing by zero
  // for an empty extent.
  const float scale = std::min(box.x / std::max(extent.x, 0.1f), box.y / std::max(extent.y, 0.1f));
  const Vector2 middle = (lo + hi) * 0.5f;
  // Subtracting middle puts the centre of the whole car, not of its body, on the centre of holder.
  auto place = [&](const std::string& name, const std::string& sprite, Vector2 at, Vector2 size) {
    Image* image = UiKit::AddImage(holder, name, sprite, UiKit::CENTER, (at - middle) * scale, size * scale);
    image->raycastTarget = false;
  };
  place("Body", "Sprites/Car/Skins/Car_" + std::to_string(carId) + "_0", {frame.offsetX, frame.offsetY},
        {frame.width, frame.height});
  // A template that names no wheel sprite falls back to the one numbered after the car.
  const std::string wheel = data.wheelSprite.empty() ? "Sprites/Car/Wheel_" + std::to_string(carId) : data.wheelSprite;
  for (const CarTemplateData::Wheel& w : data.wheels)  // in front of the body, as on the road
    place("Wheel", wheel, {w.x, w.y}, {w.radius * 2, w.radius * 2});
}
