/*
 * Sends copies of a counter's icon flying to that counter. Launch converts a world point and Burst
 * repeats a canvas point with growing delays; both go through LaunchFromCanvas, which creates the
 * picture and hands it to AppUtilsCurve. The landing callback destroys the picture and pops the
 * icon.
 */
#include "screens/widgets/CounterFlight.h"

#include <string>

#include "core/AppUtilsCurve.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Null for a missing or inactive counter, or one without a sibling named "Icon". The launch
// methods rely on this as their check for whether the counter is shown.
Transform* IconOf(Text* counterText) {
  if (counterText == nullptr || !counterText->gameObject()->activeInHierarchy()) return nullptr;
  Transform* parent = counterText->transform()->parent();
  return parent ? parent->Find("Icon") : nullptr;
}
}  // namespace

GameObject* CounterFlight::LaunchFromCanvas(Text* counterText, Vector2 canvasPos, float delay) {
  Transform* icon = IconOf(counterText);
  Canvas* canvas = icon ? counterText->rectTransform()->GetCanvas() : nullptr;
  if (canvas == nullptr) return nullptr;
  // The target is read once, so the flight does not follow an icon that moves afterwards.
  const Vector3 target = icon->GetPosition();
  // Already there: nothing to fly (and a flight of length zero never lands).
  if (Vector2::Distance(canvasPos, Vector2{target.x, target.y}) < 1.0f) return nullptr;
  const Image* iconImage = icon->gameObject()->GetComponent<Image>();

  GameObject* flying = GameObject::Create("FlyingToCounter", canvas->gameObject());
  RectTransform::Of(flying)->sizeDelta = {SIZE, SIZE};
  auto* image = flying->AddComponent<Image>();
  image->sprite = iconImage ? iconImage->sprite : std::string("Sprites/UI/IconCoin");
  image->preserveAspect = true;
  image->raycastTarget = false;
  // A delayed picture would otherwise sit at its starting point until it leaves; the show callback
  // turns it on.
  image->SetEnabled(delay <= 0.0f);
  flying->transform().SetPosition({canvasPos.x, canvasPos.y, 0.0f});

  // Screen and counter can disappear during the flight, so the callbacks hold handles and check
  // them rather than keep raw pointers.
  Handle<GameObject> alive(flying);
  Handle<GameObject> iconObject(icon->gameObject());
  auto show = [alive] {
    if (GameObject* f = alive.Get())
      if (auto* i = f->GetComponent<Image>()) i->SetEnabled(true);
  };
  AppUtilsCurve::DoCurve(
      &flying->transform(), target, AXIS, DURATION, delay,
      [alive, iconObject] {
        if (GameObject* f = alive.Get()) GameObject::Destroy(f);
        GameObject* i = iconObject.Get();
        if (i == nullptr) return;
        // Pops overlap in a burst, as pictures land 0.07 s apart and a pop lasts 0.18 s. Killing
        // the running one lets the new pop start at 1.25 and still end at exactly 1.
        Tweens::Kill(i);
        i->transform().localScale = {1.25f, 1.25f, 1.0f};
        Tweens::Scale(&i->transform(), {1, 1, 1}, 0.18f)->SetEase(Ease::OUT_QUAD).SetLink(i);
      },
      show);
  return flying;
}

GameObject* CounterFlight::Launch(Text* counterText, Vector3 worldPos) {
  // Checked first because the next line dereferences counterText.
  if (IconOf(counterText) == nullptr) return nullptr;
  Canvas* canvas = counterText->rectTransform()->GetCanvas();
  return LaunchFromCanvas(counterText, AppUtilsCurve::WorldToUISpace(canvas, worldPos));
}

// The five pictures leave at 0, 0.07, 0.14, 0.21 and 0.28 s, so the last lands after about 0.83 s.
// The result is 0 when the counter is not shown or the start is already at the icon.
int CounterFlight::Burst(Text* counterText, Vector2 canvasPos) {
  int launched = 0;
  for (int k = 0; k < BURST; ++k)
    if (LaunchFromCanvas(counterText, canvasPos, BURST_GAP * static_cast<float>(k)) != nullptr) ++launched;
  return launched;
}
