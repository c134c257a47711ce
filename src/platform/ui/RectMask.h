#pragma once
#include "platform/Behaviour.h"

// Clips the drawing and the hit testing of the object's descendants to its rectangle (a scroll
// view's viewport). Masks nest: the inner area is the overlap. A rotated mask clips to its
// bounding box on screen.
class RectMask : public Behaviour {};
