#pragma once
#include "platform/Handle.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

// A value from 0 to 1 set by pressing or dragging along the control. The fill is stretched from
// the start of its parent's rectangle to the value; the handle sits at the value.
class Slider : public Selectable {
 public:
  enum class Direction { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

  Handle<RectTransform> fillRect;    // its anchors follow the value
  Handle<RectTransform> handleRect;  // its anchors follow the value
  Direction direction = Direction::LEFT_TO_RIGHT;
  bool wholeSteps = false;  // snaps to multiples of 1 / steps
  int steps = 10;
  CallbackList<float> onValueChanged;

  float Value() const { return value; }  // 0..1
  // Clamps (and snaps); reports a change through onValueChanged.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value a pointer at the window pixel would set.
  float ValueAtScreenPoint(Vector2 screenPx) const;

  unsigned PointerCapabilities() const override;
  bool DragWithoutThreshold() const override { return true; }
  void OnPointerDown(const PointerData& data) override;
  void OnDrag(const PointerData& data) override;
  void LateUpdate() override;
  // Places the fill and the handle for the value (done every frame in LateUpdate).
  void UpdateVisuals();

 private:
  float Clean(float v) const;
  float value = 0.0f;
};
