#pragma once
#include <vector>

#include "platform/Math.h"

// Splits a simple polygon (convex or concave, either winding, no holes) into triangles by ear
// clipping. Repeated points, a closing copy of the first point and collinear runs are fine. A
// self-intersecting outline still yields triangles (never loops forever) but may not cover it.
class PolygonTriangulator {
 public:
  // Index triples into points, each triangle counter-clockwise. Fewer than 3 usable points: none.
  static std::vector<int> Triangulate(const std::vector<Vector2>& points);
  // Area enclosed by the outline in square units: positive when counter-clockwise.
  static float SignedArea(const std::vector<Vector2>& points);
  // Sum of the areas of the triangles (index triples into points), square units.
  static float TrianglesArea(const std::vector<Vector2>& points, const std::vector<int>& triangles);
};
