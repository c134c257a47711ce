/*
 * Flies an object onto a target in the x-y plane and maps world points onto a canvas. A flight is
 * kept as distance and angle around the target, both recomputed from the tween's progress and not
 * from the last position. With a positive delay, one tween does the waiting and its completion
 * starts the flight tween; otherwise the flight starts inside the call. The closures share a
 * handle to the object, checked before each use.
 */
#include "core/AppUtilsCurve.h"

#include <utility>

#include "core/AppUtils.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void AppUtilsCurve::DoCurve(Transform* transform, Vector3 target, float axis, float duration, float delay,
                            std::function<void()> finish, std::function<void()> finishDelay) {
  if (!transform) return;
  GameObject* object = transform->gameObject();
  Handle<GameObject> alive(object);
  const Vector3 start = transform->GetPosition();
  const Vector2 d{start.x - target.x, start.y - target.y};
  const float a0 = AppUtils::AngleDeg(d);
  const float r0 = d.Magnitude();

  auto fly = [alive, target, axis, duration, a0, r0, finish = std::move(finish)]() {
    if (!alive) return;
    Transform* t = &alive->transform();
    auto step = [alive, target, axis, a0, r0, finish](float p) {
      if (!alive || r0 == 0.0f) return;
      Transform* tt = &alive->transform();
      // With r0 = 10, a0 = 90 and axis = 0, p = 0.5 gives r = 5 at 45 degrees.
      const float r = (1.0f - p) * r0;
      // At p = 1 the radius is exactly 0, so the object lands on target itself, free of rotation
      // rounding, and finish runs.
      if (r != 0.0f) {
        // The turn is not wrapped: from 170 to -170 it sweeps back through 0.
        const float angle = a0 + (axis - a0) * p;
        Vector2 offset = AppUtils::Rotate(Vector2{r, 0.0f}, angle);
        tt->SetPosition({target.x + offset.x, target.y + offset.y, target.z});
      } else {
        tt->SetPosition(target);
        if (finish) finish();
      }
    };
    if (duration <= 0.0f) {
      step(1.0f);
      return;
    }
    Tweens::Value(0.0f, 1.0f, duration, step)->SetEase(Ease::LINEAR).SetLink(t->gameObject());
  };

  if (delay <= 0.0f) {
    // Runs before the flight even without a delay; fly then checks the handle again.
    if (finishDelay) finishDelay();
    fly();
    return;
  }
  Tweens::Value(0.0f, 1.0f, delay, [](float) {})
      ->SetEase(Ease::LINEAR)
      .SetLink(object)
      .OnComplete([fly = std::move(fly), finishDelay = std::move(finishDelay)]() {
        if (finishDelay) finishDelay();
        fly();
      });
}

Vector2 AppUtilsCurve::WorldToUISpace(Canvas* canvas, Vector3 worldPos) {
  Camera* camera = Camera::main();
  if (!canvas || !camera) return {};
  Vector3 screen = camera->WorldToScreenPoint(worldPos);
  RectTransform* rt = RectTransform::Of(canvas->gameObject());
  Vector2 local;
  if (!rt->ScreenToLocalPoint({screen.x, screen.y}, &local)) return {};
  Vector3 back = canvas->transform()->TransformPoint({local.x, local.y, 0.0f});
  return {back.x, back.y};
}
