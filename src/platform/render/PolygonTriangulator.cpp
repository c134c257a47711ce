#include "platform/render/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>

namespace {
// Twice the signed area of the triangle a, b, c: positive when counter-clockwise.
double Cross(Vector2 a, Vector2 b, Vector2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Inclusive of the edges, so a vertex touching a candidate ear's diagonal blocks it.
bool InTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
  return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}
}  // namespace

float PolygonTriangulator::SignedArea(const std::vector<Vector2>& points) {
  double sum = 0.0;
  size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector2& p = points[i];
    const Vector2& q = points[(i + 1) % n];
    sum += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(sum * 0.5);
}

float PolygonTriangulator::TrianglesArea(const std::vector<Vector2>& points, const std::vector<int>& triangles) {
  double sum = 0.0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    sum += std::fabs(Cross(points[triangles[i]], points[triangles[i + 1]], points[triangles[i + 2]])) * 0.5;
  return static_cast<float>(sum);
}

std::vector<int> PolygonTriangulator::Triangulate(const std::vector<Vector2>& points) {
  std::vector<int> out;
  // Usable vertices: no repeats of the previous point, no closing copy of the first.
  std::vector<int> idx;
  idx.reserve(points.size());
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    const Vector2& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!idx.empty() && points[idx.back()] == p) continue;
    idx.push_back(i);
  }
  while (idx.size() > 1 && points[idx.front()] == points[idx.back()]) idx.pop_back();
  int n = static_cast<int>(idx.size());
  if (n < 3) return out;

  double area2 = 0.0;
  for (int i = 0; i < n; ++i) {
    const Vector2& p = points[idx[i]];
    const Vector2& q = points[idx[(i + 1) % n]];
    area2 += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  if (area2 == 0.0) return out;
  if (area2 < 0.0) std::reverse(idx.begin(), idx.end());

  // A doubly linked ring over idx; reflex vertices are the only ones that can lie inside an ear.
  std::vector<int> prev(n), next(n);
  for (int i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  auto at = [&](int v) { return points[idx[v]]; };
  std::vector<char> reflex(n);
  auto updateReflex = [&](int v) { reflex[v] = Cross(at(prev[v]), at(v), at(next[v])) <= 0.0; };
  for (int i = 0; i < n; ++i) updateReflex(i);

  auto isEar = [&](int v) {
    if (reflex[v]) return false;
    Vector2 a = at(prev[v]), b = at(v), c = at(next[v]);
    for (int w = next[next[v]]; w != prev[v]; w = next[w]) {
      if (!reflex[w]) continue;
      Vector2 p = at(w);
      if (p == a || p == b || p == c) continue;  // a vertex repeated elsewhere on the outline
      if (InTriangle(a, b, c, p)) return false;
    }
    return true;
  };

  out.reserve(static_cast<size_t>(n - 2) * 3);
  int remaining = n;
  int v = 0;
  int sinceLastClip = 0;
  while (remaining > 3) {
    double turn = Cross(at(prev[v]), at(v), at(next[v]));
    bool flat = std::fabs(turn) <= 1e-12 * std::max(1.0, std::fabs(area2));
    bool stuck = sinceLastClip > remaining;  // no ear on a whole lap: the outline crosses itself
    if (flat || isEar(v) || stuck) {
      // A flat vertex adds no area: drop it without a triangle.
      if (!flat && (turn > 0.0 || !stuck)) {
        out.push_back(idx[prev[v]]);
        out.push_back(idx[v]);
        out.push_back(idx[next[v]]);
      } else if (!flat) {
        // Stuck on a reflex vertex: emit it counter-clockwise anyway so the outline is closed off.
        out.push_back(idx[next[v]]);
        out.push_back(idx[v]);
        out.push_back(idx[prev[v]]);
      }
      int p = prev[v], q = next[v];
      next[p] = q;
      prev[q] = p;
      --remaining;
      updateReflex(p);
      updateReflex(q);
      v = p;  // the neighbour may have just become an ear
      sinceLastClip = 0;
    } else {
      v = next[v];
      ++sinceLastClip;
    }
  }
  if (Cross(at(prev[v]), at(v), at(next[v])) > 0.0) {
    out.push_back(idx[prev[v]]);
    out.push_back(idx[v]);
    out.push_back(idx[next[v]]);
  }
  return out;
}
