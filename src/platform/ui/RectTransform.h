#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Transform.h"

class Canvas;
class GameObject;

// The layout rectangle of an interface element, a component next to the object's Transform.
// Canvas units: the canvas's reference pixels (1280x720 by default), origin at the canvas
// centre, y up. Anchors are fractions of the parent's rectangle ((0, 0) its bottom-left,
// (1, 1) its top-right); the pivot is the fraction of the own rectangle the object's position
// sits at. As in the common engines, the Transform's localPosition is the pivot's position
// relative to the parent's pivot, and AnchoredPosition is the same point relative to the
// anchors: moving the Transform (tweens, SetParent) moves the element, and when the parent's
// size changes the element keeps its AnchoredPosition. The Transform's scale and rotation apply
// about the pivot.
class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rect
  Vector2 anchorMax{0.5f, 0.5f};  // fractions of the parent's rect
  Vector2 pivot{0.5f, 0.5f};      // fractions of the own rect
  Vector2 sizeDelta{100, 100};    // canvas units: own size minus the span between the anchors
  float drawScale = 1.0f;         // extra scale about the pivot for drawing only (pressed buttons)

  // The object's RectTransform, added when it has none.
  static RectTransform* Of(GameObject* object);

  // Canvas units: the pivot relative to the anchors' reference point (the anchors interpolated
  // by the pivot).
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // AnchoredPosition when it is known without walking the parents (laid out, and the Transform
  // not moved since); false otherwise. For per-frame code that mostly finds a marker in place.
  bool KnownAnchoredPosition(Vector2* out) const;
  // Canvas units: the bottom-left corner relative to the anchorMin point, the top-right corner
  // relative to the anchorMax point. Setting one keeps the other corner in place.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 offset);
  void SetOffsetMax(Vector2 offset);

  // Sets both anchors, keeping AnchoredPosition and sizeDelta.
  void SetAnchors(Vector2 min, Vector2 max);
  // Fills the parent: anchors (0, 0)..(1, 1), both offsets zero.
  void Stretch();
  // Canvas units: sets the own size with the current anchors (sizeDelta follows).
  void SetSize(Vector2 size);

  // The own rectangle in canvas units of the object's local space: x, y the bottom-left corner
  // relative to the pivot.
  Rect GetRect() const;
  Vector2 Size() const;  // canvas units

  // The root canvas this element is drawn on, or null outside any canvas.
  Canvas* GetCanvas() const;
  bool IsCanvasRoot() const;
  // Local canvas units of this object to the canvas's units (origin centre, y up).
  Affine2D LocalToCanvas() const;
  // Local canvas units to window pixels (origin top left, y down) of the current target.
  Affine2D LocalToScreen() const;
  Vector2 LocalToScreenPoint(Vector2 local) const;
  // Window pixels to local canvas units; false when the element is collapsed (scale 0).
  bool ScreenToLocalPoint(Vector2 screenPx, Vector2* local) const;
  // The bounding box of the rectangle in window pixels: x, y the top-left corner.
  Rect GetScreenRect() const;
  // The bounding box of the rectangle in another element's local canvas units.
  Rect GetRectIn(const RectTransform& other) const;
  bool ContainsScreenPoint(Vector2 screenPx) const;

  // Layout internals: the parent's rect and the anchors' reference point in the parent's space.
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  Rect RectIn(const Rect& parentRect) const;
  // RectIn for an element below a root canvas (so never a root itself): skips that check, which
  // the layout pass would otherwise pay on every element of every frame.
  Rect ChildRectIn(const Rect& parentRect) const;
  // Brings the Transform's localPosition in line with AnchoredPosition (or takes a position
  // someone wrote to the Transform since the last call). Run by the UiSystem every frame.
  void Sync() const;
  void SyncWith(const Rect& parentRect) const;

 private:
  Rect ParentRectBelowRoot() const;  // ParentRect of an element that is not a root canvas

  mutable Vector2 anchoredPosition{0, 0};
  mutable Vector2 lastLocal{0, 0};  // the localPosition the last Sync left behind
  mutable bool synced = false;
};
