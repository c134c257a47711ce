/*
 * Builds the ground as a chain of cubic segments: each shape sets the outgoing tangent of the last
 * point, then appends its own points with their incoming tangents. Begin must come first, because
 * the shapes write to the last point without checking that there is one. Tangent modes are
 * placeholders until Finish derives them from the final tangents. ToTerain does this on its own
 * copy and leaves the course unchanged.
 */
#include "maps/generator/MapGenCourse.h"

#include <cmath>

#include "maps/MapPathToTxtNumber.h"
#include "maps/MapPathToTxtTerainPoint.h"

namespace {
// With control points at 1/3 and 2/3 of its width a cubic advances evenly in x, so its height is a
// plain polynomial of x.
constexpr float THIRD = 1.0f / 3.0f;
}  // namespace

void MapGenCourse::Begin(Vector2 start) {
  points.clear();
  features.clear();
  points.push_back(SplinePoint{start, ShapeTangentMode::LINEAR, {}, {}});
}

Vector2 MapGenCourse::End() const { return points.empty() ? Vector2{} : points.back().position; }

void MapGenCourse::Append(Vector2 position, Vector2 leftTangent) {
  points.push_back(SplinePoint{position, ShapeTangentMode::LINEAR, leftTangent, {}});
}

void MapGenCourse::Flat(float length) {
  if (length <= 0.0f) return;
  Last().rightTangent = {length * THIRD, 0.0f};
  Append(End() + Vector2{length, 0.0f}, {-length * THIRD, 0.0f});
}

void MapGenCourse::LineTo(Vector2 p) {
  Last().rightTangent = {};
  Append(p, {});
}

void MapGenCourse::Ease(float dh, float length, float spacing, float ratio) {
  if (length <= 0.0f) return;
  // A length of 10 with spacing 3 gives 4 segments of 2.5 m. The minimum of two puts a point
  // inside the ease, and the 0.5 floor prevents a division by zero.
  const int n = std::max(2, static_cast<int>(std::ceil(length / std::max(spacing, 0.5f))));
  const Vector2 start = End();
  const float dx = length / static_cast<float>(n);
  // The derivative of the cosine curve at its middle: 2 m over 10 m gives 0.314, about 17 degrees.
  const float slopeScale = dh * Mathf::PI / (2.0f * length);
  auto slope = [&](int k) { return slopeScale * std::sin(Mathf::PI * static_cast<float>(k) / static_cast<float>(n)); };
  const float t = dx * ratio;
  Last().rightTangent = {t, t * slope(0)};
  for (int k = 1; k <= n; ++k) {
    const float u = static_cast<float>(k) / static_cast<float>(n);
    // Computed from the start, not from the previous point, so rounding errors do not add up.
    const Vector2 p{start.x + length * u, start.y + dh * (1.0f - std::cos(Mathf::PI * u)) * 0.5f};
    Append(p, {-t, -t * slope(k)});
    // The last point's outgoing tangent is left to the next shape.
    if (k < n) Last().rightTangent = {t, t * slope(k)};
  }
  Last().leftTangent.y = 0.0f;  // sin(pi) is not exactly 0 in floats
}

void MapGenCourse::Kicker(float height, float lipDeg) {
  const float length = KickerLength(height, lipDeg);
  if (length <= 0.0f) return;
  // The parabola y = height * (x / length)^2 as one cubic: controls at 1/3 and 2/3.
  Last().rightTangent = {length * THIRD, 0.0f};
  // The slope at the lip is 2 * height / length, so a third of the length back drops 2/3 of the
  // height. Height 1.5 at 45 degrees gives length 3 and the tangent (-1, -1).
  Append(End() + Vector2{length, height}, {-length * THIRD, -2.0f * height * THIRD});
}

