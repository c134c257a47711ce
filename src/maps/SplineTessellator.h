#pragma once
#include <array>
#include <vector>

#include "maps/Spline.h"
#include "platform/Math.h"

// Turns a terrain spline into the closed outline that both the filled mesh and the chain
// collider use. Each segment between two control points is a cubic Bezier from the points'
// tangents (a linear point has none), cut in halves until each piece is within FLATNESS of its
// chord and turns by at most MAX_TURN_DEG, at most MAX_DEPTH times: straight runs cost one edge,
// hills bend by a few degrees per vertex, and a spline of n points never gives more than
// n * 2^MAX_DEPTH vertices.
class SplineTessellator {
 public:
  // Closest two neighbouring outline points may be, metres. Box2D's chains assert on edges of
  // 5 mm (its linear slop) or less; the extra millimetre survives the collider's float maths.
  static constexpr float MIN_VERTEX_DISTANCE = 0.006f;
  // Largest distance between the outline and the true curve, metres.
  static constexpr float FLATNESS = 0.0025f;
  // Largest turn of one outline piece, degrees; pieces shorter than MIN_TURN_LENGTH (metres)
  // are not cut further for it.
  static constexpr float MAX_TURN_DEG = 3.0f;
  static constexpr float MIN_TURN_LENGTH = 0.05f;
  static constexpr int MAX_DEPTH = 7;

  // The outline in the spline's own coordinates (metres), counter-clockwise (positive area),
  // without a closing copy of the first point. Control points are kept as outline points unless
  // one lies within MIN_VERTEX_DISTANCE of the previous kept point, which then stands for both.
  // No two neighbours, the last and first included, are closer than MIN_VERTEX_DISTANCE.
  // Fewer than three points for a spline of fewer than three usable points.
  static std::vector<Vector2> Tessellate(const Spline& spline);

  // Bezier control points of the segment from point index to the next (the last wraps to 0).
  static std::array<Vector2, 4> SegmentControls(const Spline& spline, int index);
  // The tangents a point's mode gives: zero for linear, as stored for broken, and for continuous
  // both on one line (each keeps its length; a missing one mirrors the other).
  static void EffectiveTangents(const SplinePoint& point, Vector2& left, Vector2& right);
  // Point of a cubic Bezier at t in 0..1.
  static Vector2 Evaluate(const std::array<Vector2, 4>& controls, float t);
  // Area of a closed outline, square metres: positive when counter-clockwise.
  static float SignedArea(const std::vector<Vector2>& outline);
};
