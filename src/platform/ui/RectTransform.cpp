/*
 * Places an element from its anchors, pivot and sizeDelta, and keeps anchoredPosition and the
 * Transform's localPosition in agreement. Sizes come from walking up to the root canvas and
 * resolving each parent's rectangle on the way back. SyncWith settles which of the two positions
 * is newer, and the getters run it first, which is why that state is mutable. Conversions to
 * canvas or window units multiply the element matrices up the same chain.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/render/RenderPass.h"
#include "platform/ui/Canvas.h"

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Affine2D ElementMatrix(const GameObject* o) {
  const Transform& t = o->transform();
  return Affine2D::Trs({t.localPosition.x, t.localPosition.y}, t.localRotation, {t.localScale.x, t.localScale.y});
}

Rect Bounds(const Affine2D& m, const Rect& r) {
  // All four corners are needed: a rotation can make any of them the extreme one, and a y flip
  // swaps bottom and top.
  Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                  m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

RectTransform* RectTransform::Of(GameObject* object) {
  if (!object) return nullptr;
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

bool RectTransform::IsCanvasRoot() const {
  const Canvas* c = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
  return c && c->IsRootCanvas();
}

Canvas* RectTransform::GetCanvas() const {
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsRootCanvas()) return c;
  return nullptr;
}

Rect RectTransform::ParentRect() const {
  if (!gameObject() || IsCanvasRoot()) return {};
  return ParentRectBelowRoot();
}

Rect RectTransform::ParentRectBelowRoot() const {
  GameObject* p = gameObject()->parent();
  if (!p) return {};
  if (const Canvas* c = p->GetComponent<Canvas>(); c && c->IsRootCanvas()) return c->RootRect();
  // The parent is not a root canvas either, so its own checks can be skipped all the way up.
  const RectTransform* prt = p->GetComponent<RectTransform>();
  // A parent without a RectTransform counts as an empty rectangle at its origin, so the child's
  // size is then its sizeDelta alone.
  return prt ? prt->ChildRectIn(prt->ParentRectBelowRoot()) : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  // With anchors 0 and 1 and pivot 0.25, the reference point lies a quarter of the way across the
  // parent.
  Vector2 a = anchorMin + Mul(anchorMax - anchorMin, pivot);
  return {parentRect.x + parentRect.width * a.x, parentRect.y + parentRect.height * a.y};
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  if (IsCanvasRoot()) return gameObject()->GetComponent<Canvas>()->RootRect();
  return ChildRectIn(parentRect);
}

Rect RectTransform::ChildRectIn(const Rect& parentRect) const {
  Vector2 span = anchorMax - anchorMin;
  // In a parent 400 wide, anchors 0 to 1 with a sizeDelta of -20 give a width of 380. With pivot
  // 0.5 the rectangle then starts at -190.
  Vector2 size{parentRect.width * span.x + sizeDelta.x, parentRect.height * span.y + sizeDelta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const { return RectIn(ParentRect()); }

Vector2 RectTransform::Size() const {
  Rect r = GetRect();
  return {r.width, r.height};
}

void RectTransform::Sync() const {
  if (!gameObject() || IsCanvasRoot()) return;
  SyncWith(ParentRectBelowRoot());
}

// A localPosition that differs from lastLocal was written by other code and wins. Otherwise
// anchoredPosition wins and the element follows its anchors: if the reference point goes from 100
// to 150 with an anchored position of 10, localPosition goes from 110 to 160.
void RectTransform::SyncWith(const Rect& parentRect) const {
  if (!gameObject()) return;
  Transform* t = transform();
  Vector2 ref = AnchorReference(parentRect);
  Vector2 local{t->localPosition.x, t->localPosition.y};
  // Before the first layout a local position of exactly (0, 0) counts as unset, so
  // anchoredPosition keeps its value.
  if (!synced) {
    // A position given to the Transform before the first layout is kept.
    if (local.x != 0.0f || local.y != 0.0f) anchoredPosition = local - ref;
    synced = true;
  } else if (local != lastLocal) {
    anchoredPosition = local - ref;  // moved through the Transform since the last layout
  }
  Vector2 placed = ref + anchoredPosition;
  t->localPosition.x = placed.x;
  t->localPosition.y = placed.y;
  // Holds the very values just written, so the exact comparison in the next sync detects only
  // outside changes.
  lastLocal = placed;
}

Vector2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchoredPosition;
}

bool RectTransform::KnownAnchoredPosition(Vector2* out) const {
  if (!synced || !gameObject()) return false;
  const Vector3& local = transform()->localPosition;
  if (local.x != lastLocal.x || local.y != lastLocal.y) return false;
  if (out) *out = anchoredPosition;
  return true;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // One walk up the parents for both syncs: placing this element does not move its parent.
  const bool placed = gameObject() && !IsCanvasRoot();
  const Rect parentRect = placed ? ParentRectBelowRoot() : Rect{};
  if (placed) SyncWith(parentRect);
  anchoredPosition = position;
  synced = true;
  // With synced set and lastLocal equal to the present localPosition, the sync below sees no
  // outside move. It places the element at the new position instead of reading the old one back.
  lastLocal = {transform()->localPosition.x, transform()->localPosition.y};
  if (placed) SyncWith(parentRect);
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(sizeDelta, pivot); }

Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(sizeDelta, Vector2::One() - pivot); }

void RectTransform::SetOffsetMin(Vector2 offset) {
  // The size shrinks by the change and the pivot moves by the share that keeps the far corner
  // still. With pivot 0.5 and width 100, a change of 10 gives width 90 and moves the pivot by 5,
  // so the right edge stays at 5 + 45 = 50.
  Vector2 change = offset - OffsetMin();
  sizeDelta -= change;
  SetAnchoredPosition(AnchoredPosition() + Mul(change, Vector2::One() - pivot));
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  Vector2 change = offset - OffsetMax();
  sizeDelta += change;
  // The pivot moves by its own fraction of the growth, so with pivot 0 the position does not
  // change.
  SetAnchoredPosition(AnchoredPosition() + Mul(change, pivot));
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Read while the old anchors still hold, so that a pending move of the Transform is measured
  // from the right reference point.
  Vector2 keep = AnchoredPosition();
  anchorMin = min;
  anchorMax = max;
  SetAnchoredPosition(keep);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition(Mul(sizeDelta, pivot));
}

void RectTransform::SetSize(Vector2 size) {
  Rect parent = ParentRect();
  Vector2 span = anchorMax - anchorMin;
  // For a size of 300 in a parent of 400 with anchors half the parent apart, sizeDelta becomes
  // 100. The position is untouched, so the element grows about its pivot.
  sizeDelta = {size.x - parent.width * span.x, size.y - parent.height * span.y};
}

Affine2D RectTransform::LocalToCanvas() const {
  Affine2D m;
  for (const GameObject* o = gameObject(); o; o = o->parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsRootCanvas()) break;
    // localPosition may lag behind the layout, so it is brought up to date before the matrix is
    // built from it.
    if (auto* rt = o->GetComponent<RectTransform>()) rt->Sync();
    m = ElementMatrix(o) * m;
  }
  return m;
}

Affine2D RectTransform::LocalToScreen() const {
  if (Canvas* c = GetCanvas()) return c->CanvasToScreen() * LocalToCanvas();
  // Outside a canvas one unit is one pixel, with the origin at the target's centre and y turned to
  // point down.
  Affine2D flip;
  flip.d = -1.0f;
  flip.tx = 0.5f * static_cast<float>(RenderPass::TargetWidth());
  flip.ty = 0.5f * static_cast<float>(RenderPass::TargetHeight());
  return flip * LocalToCanvas();
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 local) const { return LocalToScreen().Apply(local); }

bool RectTransform::ScreenToLocalPoint(Vector2 screenPx, Vector2* local) const {
  Affine2D m = LocalToScreen();
  // A determinant near zero means the matrix has no usable inverse; local is then left unwritten.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  if (local) *local = m.Inverse().Apply(screenPx);
  return true;
}

Rect RectTransform::GetScreenRect() const { return Bounds(LocalToScreen(), GetRect()); }

Rect RectTransform::GetRectIn(const RectTransform& other) const {
  // Goes up to the root and down into the other element's space, so both must lie under the same
  // root.
  Affine2D toOther = other.LocalToCanvas().Inverse() * LocalToCanvas();
  return Bounds(toOther, GetRect());
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPx) const {
  Vector2 local;
  // Tested in local space, so a rotated element is hit by its real shape and not by its bounding
  // box.
  return ScreenToLocalPoint(screenPx, &local) && GetRect().Contains(local);
}
