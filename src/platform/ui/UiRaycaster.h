#pragma once
#include "platform/Math.h"

class GameObject;
class Graphic;

// Finds what a pointer hits: the top-most graphic that is a raycast target, active and enabled,
// not under a CanvasGroup that lets pointers through, and not clipped away by a RectMask.
// Canvases are searched from the top-most down, each tree from its last-drawn element back.
class UiRaycaster {
 public:
  struct Hit {
    GameObject* object = nullptr;  // the hit graphic's object
    Graphic* graphic = nullptr;
    explicit operator bool() const { return object != nullptr; }
  };
  // screenPx: window pixels of the current target, origin top left.
  static Hit Raycast(Vector2 screenPx);
};
