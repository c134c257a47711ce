/*
 * Builds the vertex and index lists of fills and strokes from points and triangle indices. Solid
 * and Gradient reuse the given points, Tiled cuts triangles at whole tile units and writes new
 * vertices for every piece, and Stroke lays a strip with two vertices per point. TopEdge picks out
 * a line that can then be passed to Stroke. Nothing is cached here, so the caller has to build
 * again when its input changes.
 */
#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace {
// Twice the signed area of the triangle. Working in double keeps small triangles far from the
// origin from losing their area to rounding.
double Cross2(Vector2 a, Vector2 b, Vector2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Keeps the part of a convex polygon (in tile space) where sign * (coord - limit) <= 0.
int ClipPolygon(const Vector2* in, int count, Vector2* out, int axis, float limit, float sign) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    Vector2 p = in[i], q = in[(i + 1) % count];
    float dp = sign * ((axis == 0 ? p.x : p.y) - limit);
    float dq = sign * ((axis == 0 ? q.x : q.y) - limit);
    // Points on the limit count as inside for the cells on both sides of it, so neighbouring
    // pieces share their border without a gap.
    if (dp <= 0) out[n++] = p;
    if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) out[n++] = Vector2::Lerp(p, q, dp / (dp - dq));
  }
  return n;
}
}  // namespace

void ShapeMesh::Clear() {
  positions.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
}

float ShapeMesh::Area() const {
  double sum = 0.0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    sum += std::fabs(Cross2(positions[indices[i]], positions[indices[i + 1]], positions[indices[i + 2]])) * 0.5;
  return static_cast<float>(sum);
}

ShapeMesh ShapeMesh::Solid(const std::vector<Vector2>& points, const std::vector<int>& triangles, Color color) {
  ShapeMesh m;
  m.positions = points;
  m.colors.assign(points.size(), color);
  m.indices = triangles;
  return m;
}

ShapeMesh ShapeMesh::Gradient(const std::vector<Vector2>& points, const std::vector<int>& triangles, Color top,
                              Color bottom, float topY, float bottomY) {
  ShapeMesh m;
  m.positions = points;
  m.indices = triangles;
  m.colors.reserve(points.size());
  float span = topY - bottomY;
  for (const Vector2& p : points) {
    // With topY 4 and bottomY 0, a point at y = 1 gets t = 0.25, a quarter of the way from bottom
    // to top. A span near zero gives the top colour instead of a division by zero.
    float t = std::fabs(span) < 1e-6f ? 1.0f : Mathf::Clamp01((p.y - bottomY) / span);
    m.colors.push_back(Color::Lerp(bottom, top, t));
  }
  return m;
}

ShapeMesh ShapeMesh::Tiled(const std::vector<Vector2>& points, const std::vector<int>& triangles, Vector2 scale,
                           Vector2 offset, Color tint, int maxPieces) {
  ShapeMesh m;
  // toLocal divides by the scale, so a scale near zero yields an empty mesh.
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return m;
  auto toTile = [&](Vector2 p) { return Vector2{p.x * scale.x + offset.x, p.y * scale.y + offset.y}; };
  auto toLocal = [&](Vector2 t) { return Vector2{(t.x - offset.x) / scale.x, (t.y - offset.y) / scale.y}; };

  // Count first, so a tiny tile on a huge shape fails fast instead of eating memory.
  long long pieces = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vector2 a = toTile(points[triangles[i]]), b = toTile(points[triangles[i + 1]]), c = toTile(points[triangles[i + 2]]);
    // Counts the tiles under the bounding box, which may be more than the triangle touches: x from
    // 0.2 to 2.7 gives 2 - 0 + 1 = 3 columns.
    double cols = std::floor(std::max({a.x, b.x, c.x})) - std::floor(std::min({a.x, b.x, c.x})) + 1;
    double rows = std::floor(std::max({a.y, b.y, c.y})) - std::floor(std::min({a.y, b.y, c.y})) + 1;
    // The cap keeps the value within what the integer cast can hold.
    pieces += static_cast<long long>(std::min(cols * rows, 1e12));
    if (pieces > maxPieces) return m;
  }

  // Every piece gets vertices of its own, because a point on a tile border needs u = 1 in one tile
  // and u = 0 in the next.
  auto emit = [&](const Vector2* poly, int n, float cellX, float cellY) {
    int base = static_cast<int>(m.positions.size());
    for (int k = 0; k < n; ++k) {
      m.positions.push_back(toLocal(poly[k]));
      // Image rows run downwards while y runs up: the top of a tile is v = 0.
      m.uvs.push_back({Mathf::Clamp01(poly[k].x - cellX), Mathf::Clamp01(1.0f - (poly[k].y - cellY))});
      m.colors.push_back(tint);
    }
    for (int k = 1; k + 1 < n; ++k) {
      m.indices.push_back(base);
      m.indices.push_back(base + k);
      m.indices.push_back(base + k + 1);
    }
  };

  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vector2 tri[3] = {toTile(points[triangles[i]]), toTile(points[triangles[i + 1]]), toTile(points[triangles[i + 2]])};
    float loX = std::floor(std::min({tri[0].x, tri[1].x, tri[2].x}));
    float hiX = std::floor(std::max({tri[0].x, tri[1].x, tri[2].x}));
    float loY = std::floor(std::min({tri[0].y, tri[1].y, tri[2].y}));
    float hiY = std::floor(std::max({tri[0].y, tri[1].y, tri[2].y}));
    for (float cx = loX; cx <= hiX; cx += 1.0f) {
      for (float cy = loY; cy <= hiY; cy += 1.0f) {
        Vector2 bufA[10] = {tri[0], tri[1], tri[2]};
        Vector2 bufB[10];
        int n = 3;
        // A triangle within a single tile needs no clipping.
        if (loX != hiX || loY != hiY) {
          n = ClipPolygon(bufA, n, bufB, 0, cx, -1.0f);
          n = ClipPolygon(bufB, n, bufA, 0, cx + 1.0f, 1.0f);
          n = ClipPolygon(bufA, n, bufB, 1, cy, -1.0f);
          n = ClipPolygon(bufB, n, bufA, 1, cy + 1.0f, 1.0f);
        }
        // A triangle that ends exactly on a border also visits the tile beyond it. The corners
        // (0,0), (2,0), (2,1) leave two points in column 2, too few to emit.
        if (n >= 3) emit(bufA, n, cx, cy);
      }
    }
  }
  return m;
}

