#pragma once
#include "platform/Math.h"

// What a control is told about one pointer event. Positions are window pixels, origin top left.
struct PointerData {
  int pointerId = 0;      // 0 the mouse, 1.. fingers
  Vector2 position;       // window pixels
  Vector2 delta;          // window pixels moved since the previous event of this pointer
  Vector2 pressPosition;  // window pixels where the current press began
  bool dragging = false;  // a drag has begun for this press
};
