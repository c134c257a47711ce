/*
 * Turns a pointer position into a value from 0 to 1 and shows it through the anchors of the fill
 * and the handle. A press or drag goes through ValueAtScreenPoint to SetValue, which stores, shows
 * and then reports the value. LateUpdate places the visuals again, so a changed direction shows
 * without a new value.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/GameObject.h"

unsigned Slider::PointerCapabilities() const { return Selectable::PointerCapabilities() | POINTER_DRAG; }

float Slider::Clean(float v) const {
  // NaN is not equal even to itself, so a stored one would defeat the equality test in SetValue.
  if (std::isnan(v)) v = 0.0f;
  v = Mathf::Clamp01(v);
  // With 10 steps, 0.37 becomes round(3.7) / 10 = 0.4.
  if (wholeSteps && steps > 0) v = std::round(v * static_cast<float>(steps)) / static_cast<float>(steps);
  return v;
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clean(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float next = Clean(v);
  // Compared after cleaning, so a drag within one snap step reports nothing.
  if (next == value) return;
  value = next;
  UpdateVisuals();
  onValueChanged.Invoke(value);
}

float Slider::ValueAtScreenPoint(Vector2 screenPx) const {
  // The track is the area the handle (else the fill) moves in.
  const RectTransform* track = nullptr;
  for (const Handle<RectTransform>& h : {handleRect, fillRect})
    if (RectTransform* rt = h.Get(); rt && rt->gameObject()->parent())
      if ((track = rt->gameObject()->parent()->GetComponent<RectTransform>())) break;
  if (!track) track = gameObject()->GetComponent<RectTransform>();
  if (!track) return value;
  Vector2 local;
  if (!track->ScreenToLocalPoint(screenPx, &local)) return value;
  Rect r = track->GetRect();
  bool horizontal = direction == Direction::LEFT_TO_RIGHT || direction == Direction::RIGHT_TO_LEFT;
  // A point 50 from the left edge of a track 200 wide gives 0.25, which the flip for RIGHT_TO_LEFT
  // turns into 0.75.
  float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0.0f) : (r.height > 0 ? (local.y - r.y) / r.height : 0.0f);
  if (direction == Direction::RIGHT_TO_LEFT || direction == Direction::TOP_TO_BOTTOM) t = 1.0f - t;
  return Clean(t);
}

void Slider::OnPointerDown(const PointerData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetValue(ValueAtScreenPoint(data.position));
}

void Slider::OnDrag(const PointerData& data) {
  if (IsInteractable()) SetValue(ValueAtScreenPoint(data.position));
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  bool horizontal = direction == Direction::LEFT_TO_RIGHT || direction == Direction::RIGHT_TO_LEFT;
  bool reversed = direction == Direction::RIGHT_TO_LEFT || direction == Direction::TOP_TO_BOTTOM;
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // lo and hi refer to the sliding axis; the other keeps 0 and 1. At 0.3 the fill spans 0 to
    // 0.3, or 0.7 to 1 when reversed.
    float& lo = horizontal ? mn.x : mn.y;
    float& hi = horizontal ? mx.x : mx.y;
    if (reversed) lo = 1.0f - value;
    else hi = value;
    fill->anchorMin = mn;
    fill->anchorMax = mx;
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed ? 1.0f - value : value;
    Vector2 mn = handle->anchorMin, mx = handle->anchorMax;
    if (horizontal) {
      mn.x = mx.x = at;
      mn.y = 0.0f;
      mx.y = 1.0f;
    } else {
      mn.y = mx.y = at;
      mn.x = 0.0f;
      mx.x = 1.0f;
    }
    handle->anchorMin = mn;
    handle->anchorMax = mx;
  }
}
