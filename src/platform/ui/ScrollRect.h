#pragma once
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

// A view that scrolls its content by dragging (and by the mouse wheel): with inertia after a
// release and an elastic pull back when dragged past the content's ends. The content is drawn
// clipped to the viewport (a RectMask is added to it). The content should be a child of the
// viewport without scale, so that both measure in the same canvas units. A press that turns
// into a drag cancels the click of the button under it.
class ScrollRect : public Behaviour, public PointerHandler {
 public:
  enum class MovementType {
    UNRESTRICTED,  // no ends
    ELASTIC,       // may be pulled past an end and springs back
    CLAMPED,       // stops at the ends
  };

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // the visible area; null: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::ELASTIC;
  float elasticity = 0.1f;          // seconds the spring back takes, about
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second of gliding
  float scrollSensitivity = 40.0f;  // canvas units per wheel notch
  // Normalized position (see NormalizedPosition) whenever the content or its bounds moved.
  CallbackList<Vector2> onValueChanged;

  Vector2 Velocity() const { return velocity; }  // canvas units per second
  void SetVelocity(Vector2 v) { velocity = v; }
  void StopMovement() { velocity = {0, 0}; }
  bool IsDragging() const { return dragging; }

  // 0..1 per axis: x 0 shows the content's left end, 1 its right end; y 0 the bottom, 1 the top.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);
  RectTransform* ViewRect() const;

  unsigned PointerCapabilities() const override { return POINTER_DRAG | POINTER_SCROLL; }
  void OnInitializePotentialDrag(const PointerData& data) override;
  void OnBeginDrag(const PointerData& data) override;
  void OnDrag(const PointerData& data) override;
  void OnEndDrag(const PointerData& data) override;
  void OnScroll(Vector2 notches) override;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  struct Bounds {
    Vector2 min, max;
    Vector2 Size() const { return max - min; }
  };
  Bounds ViewBounds() const;     // the viewport, in its own units
  Bounds ContentBounds() const;  // the content in the viewport's units (a small content is padded out)
  // How far the content would have to move back after moving by delta to be within its ends.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  // Reports onValueChanged when anything moved since the last report.
  void ReportIfMoved();
  void EnsureMask() const;

  bool dragging = false;
  Vector2 velocity{0, 0};

 private:
  Vector2 pointerStartLocal{0, 0};
  Vector2 contentStartPosition{0, 0};
  Vector2 prevPosition{0, 0};
  Bounds prevContentBounds{};
  Bounds prevViewBounds{};
  bool hasPrev = false;
  bool scrolling = false;
};
