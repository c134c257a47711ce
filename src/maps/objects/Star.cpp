/*
 * Bobs the star's icon, reports its distance every frame while the player's car is to its left,
 * and passes the object to PickupCollect when collected. The id drawn in Awake links those reports
 * to their removal.
 */
#include "maps/objects/Star.h"

#include <cmath>

#include "core/GenId.h"
#include "maps/objects/CarPosition.h"
#include "maps/objects/PickupCollect.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "core/RaceReports.h"

void Star::Awake() { starId = GenId::Get(); }

void Star::Start() {
  if (icon == nullptr) return;
  Transform* t = icon->transform();
  const Vector3 base = t->localPosition;
  Tweens::LocalMove(t, {base.x, base.y + BOB_HEIGHT, base.z}, 1.0f)
      ->SetEase(Ease::IN_OUT_SINE)
      .SetLoops(-1, LoopType::YOYO)
      .SetLink(icon->gameObject());
}

void Star::Update() {
  std::optional<float> carX = CarPosition::PlayerCarX();
  if (!carX) return;
  const float starX = transform()->GetPosition().x;
  if (*carX < starX) RaceReports::current->CarNearByStar(starId, std::fabs(starX - *carX));
}

void Star::Collect() {
  // The object lives on through the fade, so a second call in that time must not start another
  // one.
  if (collected) return;
  collected = true;
  if (collider) collider->SetEnabled(false);
  if (fxStar) fxStar->SetActive(false);
  if (icon) Tweens::Kill(icon->gameObject());  // stop bobbing: it floats away now
  // Copied so that the callback does not have to reach into the star.
  const int id = starId;
  PickupCollect::Play(gameObject(), icon, audioCollect, [id] {
    if (RaceReports::current) RaceReports::current->RemoveCarNearByStar(id);
  });
}
