/*
 * Adds sound, scaling and dimming to the toolkit's button by overriding its pointer handlers.
 * Awake records the normal scale and colours, and every later look is computed from that record,
 * so pressing and releasing can repeat without drift. Each handler runs the base one first for the
 * click logic and then changes the look, provided the button still exists.
 */
#include "screens/widgets/BaseButton.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void BaseButton::Awake() {
  Button::Awake();
  // The look comes from here alone; the toolkit's tints would double it.
  tintTransition = false;
  // Record has to come before SetEnable, which dims only what is in graphics. An earlier SetEnable
  // call still counts, because isEnable is applied here.
  Record();
  SetEnable(isEnable);
}

void BaseButton::Record() {
  normalScale = gameObject()->transform().localScale;
  graphics.clear();
  if (auto* own = gameObject()->GetComponent<Image>()) graphics.push_back({own, own->color});
  // Takes one graphic per direct child, a Text before an Image; deeper descendants are not dimmed.
  for (const auto& child : gameObject()->children()) {
    Graphic* g = child->GetComponent<Text>();
    if (!g) g = child->GetComponent<Image>();
    if (g) graphics.push_back({g, g->color});
  }
}

void BaseButton::SetEnable(bool enable) {
  interactable = enable;
  isEnable = enable;
  if (changeColor) ApplyAlpha(enable ? 1.0f : disableAlphaRatio);
}

// Works from the recorded colour, not the current one. A normal alpha of 0.5 becomes 0.3 at factor
// 0.6 however often it is applied, and factor 1 restores 0.5. A colour set elsewhere after Record
// is overwritten here.
void BaseButton::ApplyAlpha(float factor) {
  for (Recorded& r : graphics) {
    Graphic* g = r.graphic.Get();
    if (!g) continue;
    Color c = r.normal;
    c.a *= factor;
    g->color = c;
  }
}

void BaseButton::PlaySound() {
  if (soundFrame == Time::frameCount) return;
  soundFrame = Time::frameCount;
  UiSound::Play(sound);
}

void BaseButton::ShowPressed() {
  if (!IsInteractable()) return;
  // Assigned from normalScale, so an enter followed by a down gives 1.2 and not 1.44.
  if (useScale) gameObject()->transform().localScale = normalScale * PRESSED_SCALE;
  if (changeColor && useFade) ApplyAlpha(disableAlphaRatio);
}

void BaseButton::ShowNormal() {
  if (!IsInteractable()) return;
  if (useScale) gameObject()->transform().localScale = normalScale;
  if (changeColor) ApplyAlpha(1.0f);
}

void BaseButton::OnPointerDown(const PointerData& data) {
  PlaySound();
  // The base handler can lead to this button being destroyed; the handle then tests false and no
  // member is touched.
  Handle<BaseButton> self(this);
  Button::OnPointerDown(data);
  if (self) ShowPressed();
}

void BaseButton::OnPointerUp(const PointerData& data) {
  Handle<BaseButton> self(this);
  Button::OnPointerUp(data);
  if (self) ShowNormal();
}

void BaseButton::OnPointerEnter(const PointerData& data) {
  Handle<BaseButton> self(this);
  Button::OnPointerEnter(data);
  // A finger sliding onto the button, as on a phone; a mouse merely hovering does nothing.
  bool pressing = data.pointerId != 0 || Input::PointerHeld();
  if (!self || !pressing) return;
  PlaySound();
  ShowPressed();
}

void BaseButton::OnPointerExit(const PointerData& data) {
  Handle<BaseButton> self(this);
  Button::OnPointerExit(data);
  if (self) ShowNormal();
}
