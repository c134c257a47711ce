/*
 * Flies a coin image from a world position to the "Icon" next to a counter text, then destroys the
 * coin and lets the icon bounce.
 */
#include "race/CoinFlight.h"

#include "core/AppUtilsCurve.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

GameObject* CoinFlight::Launch(Text* counterText, Vector3 worldPos) {
  if (counterText == nullptr || !counterText->gameObject()->activeInHierarchy()) return nullptr;
  Canvas* canvas = counterText->rectTransform()->GetCanvas();
  Transform* parent = counterText->transform()->parent();
  Transform* icon = parent ? parent->Find("Icon") : nullptr;
  // Checked before anything is created, so a null return leaves no coin behind.
  if (canvas == nullptr || icon == nullptr) return nullptr;

  GameObject* coin = GameObject::Create("FlyingCoin", canvas->gameObject());
  RectTransform::Of(coin)->sizeDelta = {SIZE, SIZE};
  auto* image = coin->AddComponent<Image>();
  image->sprite = "Sprites/UI/IconCoin";
  image->raycastTarget = false;
  const Vector2 start = AppUtilsCurve::WorldToUISpace(canvas, worldPos);
  coin->transform().SetPosition({start.x, start.y, 0.0f});

  // The callback runs after the flight, when either object may be gone. Each handle is resolved
  // separately, so the coin is still destroyed when the icon no longer exists.
  Handle<GameObject> alive(coin);
  Handle<GameObject> iconObject(icon->gameObject());
  AppUtilsCurve::DoCurve(&coin->transform(), icon->GetPosition(), AXIS, DURATION, 0.0f, [alive, iconObject] {
    if (GameObject* c = alive.Get()) GameObject::Destroy(c);
    GameObject* i = iconObject.Get();
    if (i == nullptr) return;
    // Coins can land in quick succession; ending the earlier bounce keeps two scale tweens from
    // working on the icon at once.
    Tweens::Kill(i);
    i->transform().localScale = {1.25f, 1.25f, 1.0f};
    Tweens::Scale(&i->transform(), {1, 1, 1}, 0.18f)->SetEase(Ease::OUT_QUAD).SetLink(i);
  });
  return coin;
}
