#pragma once
#include "platform/Behaviour.h"
#include "platform/Fadeable.h"

class GameObject;

// Settings for a whole subtree of an interface: its opacity, whether its controls react, and
// whether its elements can be hit at all. Groups nest: alphas multiply, and any enclosing group
// that is not interactable (or does not block raycasts) switches that off below it, up to a
// group with ignoreParentGroups.
class CanvasGroup : public Behaviour, public Fadeable {
 public:
  float alpha = 1.0f;            // 0 transparent .. 1 opaque, multiplies the subtree's colours
  bool interactable = true;      // false: buttons, sliders and fields below do not react
  bool blocksRaycasts = true;    // false: elements below are not hit (pointers pass through)
  bool ignoreParentGroups = false;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float value) override { alpha = value; }

  // The combined settings of the enabled groups on the object and its ancestors.
  static float AlphaFor(const GameObject* object);
  static bool InteractableFor(const GameObject* object);
  static bool BlocksRaycastsFor(const GameObject* object);
};
