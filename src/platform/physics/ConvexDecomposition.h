#pragma once
#include <vector>

#include "platform/Math.h"

// Cuts a simple polygon outline (either winding) into convex pieces with at most maxVertices
// corners each, every one of them acceptable to Box2D (which asserts on more than eight corners
// and silently turns degenerate input into a 2x2 m box).
class ConvexDecomposition {
 public:
  static constexpr float MIN_AREA = 1e-5f;  // square metres; smaller pieces are dropped

  // Appends counter-clockwise pieces to out. Returns false when some of the outline could not be
  // used (too few distinct points, no area, self-intersection); what could be used is still there.
  static bool Decompose(const std::vector<Vector2>& outline, int maxVertices, std::vector<std::vector<Vector2>>& out);

  // True when Box2D's polygon set-up accepts these points as they are: 3..maxVertices finite
  // points whose welded convex hull has at least MIN_AREA.
  static bool IsUsableConvex(const Vector2* points, int count, int maxVertices);

  static float SignedArea(const std::vector<Vector2>& points);
};
