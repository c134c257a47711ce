/*
 * Turns a fill amount into the outline of the shown part of a rectangle. Straight fills come back
 * as the four corners of LinearPart. A radial fill starts at the centre, follows the border from
 * the origin side and ends where the swept angle meets the border again.
 */
#include "platform/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace {
// Where the ray from the rectangle's centre at angle deg (counter-clockwise from +x) leaves it.
Vector2 BoundaryPoint(const Rect& r, float deg) {
  float rad = deg * Mathf::DEG2RAD;
  float cs = std::cos(rad), sn = std::sin(rad);
  float hw = 0.5f * r.width, hh = 0.5f * r.height;
  float t = 1e30f;
  // t becomes the distance to the nearer pair of sides. A ray parallel to a pair never meets it,
  // and the check keeps the division away from zero. In a 200x100 rectangle at 45 degrees the
  // distances are 141 and 70.7, so the ray leaves through the top, 50 right of the centre.
  if (std::fabs(cs) > 1e-6f) t = std::min(t, hw / std::fabs(cs));
  if (std::fabs(sn) > 1e-6f) t = std::min(t, hh / std::fabs(sn));
  return {r.x + hw + cs * t, r.y + hh + sn * t};
}
}  // namespace

Rect ImageFill::LinearPart(const Rect& r, Method method, int origin, float amount) {
  float a = Mathf::Clamp01(amount);
  if (method == Method::HORIZONTAL) {
    float w = r.width * a;
    return {origin == ORIGIN_RIGHT ? r.x + r.width - w : r.x, r.y, w, r.height};
  }
  float h = r.height * a;
  return {r.x, origin == ORIGIN_TOP ? r.y + r.height - h : r.y, r.width, h};
}

std::vector<Vector2> ImageFill::Fan(const Rect& r, Method method, int origin, float amount, bool clockwise) {
  float a = Mathf::Clamp01(amount);
  if (a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return {};
  if (method != Method::RADIAL_360) {
    Rect p = LinearPart(r, method, origin, a);
    return {{p.x, p.y}, {p.x + p.width, p.y}, {p.x + p.width, p.y + p.height}, {p.x, p.y + p.height}};
  }
  static constexpr float START_DEG[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  float start = START_DEG[std::clamp(origin, 0, 3)];
  float sweep = a * 360.0f;
  float dir = clockwise ? -1.0f : 1.0f;  // clockwise on screen is decreasing angle with y up

  std::vector<std::pair<float, Vector2>> corners;
  Vector2 c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  Vector2 centre{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
  for (const Vector2& p : c) {
    float deg = std::atan2(p.y - centre.y, p.x - centre.x) * Mathf::RAD2DEG;
    float travel = Mathf::Repeat360(dir * (deg - start));
    // travel is the angle from the start in the fill direction. Clockwise from the top (90), a
    // square's top-right corner at 45 gives 45 and its top-left at 135 gives 315. Corners on an
    // end ray are left out because BoundaryPoint supplies those points.
    if (travel > 1e-4f && travel < sweep - 1e-4f) corners.push_back({travel, p});
  }
  // The corners are listed counter-clockwise from the bottom left, so they need ordering from the
  // start ray.
  std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

  std::vector<Vector2> fan{centre, BoundaryPoint(r, start)};
  for (const auto& [travel, p] : corners) fan.push_back(p);
  fan.push_back(BoundaryPoint(r, start + dir * sweep));
  return fan;
}