ShapeMesh ShapeMesh::Stroke(const std::vector<Vector2>& polyline, bool closed, float thickness, Color color) {
  ShapeMesh m;
  std::vector<Vector2> pts;
  pts.reserve(polyline.size());
  // Points closer than 1e-6 to the last one kept are dropped, since a segment without length has
  // no direction to take a normal from.
  for (const Vector2& p : polyline)
    if (pts.empty() || (p - pts.back()).SqrMagnitude() > 1e-12f) pts.push_back(p);
  // An outline that repeats its first point at the end would otherwise close with an empty
  // segment.
  if (closed && pts.size() > 2 && (pts.front() - pts.back()).SqrMagnitude() <= 1e-12f) pts.pop_back();
  int n = static_cast<int>(pts.size());
  if (n < 2 || thickness <= 0.0f) return m;
  // Closing two points would only run the band back over itself.
  if (n == 2) closed = false;
  float half = thickness * 0.5f;
  auto normalOf = [&](int i, int j) {
    Vector2 d = (pts[j] - pts[i]).Normalized();
    // The normal points left of the direction of travel: going along (1, 0) it is (0, 1).
    return Vector2{-d.y, d.x};
  };

  m.positions.reserve(static_cast<size_t>(n) * 2);
  for (int i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0;
    bool hasNext = closed || i < n - 1;
    Vector2 nPrev = hasPrev ? normalOf((i + n - 1) % n, i) : Vector2{};
    Vector2 nNext = hasNext ? normalOf(i, (i + 1) % n) : Vector2{};
    Vector2 offset;
    // An open line's end has one neighbour, so it takes that segment's normal and is cut square.
    if (!hasPrev) {
      offset = nNext * half;
    } else if (!hasNext) {
      offset = nPrev * half;
    } else {
      Vector2 miter = (nPrev + nNext).Normalized();
      if (miter.SqrMagnitude() < 1e-12f) miter = nPrev;  // the line turns back on itself
      // The miter keeps the band's width; sharp corners are capped at twice the half width.
      float cosHalf = std::max(Vector2::Dot(miter, nPrev), 0.5f);
      // At a right-angle corner cosHalf is about 0.707, so the offset is 1.41 times half and both
      // bands keep their width. The floor of 0.5 gives the cap of 2 * half.
      offset = miter * (half / cosHalf);
    }
    m.positions.push_back(pts[i] + offset);
    m.positions.push_back(pts[i] - offset);
  }
  m.colors.assign(m.positions.size(), color);
  int segments = closed ? n : n - 1;
  m.indices.reserve(static_cast<size_t>(segments) * 6);
  for (int s = 0; s < segments; ++s) {
    int i = s, j = (s + 1) % n;
    // Point i owns vertices 2i (left) and 2i + 1 (right). For a closed line j wraps to 0, joining
    // the last pair to the first.
    int l0 = 2 * i, r0 = 2 * i + 1, l1 = 2 * j, r1 = 2 * j + 1;
    m.indices.insert(m.indices.end(), {l0, r0, r1, l0, r1, l1});
  }
  return m;
}

std::vector<Vector2> ShapeMesh::TopEdge(const std::vector<Vector2>& outline) {
  int n = static_cast<int>(outline.size());
  if (n < 2) return outline;
  int left = 0, right = 0;
  for (int i = 1; i < n; ++i) {
    const Vector2& p = outline[i];
    // Among points with equal x the highest wins, here and for the right end, so vertical sides
    // are left out of the top edge.
    if (p.x < outline[left].x || (p.x == outline[left].x && p.y > outline[left].y)) left = i;
    if (p.x > outline[right].x || (p.x == outline[right].x && p.y > outline[right].y)) right = i;
  }
  auto walk = [&](int step) {
    std::vector<Vector2> chain;
    // Adding n keeps the index from going negative when stepping by -1. If left and right are the
    // same point, the chain is that point alone.
    for (int i = left;; i = (i + step + n) % n) {
      chain.push_back(outline[i]);
      if (i == right || static_cast<int>(chain.size()) > n) break;
    }
    return chain;
  };
  // Height of a chain: its segment midpoints weighted by length.
  auto height = [](const std::vector<Vector2>& chain) {
    double sum = 0.0, length = 0.0;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
      double len = Vector2::Distance(chain[i], chain[i + 1]);
      // Weighting by length stops many short segments from outvoting a long one: length 4 at
      // height 2 and length 1 at height 7 give (8 + 7) / 5 = 3.
      sum += len * (chain[i].y + chain[i + 1].y) * 0.5;
      length += len;
    }
    return length > 0.0 ? sum / length : (chain.empty() ? 0.0 : chain.front().y);
  };
  std::vector<Vector2> forward = walk(1), backward = walk(-1);
  return height(forward) >= height(backward) ? forward : backward;
}
