/*
 * Counts the pointers that hold and hover over a control and turns the counts into a tint and a
 * drawn scale. The pointer events just change the counts; ApplyTransition reads them in
 * LateUpdate, and OnDisable applies it at once after clearing them.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableFor(gameObject()); }

unsigned Selectable::PointerCapabilities() const { return POINTER_DOWN | POINTER_UP | POINTER_ENTER | POINTER_EXIT; }

void Selectable::OnPointerDown(const PointerData&) { ++pressCount; }
// Stops at 0, so a release that arrives after OnDisable has cleared the count can't make it
// negative and swallow the next press.
void Selectable::OnPointerUp(const PointerData&) { pressCount = std::max(0, pressCount - 1); }
void Selectable::OnPointerEnter(const PointerData&) { ++hoverCount; }
void Selectable::OnPointerExit(const PointerData&) { hoverCount = std::max(0, hoverCount - 1); }

void Selectable::OnDisable() {
  pressCount = 0;
  hoverCount = 0;
  ApplyTransition();
}

void Selectable::LateUpdate() { ApplyTransition(); }

Graphic* Selectable::ResolvedGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::ApplyTransition() {
  bool usable = IsInteractable();
  bool pressed = usable && IsPressed();
  if (tintTransition) {
    if (Graphic* g = ResolvedGraphic()) {
      g->SetTint(!usable ? disabledColor : pressed ? pressedColor : IsHighlighted() ? highlightedColor : normalColor);
    }
  }
  if (gameObject()) {
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->drawScale = pressed ? pressedScale : 1.0f;
  }
}
