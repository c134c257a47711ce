#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
// Fractions of the free space before the line: 0 at the left / top, 1 at the right / bottom.
float FromLeft(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float FromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Moves the child so that its rectangle's bottom-left corner lands at min (parent units), along
// one axis (0 x, 1 y).
void PlaceAxis(RectTransform* child, const Rect& parentRect, int axisIndex, float min) {
  Rect r = child->RectIn(parentRect);
  Vector2 p = child->AnchoredPosition();
  float current = (axisIndex == 0 ? r.x : r.y) + (axisIndex == 0 ? child->transform()->localPosition.x
                                                                  : child->transform()->localPosition.y);
  float shift = min - current;
  if (axisIndex == 0) p.x += shift;
  else p.y += shift;
  child->SetAnchoredPosition(p);
}
}  // namespace

void LayoutGroup::Arrange() {
  RectTransform* self = RectTransform::Of(gameObject());
  std::vector<RectTransform*> children;
  for (const auto& c : gameObject()->children())
    if (c->activeSelf())
      if (RectTransform* rt = c->GetComponent<RectTransform>()) children.push_back(rt);

  bool vertical = axis == Axis::VERTICAL;
  Rect own = self->GetRect();
  float total = 0.0f;
  for (RectTransform* c : children) {
    Rect r = c->RectIn(own);
    total += vertical ? r.height : r.width;
  }
  if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  total += vertical ? padding.top + padding.bottom : padding.left + padding.right;

  if (fitContent) {
    Vector2 size = self->Size();
    if (vertical) size.y = total;
    else size.x = total;
    self->SetSize(size);
    own = self->GetRect();
  }

  int along = vertical ? 1 : 0, across = vertical ? 0 : 1;
  // Free space along the line and the cursor at its start (left, or top for a column).
  float innerStartX = own.x + padding.left, innerEndX = own.x + own.width - padding.right;
  float innerBottom = own.y + padding.bottom, innerTop = own.y + own.height - padding.top;
  float contentLength = total - (vertical ? padding.top + padding.bottom : padding.left + padding.right);
  float cursor = vertical ? innerTop - (innerTop - innerBottom - contentLength) * FromTop(childAlignment)
                          : innerStartX + (innerEndX - innerStartX - contentLength) * FromLeft(childAlignment);
  for (RectTransform* c : children) {
    Rect r = c->RectIn(own);
    float length = vertical ? r.height : r.width;
    PlaceAxis(c, own, along, vertical ? cursor - length : cursor);
    cursor += vertical ? -(length + spacing) : length + spacing;
    // Across the line: a child the anchors stretch that way fills the room inside the padding;
    // others are aligned.
    bool stretched = vertical ? c->anchorMin.x != c->anchorMax.x : c->anchorMin.y != c->anchorMax.y;
    if (stretched) {
      float spanFraction = vertical ? c->anchorMax.x - c->anchorMin.x : c->anchorMax.y - c->anchorMin.y;
      float room = vertical ? innerEndX - innerStartX : innerTop - innerBottom;
      float full = (vertical ? own.width : own.height) * spanFraction;
      if (vertical) c->sizeDelta.x = room - full;
      else c->sizeDelta.y = room - full;
      PlaceAxis(c, own, across, vertical ? innerStartX : innerBottom);
      continue;
    }
    float width = vertical ? r.width : r.height;
    float min = vertical ? innerStartX + (innerEndX - innerStartX - width) * FromLeft(childAlignment)
                         : innerTop - width - (innerTop - innerBottom - width) * FromTop(childAlignment);
    PlaceAxis(c, own, across, min);
  }
}
