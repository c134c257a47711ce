/*
 * Searches the canvases for the graphic drawn last under a screen point. Raycast converts the
 * pixel to each root canvas's units, and HitNode walks that tree depth first, children before the
 * object's own graphics and later ones before earlier ones, so the first hit ends the search.
 * Matrix, parent rectangle and blocking flag travel down as arguments, which limits a group's
 * effect to its own subtree.
 */
#include "platform/ui/UiRaycaster.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace {
Affine2D ChildMatrix(const GameObject* o) {
  const Transform& t = o->transform();
  return Affine2D::Trs({t.localPosition.x, t.localPosition.y}, t.localRotation, {t.localScale.x, t.localScale.y});
}

bool HasEnabledMask(const GameObject* o) {
  for (RectMask* m : o->GetComponents<RectMask>())
    if (m->enabled()) return true;
  return false;
}

UiRaycaster::Hit HitNode(GameObject* o, const Affine2D& parentMatrix, const Rect& parentRect, Vector2 canvasPoint,
                         bool blocks, bool root) {
  RectTransform* rt = o->GetComponent<RectTransform>();
  Rect own{};
  if (root) {
    own = o->GetComponent<Canvas>()->RootRect();
  } else if (rt) {
    // Must come before ChildMatrix reads the transform, so that the test uses the element's place
    // in the current parent rectangle.
    rt->SyncWith(parentRect);
    own = rt->RectIn(parentRect);
  }
  Affine2D m = root ? parentMatrix : parentMatrix * ChildMatrix(o);
  // A collapsed element (scale 0, as when a dialog opens) covers nothing.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return {};
  for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Once a group above lets pointers through, the flag stays false further down until a group
    // that ignores its parents sets it afresh.
    blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
  }
  Vector2 local = m.Inverse().Apply(canvasPoint);
  if (HasEnabledMask(o) && !own.Contains(local)) return {};
  for (int i = o->childCount() - 1; i >= 0; --i) {
    GameObject* child = o->GetChild(i);
    if (!child || !child->activeSelf()) continue;
    if (UiRaycaster::Hit hit = HitNode(child, m, own, canvasPoint, blocks, false)) return hit;
  }
  // Checked only after the children, because one of them may hold such a group and block again.
  if (!blocks) return {};
  auto graphics = o->GetComponents<Graphic>();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (g->raycastTarget && g->isActiveAndEnabled() && g->HitTest(local)) return {o, g};
  }
  return {};
}
}  // namespace

UiRaycaster::Hit UiRaycaster::Raycast(Vector2 screenPx) {
  std::vector<Canvas*> canvases = Canvas::RootCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    Vector2 canvasPoint = c->CanvasToScreen().Inverse().Apply(screenPx);
    // The point is already in canvas units, so the root starts from the identity matrix.
    if (Hit hit = HitNode(c->gameObject(), Affine2D{}, {}, canvasPoint, true, true)) return hit;
  }
  return {};
}
