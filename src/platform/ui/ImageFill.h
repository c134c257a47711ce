#pragma once
#include <vector>

#include "platform/Math.h"

// The shape of a partly filled image: the part of its rectangle shown for a fill amount.
class ImageFill {
 public:
  enum class Method { HORIZONTAL, VERTICAL, RADIAL_360 };
  // Where the fill starts. HORIZONTAL: 0 left, 1 right. VERTICAL: 0 bottom, 1 top.
  // RADIAL_360: 0 bottom, 1 right, 2 top, 3 left (the direction from the centre).
  static constexpr int ORIGIN_LEFT = 0;
  static constexpr int ORIGIN_RIGHT = 1;
  static constexpr int ORIGIN_BOTTOM = 0;
  static constexpr int ORIGIN_TOP = 1;
  static constexpr int RADIAL_BOTTOM = 0;
  static constexpr int RADIAL_RIGHT = 1;
  static constexpr int RADIAL_TOP = 2;
  static constexpr int RADIAL_LEFT = 3;

  // The filled part of rect (x, y the bottom-left corner, y up) as a fan of triangles around the
  // first point; empty when nothing shows. amount 0..1; for RADIAL_360 it is the swept fraction
  // of a full turn, clockwise as seen on screen when clockwise is set.
  static std::vector<Vector2> Fan(const Rect& rect, Method method, int origin, float amount, bool clockwise);
  // The filled part of rect for HORIZONTAL and VERTICAL (a rectangle).
  static Rect LinearPart(const Rect& rect, Method method, int origin, float amount);
};
