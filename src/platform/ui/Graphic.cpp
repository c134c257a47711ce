/*
 * Supplies the defaults shared by drawn elements: their RectTransform, combined colour and
 * rectangular hit area.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

// Called for its side effect: a missing RectTransform is added now.
void Graphic::Awake() { rectTransform(); }

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
  return {color.r * tintColor.r, color.g * tintColor.g, color.b * tintColor.b, color.a * tintColor.a * ctx.alpha};
}

bool Graphic::HitTest(Vector2 localPoint) const { return rectTransform()->GetRect().Contains(localPoint); }
