/*
 * Runs two separate recursive passes over the root canvases: layout, which settles rectangles from
 * parent to child, and drawing, which also carries matrix, alpha and clip rectangle downwards.
 * Inactive children are skipped with their subtrees in both. The SDL clip rectangle is shared
 * state, so each masked node puts back its parent's clip once its children are drawn.
 */
#include "platform/ui/CanvasRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace {
Affine2D ChildMatrix(const GameObject* o, float extraScale) {
  const Transform& t = o->transform();
  return Affine2D::Trs({t.localPosition.x, t.localPosition.y}, t.localRotation,
                       {t.localScale.x * extraScale, t.localScale.y * extraScale});
}

bool HasEnabledMask(const GameObject* o) {
  for (RectMask* m : o->GetComponents<RectMask>())
    if (m->enabled()) return true;
  return false;
}

void LayoutNode(GameObject* o, const Rect& parentRect, bool root) {
  RectTransform* rt = o->GetComponent<RectTransform>();
  // Stays empty for a non-root object without a RectTransform, and its children are then laid out
  // against that empty rectangle.
  Rect own{};
  if (root) {
    own = o->GetComponent<Canvas>()->RootRect();
  } else if (rt) {
    rt->SyncWith(parentRect);
    own = rt->ChildRectIn(parentRect);
  }
  for (int i = 0; i < o->childCount(); ++i) {
    GameObject* child = o->GetChild(i);
    if (child && child->activeSelf()) LayoutNode(child, own, false);
  }
}

// Children first, so a group that fits its content has its size before its parent places it.
void ArrangeGroups(GameObject* o) {
  for (int i = 0; i < o->childCount(); ++i) {
    GameObject* child = o->GetChild(i);
    if (child && child->activeSelf()) ArrangeGroups(child);
  }
  for (LayoutGroup* g : o->GetComponents<LayoutGroup>())
    if (g->enabled()) g->Arrange();
}

struct DrawState {
  SDL_Renderer* renderer;
  float pixelsPerUnit;
};

SDL_Rect ScreenBox(const Affine2D& m, const Rect& r) {
  // All four corners are needed because the matrix flips y and may rotate. A rotated rectangle
  // yields its upright bounding box.
  Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                  m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
  // Edges are rounded first and subtracted afterwards, so boxes that share an edge meet without a
  // gap. Edges 10.4 and 20.6 become 10 and 21, a width of 11.
  return {ix0, iy0, static_cast<int>(std::lround(x1)) - ix0, static_cast<int>(std::lround(y1)) - iy0};
}

void DrawNode(const DrawState& s, GameObject* o, const Affine2D& parentMatrix, const Rect& parentRect, float alpha,
              const std::optional<SDL_Rect>& clip, bool root) {
  RectTransform* rt = o->GetComponent<RectTransform>();
  Rect own{};
  Affine2D m = parentMatrix;
  if (root) {
    own = o->GetComponent<Canvas>()->RootRect();
  } else if (rt) {
    rt->SyncWith(parentRect);
    own = rt->ChildRectIn(parentRect);
  }
  // The root already received the complete canvas matrix, so its own transform is not applied on
  // top.
  if (!root) m = parentMatrix * ChildMatrix(o, rt ? rt->drawScale : 1.0f);

  for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // With 0.5 inherited, a group alpha of 0.8 gives 0.4, or 0.8 when it ignores its parents.
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  }
  if (alpha <= 0.001f) return;

  UiDrawContext ctx{s.renderer, m, alpha, s.pixelsPerUnit};
  // The object's own graphics are drawn before its mask is set, so the mask clips only the
  // children.
  for (Graphic* g : o->GetComponents<Graphic>())
    if (g->isActiveAndEnabled()) g->Draw(ctx);

  std::optional<SDL_Rect> inner = clip;
  bool masked = HasEnabledMask(o);
  if (masked) {
    SDL_Rect box = ScreenBox(m, own);
    if (clip) {
      SDL_Rect both;
      // Leaving here needs no restore, as the clip has not been changed yet.
      if (!SDL_IntersectRect(&box, &*clip, &both)) return;
      box = both;
    }
    if (box.w <= 0 || box.h <= 0) return;  // SDL would read an empty clip as no clip at all
    inner = box;
    SDL_RenderSetClipRect(s.renderer, &box);
  }
  for (int i = 0; i < o->childCount(); ++i) {
    GameObject* child = o->GetChild(i);
    if (child && child->activeSelf()) DrawNode(s, child, m, own, alpha, inner, false);
  }
  // Later siblings must see the clip that was in force before this node. Null turns clipping off.
  if (masked) SDL_RenderSetClipRect(s.renderer, clip ? &*clip : nullptr);
}
}  // namespace

void CanvasRenderer::LayoutAll() {
  // Looking for groups costs a failed cast per component of every element: skip it without any.
  const bool groups = LayoutGroup::LiveCount() > 0;
  for (Canvas* c : Canvas::RootCanvases()) {
    // Arranging comes first, so the layout pass below works with what the groups have set.
    if (groups) ArrangeGroups(c->gameObject());
    LayoutNode(c->gameObject(), {}, true);
  }
}

void CanvasRenderer::DrawAll(SDL_Renderer* renderer, int widthPx, int heightPx) {
  if (!renderer || widthPx <= 0 || heightPx <= 0) return;
  SDL_RenderSetClipRect(renderer, nullptr);
  for (Canvas* c : Canvas::RootCanvases()) {
    GameObject* root = c->gameObject();
    DrawState s{renderer, c->ScaleFactorFor(widthPx, heightPx)};
    DrawNode(s, root, c->CanvasToScreenFor(widthPx, heightPx), {}, 1.0f, std::nullopt, true);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}
