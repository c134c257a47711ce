#include "maps/SplineTessellator.h"

#include <algorithm>
#include <cmath>

namespace {

struct OutlinePoint {
  Vector2 p;
  bool control;  // a spline control point: kept over curve points when two come too close
};

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  if (len2 <= 1e-12f) return Vector2::Distance(p, a);
  const float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return Vector2::Distance(p, a + ab * t);
}

void Push(std::vector<OutlinePoint>& out, Vector2 p, bool control) {
  while (!out.empty() && Vector2::Distance(out.back().p, p) < SplineTessellator::MIN_VERTEX_DISTANCE) {
    if (out.back().control) return;  // the kept control point stands for this one
    out.pop_back();
  }
  out.push_back({p, control});
}

// Total turning of the control polygon in degrees: the curve never turns more than that.
float ControlTurnDeg(const std::array<Vector2, 4>& c) {
  float turn = 0.0f;
  Vector2 previous;
  for (int i = 0; i < 3; ++i) {
    const Vector2 leg = c[static_cast<size_t>(i) + 1] - c[static_cast<size_t>(i)];
    if (leg.SqrMagnitude() <= 1e-12f) continue;
    if (previous.SqrMagnitude() > 0.0f)
      turn += std::fabs(std::atan2(Vector2::Cross(previous, leg), Vector2::Dot(previous, leg)));
    previous = leg;
  }
  return turn * Mathf::RAD2DEG;
}

// A piece is done when it lies within FLATNESS of its chord (the curve stays inside the hull of
// its controls) and, unless it is tiny, turns by at most MAX_TURN_DEG.
bool Done(const std::array<Vector2, 4>& c) {
  if (DistanceToSegment(c[1], c[0], c[3]) > SplineTessellator::FLATNESS ||
      DistanceToSegment(c[2], c[0], c[3]) > SplineTessellator::FLATNESS)
    return false;
  const float hull = Vector2::Distance(c[0], c[1]) + Vector2::Distance(c[1], c[2]) + Vector2::Distance(c[2], c[3]);
  return hull < SplineTessellator::MIN_TURN_LENGTH || ControlTurnDeg(c) <= SplineTessellator::MAX_TURN_DEG;
}

// Pushes the inner points of the curve, in order (not its ends).
void Subdivide(const std::array<Vector2, 4>& c, int depth, std::vector<OutlinePoint>& out) {
  if (depth >= SplineTessellator::MAX_DEPTH || Done(c)) return;
  const Vector2 p01 = (c[0] + c[1]) * 0.5f, p12 = (c[1] + c[2]) * 0.5f, p23 = (c[2] + c[3]) * 0.5f;
  const Vector2 p012 = (p01 + p12) * 0.5f, p123 = (p12 + p23) * 0.5f;
  const Vector2 mid = (p012 + p123) * 0.5f;
  Subdivide({c[0], p01, p012, mid}, depth + 1, out);
  Push(out, mid, false);
  Subdivide({mid, p123, p23, c[3]}, depth + 1, out);
}

}  // namespace

void SplineTessellator::EffectiveTangents(const SplinePoint& point, Vector2& left, Vector2& right) {
  left = point.leftTangent;
  right = point.rightTangent;
  switch (point.mode) {
    case ShapeTangentMode::LINEAR:
      left = right = Vector2{};
      return;
    case ShapeTangentMode::BROKEN:
      return;
    case ShapeTangentMode::CONTINUOUS:
      break;
  }
  float leftLength = left.Magnitude(), rightLength = right.Magnitude();
  if (leftLength <= 1e-6f && rightLength <= 1e-6f) {
    left = right = Vector2{};
    return;
  }
  // Text cuts values to two decimals, so stored tangents are only nearly opposite: join them.
  Vector2 dir = (right - left).Normalized();
  if (dir == Vector2{}) dir = right.Normalized();
  if (leftLength <= 1e-6f) leftLength = rightLength;
  if (rightLength <= 1e-6f) rightLength = leftLength;
  right = dir * rightLength;
  left = dir * -leftLength;
}

std::array<Vector2, 4> SplineTessellator::SegmentControls(const Spline& spline, int index) {
  const int count = spline.GetPointCount();
  if (count == 0) return {};
  index = ((index % count) + count) % count;
  const SplinePoint& a = spline.Points()[static_cast<size_t>(index)];
  const SplinePoint& b = spline.Points()[static_cast<size_t>((index + 1) % count)];
  Vector2 aLeft, aRight, bLeft, bRight;
  EffectiveTangents(a, aLeft, aRight);
  EffectiveTangents(b, bLeft, bRight);
  return {a.position, a.position + aRight, b.position + bLeft, b.position};
}

Vector2 SplineTessellator::Evaluate(const std::array<Vector2, 4>& c, float t) {
  const float u = 1.0f - t;
  return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
}

float SplineTessellator::SignedArea(const std::vector<Vector2>& outline) {
  double twice = 0.0;
  for (size_t i = 0, n = outline.size(); i < n; ++i) {
    const Vector2 a = outline[i], b = outline[(i + 1) % n];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(twice * 0.5);
}

std::vector<Vector2> SplineTessellator::Tessellate(const Spline& spline) {
  const int count = spline.GetPointCount();
  std::vector<OutlinePoint> points;
  if (count > 0) Push(points, spline.Points()[0].position, true);
  if (count > 1) {
    for (int i = 0; i < count; ++i) {
      Subdivide(SegmentControls(spline, i), 0, points);
      // The last segment ends on point 0, already the first outline point.
      if (i + 1 < count) Push(points, spline.Points()[static_cast<size_t>(i + 1)].position, true);
    }
  }
  while (points.size() > 1 && Vector2::Distance(points.back().p, points.front().p) < MIN_VERTEX_DISTANCE)
    points.pop_back();

  std::vector<Vector2> outline;
  outline.reserve(points.size());
  for (const OutlinePoint& p : points) outline.push_back(p.p);
  if (outline.size() >= 3 && SignedArea(outline) < 0.0f) std::reverse(outline.begin() + 1, outline.end());
  return outline;
}
