/*
 * Converts a target's pixel size into window pixels per canvas unit and derives the canvas size,
 * its centred rectangle and the matrix to the window from that one factor. Construction and
 * destruction keep a shared list of live canvases. RootCanvases filters and sorts that list anew
 * on each call, so changes to activity, parents or sorting order need no notification.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/RenderPass.h"
#include "platform/ui/RectTransform.h"

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
uint64_t nextSequence = 0;
}  // namespace

Canvas::Canvas() : sequence(nextSequence++) { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

float Canvas::ScaleFactorFor(int widthPx, int heightPx) const {
  if (scaleMode == ScaleMode::CONSTANT_PIXEL_SIZE) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (widthPx <= 0 || heightPx <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // Blending in log space treats halving and doubling alike.
  float logW = std::log2(static_cast<float>(widthPx) / referenceResolution.x);
  float logH = std::log2(static_cast<float>(heightPx) / referenceResolution.y);
  float match = Mathf::Clamp01(matchWidthOrHeight);
  // A 2560x720 target with a 1280x720 reference gives logs 1 and 0. At match 0.5 the result is
  // 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(RenderPass::TargetWidth(), RenderPass::TargetHeight()); }

Vector2 Canvas::Size() const {
  int w = RenderPass::TargetWidth(), h = RenderPass::TargetHeight();
  float s = ScaleFactorFor(w, h);
  return {static_cast<float>(w) / s, static_cast<float>(h) / s};
}

Rect Canvas::RootRect() const {
  Vector2 s = Size();
  return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
}

void Canvas::Awake() {
  RectTransform* rt = RectTransform::Of(gameObject());
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
}

Affine2D Canvas::CanvasToScreenFor(int widthPx, int heightPx) const {
  float s = ScaleFactorFor(widthPx, heightPx);
  Affine2D m;
  m.a = s;
  // The minus flips y. The canvas's top edge, at half its height, lands on window row 0.
  m.d = -s;
  m.tx = 0.5f * static_cast<float>(widthPx);
  m.ty = 0.5f * static_cast<float>(heightPx);
  return m;
}

Affine2D Canvas::CanvasToScreen() const { return CanvasToScreenFor(RenderPass::TargetWidth(), RenderPass::TargetHeight()); }

bool Canvas::IsRootCanvas() const {
  if (!gameObject()) return false;
  // Starts at the parent, so the object's own Canvas does not count against it.
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (!c->IsDestroyed() && c->isActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Sequence numbers are unique, so equal sorting orders still have one definite order.
    return a->sequence < b->sequence;
  });
  return out;
}
