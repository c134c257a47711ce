#pragma once
#include "platform/Behaviour.h"
#include "platform/Fadeable.h"
#include "platform/Math.h"
#include "platform/ui/UiDrawContext.h"

class RectTransform;

// Base of everything drawn on a canvas (Image, Text). It draws into its RectTransform's
// rectangle; the UiSystem calls Draw in hierarchy order while it is active and enabled.
class Graphic : public Behaviour, public Fadeable {
 public:
  Color color;                // multiplies the picture; alpha included
  bool raycastTarget = true;  // can be hit by pointers (and then blocks what lies below)

  // The object's RectTransform (added when missing).
  RectTransform* rectTransform() const;

  // A colour the control transitions multiply in (pressed or disabled tint); not the colour.
  void SetTint(Color tint) { tintColor = tint; }
  Color Tint() const { return tintColor; }
  // color x tint x the groups' alpha: what is drawn.
  Color DrawColor(const UiDrawContext& ctx) const;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

  void Awake() override;
  virtual void Draw(const UiDrawContext& ctx) = 0;
  // localPoint in the element's local canvas units; the default is its rectangle.
  virtual bool HitTest(Vector2 localPoint) const;

 private:
  Color tintColor;
};
