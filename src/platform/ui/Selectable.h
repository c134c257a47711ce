#pragma once
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

// Base of the controls a player works (Button, Slider, InputField): the interactable switch and
// the visual states. A control that is not interactable, or sits under a CanvasGroup that is
// not, still blocks pointers (its graphic is hit) but reports nothing.
class Selectable : public Behaviour, public PointerHandler {
 public:
  bool interactable = true;
  // The graphic tinted by the states; when unset, the Graphic on the same object.
  Handle<Graphic> targetGraphic;
  bool tintTransition = true;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Drawn scale while pressed (1 keeps the size); only the drawing scales, not the hit area.
  float pressedScale = 1.0f;

  // interactable, and every enclosing CanvasGroup lets controls react.
  bool IsInteractable() const;
  // Held down by a pointer that is still over it.
  bool IsPressed() const { return pressCount > 0 && hoverCount > 0; }
  bool IsHighlighted() const { return hoverCount > 0; }

  unsigned PointerCapabilities() const override;
  void OnPointerDown(const PointerData& data) override;
  void OnPointerUp(const PointerData& data) override;
  void OnPointerEnter(const PointerData& data) override;
  void OnPointerExit(const PointerData& data) override;

  // The UiSystem's selection: the control pressed last. Another press elsewhere deselects it.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  void OnDisable() override;
  void LateUpdate() override;
  // Applies the state's tint and scale now (done every frame in LateUpdate).
  void ApplyTransition();

 protected:
  Graphic* ResolvedGraphic() const;
  int pressCount = 0;  // pointers holding it down
  int hoverCount = 0;  // pointers over it
};
