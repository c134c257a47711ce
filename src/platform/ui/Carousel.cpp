/*
 * Adds settling on one element to a scroll view. Drag release, the wheel and callers all go
 * through SnapTo, which either jumps or sets a target that LateUpdate glides towards. Both routes
 * end in Settle, which records the selection and reports it if asked. While a glide runs,
 * LateUpdate bypasses the base class's update.
 */
#include "platform/ui/Carousel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/ScrollMath.h"

Carousel::Carousel() {
  horizontal = true;
  vertical = false;
  movementType = MovementType::UNRESTRICTED;
  inertia = false;
}

int Carousel::ElementCount() const {
  RectTransform* c = content.Get();
  if (!c) return 0;
  int n = 0;
  for (const auto& child : c->gameObject()->children())
    if (child->activeSelf() && child->GetComponent<RectTransform>()) ++n;
  return n;
}

RectTransform* Carousel::Element(int index) const {
  RectTransform* c = content.Get();
  if (!c || index < 0) return nullptr;
  int n = 0;
  for (const auto& child : c->gameObject()->children()) {
    if (!child->activeSelf()) continue;
    RectTransform* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    // Counts by the same conditions as ElementCount, so the indices of both agree.
    if (n++ == index) return rt;
  }
  return nullptr;
}

Vector2 Carousel::DeltaTo(int index) const {
  RectTransform* view = ViewRect();
  RectTransform* element = Element(index);
  if (!view || !element) return {0, 0};
  Rect v = view->GetRect();
  Rect e = element->GetRectIn(*view);
  // Viewport middle minus element middle: with the view centred on 0 and the element on 300, the
  // content must move by -300.
  Vector2 d{(v.x + 0.5f * v.width) - (e.x + 0.5f * e.width), (v.y + 0.5f * v.height) - (e.y + 0.5f * e.height)};
  if (!horizontal) d.x = 0.0f;
  if (!vertical) d.y = 0.0f;
  return d;
}

int Carousel::NearestElement() const {
  int n = ElementCount(), best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < n; ++i) {
    float d = DeltaTo(i).Magnitude();
    // The strict comparison gives a tie to the lower index.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void Carousel::SnapTo(int index, bool animate, bool notify) {
  int n = ElementCount();
  if (n == 0) return;
  target = std::clamp(index, 0, n - 1);
  notifyOnSettle = notify;
  velocity = {0, 0};
  if (!animate) {
    if (RectTransform* c = content.Get()) SetContentAnchoredPosition(c->AnchoredPosition() + DeltaTo(target));
    Settle();
    return;
  }
  snapping = true;
  snapVelocity = {0, 0};
}

void Carousel::Settle() {
  snapping = false;
  snapVelocity = {0, 0};
  velocity = {0, 0};
  selected = target;
  ReportIfMoved();
  // Invoked last, so a handler that calls SnapTo starts from a finished state and its new glide is
  // not overwritten.
  if (notifyOnSettle) onSelected.Invoke(selected);
}

void Carousel::OnInitializePotentialDrag(const PointerData& data) {
  ScrollRect::OnInitializePotentialDrag(data);
  snapping = false;
}

void Carousel::OnBeginDrag(const PointerData& data) {
  snapping = false;
  selectedAtDragStart = selected;
  ScrollRect::OnBeginDrag(data);
}

void Carousel::OnEndDrag(const PointerData& data) {
  ScrollRect::OnEndDrag(data);
  int n = ElementCount();
  if (n == 0) return;
  int next = NearestElement();
  // A flick moves on even when the drag was too short to reach the next element. Moving the
  // content left (or up, in a column) brings the following elements in.
  float speed = horizontal ? -velocity.x : velocity.y;
  // Applies only if the nearest element is still the starting one. Released at speed 800 on
  // element 2, it goes to 3; SnapTo clamps a step past either end.
  if (std::fabs(speed) > flickSpeed && next == selectedAtDragStart) next += speed > 0.0f ? 1 : -1;
  SnapTo(next, true, true);
}

void Carousel::OnScroll(Vector2 notches) {
  float step = std::fabs(notches.y) >= std::fabs(notches.x) ? -notches.y : notches.x;
  if (step == 0.0f) return;
  // During a glide the step counts from its target, so quick notches add up.
  SnapTo((snapping ? target : selected) + (step > 0.0f ? 1 : -1), true, true);
}

void Carousel::LateUpdate() {
  if (!snapping) {
    ScrollRect::LateUpdate();
    return;
  }
  EnsureMask();
  RectTransform* c = content.Get();
  float dt = Time::unscaledDeltaTime;
  if (!c || dt <= 0.0f) return;
  // Elements may have disappeared since the glide began.
  if (target >= ElementCount()) target = std::max(0, ElementCount() - 1);
  Vector2 d = DeltaTo(target);
  // Within half a unit the rest is covered in one step, so the glide ends exactly on the element.
  if (d.Magnitude() < 0.5f) {
    SetContentAnchoredPosition(c->AnchoredPosition() + d);
    Settle();
    return;
  }
  Vector2 now = c->AnchoredPosition();
  // The goal is recomputed from the current position each frame, so it follows a layout that
  // changes during the glide.
  Vector2 next{ScrollMath::SmoothDamp(now.x, now.x + d.x, &snapVelocity.x, snapTime, dt),
               ScrollMath::SmoothDamp(now.y, now.y + d.y, &snapVelocity.y, snapTime, dt)};
  SetContentAnchoredPosition(next);
  ReportIfMoved();
}
