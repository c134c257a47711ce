/*
 * Turns pointer events into listener callbacks. Each handler lets Selectable act first, except the
 * click. Presses and enters are reported only while interactable and are counted; releases and
 * exits depend on that count instead.
 */
#include "platform/ui/Button.h"

#include "platform/Handle.h"

unsigned Button::PointerCapabilities() const { return Selectable::PointerCapabilities() | POINTER_CLICK; }

void Button::Click() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  ++reportedDowns;
  // A listener may destroy the button, so the handle is tested before members are touched again.
  Handle<Button> self(this);
  onPointerDown.Invoke();
  if (self) ApplyTransition();
}

void Button::OnPointerUp(const PointerData& data) {
  Selectable::OnPointerUp(data);
  // A press that was reported is always released, even if the button turned off meanwhile.
  if (reportedDowns == 0) return;
  --reportedDowns;
  Handle<Button> self(this);
  onPointerUp.Invoke();
  if (self) ApplyTransition();
}

void Button::OnPointerClick(const PointerData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerEnter(const PointerData& data) {
  Selectable::OnPointerEnter(data);
  if (!IsInteractable()) return;
  ++reportedEnters;
  onPointerEnter.Invoke();
}

void Button::OnPointerExit(const PointerData& data) {
  Selectable::OnPointerExit(data);
  if (reportedEnters == 0) return;
  --reportedEnters;
  onPointerExit.Invoke();
}

// With both counts at zero, a later release or exit fires no callback until a new press or enter
// is reported.
void Button::OnDisable() {
  reportedDowns = 0;
  reportedEnters = 0;
  Selectable::OnDisable();
}
