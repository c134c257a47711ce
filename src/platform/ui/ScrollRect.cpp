/*
 * Scrolls a content element by changing its anchored position inside a view. The drag and wheel
 * handlers work out a wanted position, CalculateOffset says how far that leaves a gap at an end,
 * and SetContentAnchoredPosition applies the result on the enabled axes. LateUpdate springs back
 * or glides when no drag is on, and measures the release speed while one is. ReportIfMoved runs
 * last, because it stores the positions the next frame compares with. Bounds are in the view's
 * local units.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollMath.h"

namespace {
bool Same(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject() ? RectTransform::Of(gameObject()) : nullptr;
}

void ScrollRect::EnsureMask() const {
  RectTransform* view = ViewRect();
  // Also reached from LateUpdate, so a viewport assigned later gets its mask too.
  if (view && !view->gameObject()->GetComponent<RectMask>()) view->gameObject()->AddComponent<RectMask>();
}

void ScrollRect::Start() { EnsureMask(); }

void ScrollRect::OnDisable() {
  // Drag and speed are dropped, so nothing resumes when the component is enabled again.
  dragging = false;
  velocity = {0, 0};
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* view = ViewRect();
  if (!view) return {};
  Rect r = view->GetRect();
  return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  if (!view || !c) return {};
  Rect r = c->GetRectIn(*view);
  Vector2 size{r.width, r.height};
  Vector2 centre{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
  // A content smaller than the view rests where its pivot says (pivot 0 at the view's start).
  Bounds vb = ViewBounds();
  // The box is grown to the view's size on the side the pivot points away from. With a view 300
  // high, a content 100 high and pivot y 1, the excess is 200 and the centre drops by 100, so the
  // top edge stays where it was.
  Vector2 excess = vb.Size() - size;
  if (excess.x > 0) {
    centre.x -= excess.x * (c->pivot.x - 0.5f);
    size.x = vb.Size().x;
  }
  if (excess.y > 0) {
    centre.y -= excess.y * (c->pivot.y - 0.5f);
    size.y = vb.Size().y;
  }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

// The shift that closes the gap left after moving the content by delta, or zero without a gap.
// With a view from 0 to 100 and a content from -150 to 90, the y offset is 10. ContentBounds is at
// least as large as the view, so a gap can open at one end of an axis but not at both.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  if (movementType == MovementType::UNRESTRICTED) return offset;
  Bounds vb = ViewBounds(), cb = ContentBounds();
  if (horizontal) {
    float minX = cb.min.x + delta.x, maxX = cb.max.x + delta.x;
    float maxOffset = vb.max.x - maxX, minOffset = vb.min.x - minX;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    float minY = cb.min.y + delta.y, maxY = cb.max.y + delta.y;
    float maxOffset = vb.max.y - maxY, minOffset = vb.min.y - minY;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 now = c->AnchoredPosition();
  // A locked axis keeps its present value whatever the caller worked out.
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(const PointerData&) { velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(const PointerData& data) {
  RectTransform* view = ViewRect();
  if (!view || !content.Get()) return;
  Vector2 local;
  if (!view->ScreenToLocalPoint(data.position, &local)) return;
  // Both start values are kept for the whole drag, and OnDrag computes from them each time, so
  // rounding does not build up from one move to the next.
  pointerStartLocal = local;
  contentStartPosition = content->AnchoredPosition();
  dragging = true;
}

void ScrollRect::OnDrag(const PointerData& data) {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  if (!dragging || !view || !c) return;
  Vector2 local;
  if (!view->ScreenToLocalPoint(data.position, &local)) return;
  Vector2 position = contentStartPosition + (local - pointerStartLocal);
  // position is absolute, while CalculateOffset expects the step from where the content is now.
  Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
  position += offset;
  // At this point the position sits exactly at the end. The offset points against the pull, so
  // subtracting the rubber amount lets part of the pull show: 100 past the end of a view of 400
  // shows about 48.
  if (movementType == MovementType::ELASTIC) {
    Vector2 viewSize = ViewBounds().Size();
    if (offset.x != 0.0f) position.x -= ScrollMath::RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0.0f) position.y -= ScrollMath::RubberDelta(offset.y, viewSize.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerData&) { dragging = false; }

void ScrollRect::OnScroll(Vector2 notches) {
  RectTransform* c = content.Get();
  if (!c) return;
  // Wheel away from the user shows what lies above (or, in a sideways view, to the left).
  Vector2 delta{0, 0};
  if (vertical) delta.y = -notches.y * scrollSensitivity;
  // A view that scrolls only sideways also takes the ordinary y wheel; with both axes on, y
  // notches move the content vertically only.
  if (horizontal) delta.x = (vertical ? -notches.x : notches.y - notches.x) * scrollSensitivity;
  Vector2 position = c->AnchoredPosition() + delta;
  // The wheel stops at the ends even for ELASTIC, which allows a drag to go past them.
  if (movementType != MovementType::UNRESTRICTED) position += CalculateOffset(position - c->AnchoredPosition());
  SetContentAnchoredPosition(position);
  velocity = {0, 0};
}

Vector2 ScrollRect::NormalizedPosition() const {
  Bounds vb = ViewBounds(), cb = ContentBounds();
  auto axis = [](float vmin, float cmin, float vsize, float csize) {
    float hidden = csize - vsize;
    // With nothing hidden there is no range to divide by, so the answer is just one end or the
    // other.
    if (hidden <= 0.001f) return vmin > cmin + 0.001f ? 1.0f : 0.0f;
    // With a content of 500 in a view of 200, 300 is hidden; a content starting 75 below the
    // view's bottom gives 0.25.
    return (vmin - cmin) / hidden;
  };
  return {axis(vb.min.x, cb.min.x, vb.Size().x, cb.Size().x), axis(vb.min.y, cb.min.y, vb.Size().y, cb.Size().y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Bounds vb = ViewBounds(), cb = ContentBounds();
  Vector2 anchored = c->AnchoredPosition();
  // The formula of NormalizedPosition solved for the content's edge: at 0.25 with 300 hidden, the
  // edge belongs 75 before the view's.
  float dx = (vb.min.x - position.x * (cb.Size().x - vb.Size().x)) - cb.min.x;
  float dy = (vb.min.y - position.y * (cb.Size().y - vb.Size().y)) - cb.min.y;
  if (horizontal) anchored.x += dx;
  if (vertical) anchored.y += dy;
  SetContentAnchoredPosition(anchored);
}

// The other axis is given its current value, so it stays in place.
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

void ScrollRect::LateUpdate() {
  EnsureMask();
  RectTransform* c = content.Get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime;
  // The drag speed below divides by dt.
  if (dt <= 0.0f) return;
  Vector2 offset = CalculateOffset({0, 0});
  Vector2 position = c->AnchoredPosition();
  if (!dragging && (offset != Vector2{0, 0} || velocity != Vector2{0, 0})) {
    float* pos[2] = {&position.x, &position.y};
    float* vel[2] = {&velocity.x, &velocity.y};
    float off[2] = {offset.x, offset.y};
    // Each axis picks its own motion: spring back from beyond an end, glide, or stop. The glide
    // decays by a power of dt, so a decelerationRate of 0.5 halves the speed in a second at any
    // frame rate.
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::ELASTIC && off[axis] != 0.0f) {
        float smooth = scrolling ? elasticity * 3.0f : elasticity;
        *pos[axis] = ScrollMath::SmoothDamp(*pos[axis], *pos[axis] + off[axis], vel[axis], smooth, dt);
        // Speeds under one unit per second are cut to zero, since the decay alone would only creep
        // towards it.
        if (std::fabs(*vel[axis]) < 1.0f) *vel[axis] = 0.0f;
      } else if (inertia) {
        *vel[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(*vel[axis]) < 1.0f) *vel[axis] = 0.0f;
        *pos[axis] += *vel[axis] * dt;
      } else {
        *vel[axis] = 0.0f;
      }
    }
    // A glide that would pass an end stops on it.
    if (movementType == MovementType::CLAMPED) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging) {
    // The release speed: smoothed over the last frames of the drag.
    Vector2 now = c->AnchoredPosition();
    // prevPosition still holds last frame's place here, because ReportIfMoved has yet to run.
    Vector2 fresh = (now - prevPosition) / dt;
    // A frame of 0.016 s takes 16% of the new speed, and one of 0.1 s or more takes all of it.
    // Holding the pointer still lets the speed fade before release.
    velocity = Vector2::Lerp(velocity, fresh, Mathf::Clamp01(dt * 10.0f));
  }
  ReportIfMoved();
}

void ScrollRect::ReportIfMoved() {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 now = c->AnchoredPosition();
  Bounds cb = ContentBounds(), vb = ViewBounds();
  // A resized content or view counts as a move too, since either can change the normalized
  // position.
  bool moved = !hasPrev || !Same(now, prevPosition) || !Same(cb.min, prevContentBounds.min) ||
               !Same(cb.max, prevContentBounds.max) || !Same(vb.min, prevViewBounds.min) || !Same(vb.max, prevViewBounds.max);
  prevPosition = now;
  prevContentBounds = cb;
  prevViewBounds = vb;
  bool first = !hasPrev;
  hasPrev = true;
  // The first call only records a starting state. The fields are stored before the listeners run,
  // so a scroll made by a listener is noticed at the next comparison.
  if (moved && !first) onValueChanged.Invoke(NormalizedPosition());
}
