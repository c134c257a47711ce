#pragma once
#include "platform/Math.h"
#include "platform/ui/PointerData.h"

// A component that takes pointer events from the UiSystem. The event goes to the nearest
// handler at or above the hit element that declares the event in PointerCapabilities().
// Implemented by components (Button, Slider, ScrollRect, InputField, or game code).
class PointerHandler {
 public:
  enum Capability : unsigned {
    POINTER_DOWN = 1u << 0,
    POINTER_UP = 1u << 1,
    POINTER_CLICK = 1u << 2,
    POINTER_ENTER = 1u << 3,
    POINTER_EXIT = 1u << 4,
    POINTER_DRAG = 1u << 5,
    POINTER_SCROLL = 1u << 6,
  };

  virtual ~PointerHandler() = default;
  virtual unsigned PointerCapabilities() const = 0;
  // True: a drag begins with the first move (sliders); false: once past the drag threshold.
  virtual bool DragWithoutThreshold() const { return false; }

  virtual void OnPointerDown(const PointerData& /*data*/) {}
  virtual void OnPointerUp(const PointerData& /*data*/) {}
  virtual void OnPointerClick(const PointerData& /*data*/) {}
  virtual void OnPointerEnter(const PointerData& /*data*/) {}
  virtual void OnPointerExit(const PointerData& /*data*/) {}
  // To the drag handler under a new press, before any drag (a scroll view stops moving here).
  virtual void OnInitializePotentialDrag(const PointerData& /*data*/) {}
  virtual void OnBeginDrag(const PointerData& /*data*/) {}
  virtual void OnDrag(const PointerData& /*data*/) {}
  virtual void OnEndDrag(const PointerData& /*data*/) {}
  // Mouse wheel over the handler, in notches (y away from the user).
  virtual void OnScroll(Vector2 /*notches*/) {}
};
