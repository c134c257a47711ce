#pragma once
#include "platform/ui/CallbackList.h"
#include "platform/ui/ScrollRect.h"

// A scroll view whose elements (the content's active children, in order) settle in the middle
// of the viewport: after a drag it glides to the element nearest the middle (a quick flick moves
// on by at least one) and reports it through onSelected. Sideways by default; set vertical and
// clear horizontal for a column.
class Carousel : public ScrollRect {
 public:
  Carousel();

  float snapTime = 0.12f;     // seconds the settling takes, about
  float flickSpeed = 600.0f;  // canvas units per second: a faster release moves on by one
  // The element settled on, once the content rests there (after a drag, SnapTo, or the wheel).
  CallbackList<int> onSelected;

  int Selected() const { return selected; }
  int ElementCount() const;
  RectTransform* Element(int index) const;
  // The element whose middle is nearest the viewport's middle; -1 without elements.
  int NearestElement() const;
  // Moves to the element: gliding, or at once; notify reports it through onSelected.
  void SnapTo(int index, bool animate = true, bool notify = true);
  bool IsSnapping() const { return snapping; }

  void OnInitializePotentialDrag(const PointerData& data) override;
  void OnBeginDrag(const PointerData& data) override;
  void OnEndDrag(const PointerData& data) override;
  void OnScroll(Vector2 notches) override;
  void LateUpdate() override;

 private:
  // How far the content has to move (in its parent's units) to centre the element.
  Vector2 DeltaTo(int index) const;
  void Settle();

  int selected = 0;
  int target = 0;
  int selectedAtDragStart = 0;
  bool snapping = false;
  bool notifyOnSettle = true;
  Vector2 snapVelocity{0, 0};
};