void MapGenCourse::Pothole(float width, float depth, float bottomRatio) {
  const Vector2 rim = End();
  const float bottomTangent = width * bottomRatio;
  Last().rightTangent = {};
  Append(rim + Vector2{width * 0.5f, -depth}, {-bottomTangent, 0.0f});
  Last().rightTangent = {bottomTangent, 0.0f};
  Append(rim + Vector2{width, 0.0f}, {});
}

void MapGenCourse::Finish() {
  for (SplinePoint& p : points) {
    const float l = p.leftTangent.Magnitude(), r = p.rightTangent.Magnitude();
    if (l < 1e-5f && r < 1e-5f) {
      p.mode = ShapeTangentMode::LINEAR;
    } else if (l >= 1e-5f && r >= 1e-5f &&
               std::fabs(Vector2::Cross(p.leftTangent, p.rightTangent)) <= 0.02f * l * r &&
               Vector2::Dot(p.leftTangent, p.rightTangent) < 0.0f) {
      p.mode = ShapeTangentMode::CONTINUOUS;
    } else {
      p.mode = ShapeTangentMode::BROKEN;
    }
  }
}

// Inverse of EaseSlope: 2 m at 45 degrees needs 3.14 m. The clamp keeps the tangent away from
// zero.
float MapGenCourse::EaseLength(float dh, float slopeDeg) {
  const float t = std::tan(std::clamp(slopeDeg, 1.0f, 85.0f) * Mathf::DEG2RAD);
  return std::fabs(dh) * Mathf::PI / (2.0f * t);
}

float MapGenCourse::EaseSlope(float dh, float length) {
  if (length <= 0.0f) return 90.0f;
  return std::atan(std::fabs(dh) * Mathf::PI / (2.0f * length)) * Mathf::RAD2DEG;
}

// Solves the cosine curve for u: a quarter of the height is reached after a third of the length,
// half of it at the middle.
float MapGenCourse::EaseDistance(float dh, float length, float part) {
  if (std::fabs(dh) < 1e-6f) return 0.0f;
  const float f = Mathf::Clamp01(part / dh);
  return length * std::acos(1.0f - 2.0f * f) / Mathf::PI;
}

float MapGenCourse::KickerLength(float height, float lipDeg) {
  const float t = std::tan(std::clamp(lipDeg, 1.0f, 80.0f) * Mathf::DEG2RAD);
  return 2.0f * height / t;
}

MapPathToTxtTerainData MapGenCourse::ToTerain(size_t first, size_t last, float bottomY) const {
  MapGenCourse outline;
  if (first <= last && last < points.size())
    outline.points.assign(points.begin() + static_cast<std::ptrdiff_t>(first), points.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  MapPathToTxtTerainData element;
  if (outline.points.empty()) return element;
  // The outer ends now meet the straight closing edges, so tangents towards former neighbours are
  // dropped.
  outline.points.front().leftTangent = {};
  outline.points.back().rightTangent = {};
  for (SplinePoint& p : outline.points) {
    p.leftTangent = {MapPathToTxtNumber::Normal(p.leftTangent.x), MapPathToTxtNumber::Normal(p.leftTangent.y)};
    p.rightTangent = {MapPathToTxtNumber::Normal(p.rightTangent.x), MapPathToTxtNumber::Normal(p.rightTangent.y)};
  }
  // Right corner first, then left, so the outline runs round without crossing itself.
  outline.points.push_back({{outline.points.back().position.x, bottomY}, ShapeTangentMode::LINEAR, {}, {}});
  outline.points.push_back({{outline.points.front().position.x, bottomY}, ShapeTangentMode::LINEAR, {}, {}});
  outline.Finish();
  for (const SplinePoint& p : outline.points) {
    MapPathToTxtTerainPoint line;
    line.pos = p.position;
    line.tangetMode = static_cast<int>(p.mode);
    line.lTangent = p.leftTangent;
    line.rTangent = p.rightTangent;
    line.Encode();
    element.listPoint.push_back(line.data);
  }
  return element;
}
