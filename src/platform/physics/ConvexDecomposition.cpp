/*
 * Splits an outline into convex pieces that Box2D accepts as polygons. Decompose cleans the
 * outline and makes it counter-clockwise, which the later steps rely on. A convex outline is used
 * whole or fanned; any other is cut into triangles by index and merged back into larger convex
 * pieces. Each piece must pass IsUsableConvex, which colliders can also call by itself to test a
 * shape.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace {
// Box2D welds points closer than half the linear slop (b2_polygon_shape.cpp); we weld a little
// wider so our view of the hull is never finer than Box2D's.
constexpr float WELD = 0.5f * b2_linearSlop;
// Squared, so distances can be compared without a square root.
constexpr float WELD_SQ = WELD * WELD;

// Twice the signed area of triangle o, a, b: positive for a left turn, negative for a right turn,
// zero on a line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return Vector2::Cross(a - o, b - o); }

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Hull by Andrew's monotone chain, collinear points dropped.
std::vector<Vector2> Hull(std::vector<Vector2> p) {
  // Ordering by x, then y, lets one pass build the lower chain and a second, backwards, the upper.
  // The corners of a unit square plus its centre come out as (0,0), (1,0), (1,1), (0,1).
  std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<Vector2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The limit t keeps the second pass from popping the finished lower chain.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The second pass ends on the starting point again, so the last entry is dropped.
  h.resize(k - 1);
  return h;
}

bool IsConvexCcw(const std::vector<Vector2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
    float len = (b - a).Magnitude() * (c - b).Magnitude();
    // The cross product is the two edge lengths times the sine of the turn, so scaling by the
    // lengths makes the tolerance a limit on the angle, whatever the polygon's size. Slight right
    // turns from rounding still pass.
    if (Cross(a, b, c) < -1e-6f * len) return false;
  }
  return true;
}

// Inclusive point-in-triangle test for a counter-clockwise triangle.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping on a counter-clockwise simple polygon; returns index triangles. Stuck cases
// (self-intersection) clip the most convex corner anyway and report it.
bool Triangulate(const std::vector<Vector2>& p, std::vector<std::vector<int>>& tris) {
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  bool clean = true;
  // The scan resumes near the last cut instead of at corner 0.
  size_t cursor = 0;
  while (idx.size() > 3) {
    size_t m = idx.size();
    bool clipped = false;
    for (size_t step = 0; step < m; ++step) {
      size_t i = (cursor + step) % m;
      int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
      // A reflex or straight corner cannot be an ear.
      if (Cross(p[a], p[b], p[c]) <= 0) continue;
      bool blocked = false;
      for (size_t j = 0; j < m && !blocked; ++j) {
        int q = idx[j];
        if (q == a || q == b || q == c) continue;
        // Where an outline touches itself, different indices share a position; such a twin of an
        // ear's corner must not block it.
        if (p[q] == p[a] || p[q] == p[b] || p[q] == p[c]) continue;
        // Only reflex corners can sit inside an ear.
        int qp = idx[(j + m - 1) % m], qn = idx[(j + 1) % m];
        if (Cross(p[qp], p[q], p[qn]) > 0) continue;
        blocked = InTriangle(p[q], p[a], p[b], p[c]);
      }
      if (blocked) continue;
      tris.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      // Clipping changes the angle at the previous corner, so that one is tried next.
      cursor = i == 0 ? 0 : i - 1;
      clipped = true;
      break;
    }
    // No ear was found. One corner is removed regardless, so the loop always ends, and a triangle
    // is kept only if its area is positive.
    if (!clipped) {
      clean = false;
      size_t best = 0;
      float bestCross = -INFINITY;
      for (size_t i = 0; i < m; ++i) {
        float cr = Cross(p[idx[(i + m - 1) % m]], p[idx[i]], p[idx[(i + 1) % m]]);
        if (cr > bestCross) {
          bestCross = cr;
          best = i;
        }
      }
      if (bestCross > 0) tris.push_back({idx[(best + m - 1) % m], idx[best], idx[(best + 1) % m]});
      idx.erase(idx.begin() + static_cast<long>(best));
      cursor = 0;
    }
  }
  if (idx.size() == 3 && Cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 0) tris.push_back(idx);
  return clean;
}

// The key is directed: (1, 2) and (2, 1) differ. Two counter-clockwise neighbours walk their
// shared edge in opposite directions, so the reversed key finds the piece on the other side.
uint64_t EdgeKey(int u, int v) { return (static_cast<uint64_t>(static_cast<uint32_t>(u)) << 32) | static_cast<uint32_t>(v); }

// Hertel-Mehlhorn: drop diagonals while the union of the two neighbours stays convex and small.
void MergeConvex(const std::vector<Vector2>& p, std::vector<std::vector<int>>& polys, int maxVertices) {
  // Maps each directed edge to the index of the piece that has it on its border.
  std::map<uint64_t, int> owner;
  std::vector<bool> alive(polys.size(), true);
  for (size_t i = 0; i < polys.size(); ++i)
    for (size_t k = 0; k < polys[i].size(); ++k)
      owner[EdgeKey(polys[i][k], polys[i][(k + 1) % polys[i].size()])] = static_cast<int>(i);

  for (size_t pi = 0; pi < polys.size(); ++pi) {
    bool merged = true;
    while (merged && alive[pi]) {
      merged = false;
      std::vector<int>& P = polys[pi];
      for (size_t k = 0; k < P.size() && !merged; ++k) {
        int u = P[k], v = P[(k + 1) % P.size()];
        auto it = owner.find(EdgeKey(v, u));
        if (it == owner.end() || it->second == static_cast<int>(pi) || !alive[it->second]) continue;
        int qi = it->second;
        const std::vector<int>& Q = polys[qi];
        // The two ends of the shared edge are counted in both pieces, hence minus 2: two triangles
        // make 4 corners.
        if (static_cast<int>(P.size() + Q.size()) - 2 > maxVertices) continue;
        // P walked from v round to u, then Q's corners strictly between u and v.
        std::vector<int> joined;
        for (size_t s = 0; s < P.size(); ++s) joined.push_back(P[(k + 1 + s) % P.size()]);
        size_t qu = std::find(Q.begin(), Q.end(), u) - Q.begin();
        // With P = 0,1,2 and Q = 0,2,3 the shared edge is u = 2, v = 0. P gives 0,1,2, Q adds 3,
        // and the result is 0,1,2,3.
        for (size_t s = 1; s + 1 < Q.size(); ++s) joined.push_back(Q[(qu + s) % Q.size()]);
        std::vector<Vector2> pts;
        for (int id : joined) pts.push_back(p[id]);
        if (!IsConvexCcw(pts)) continue;
        owner.erase(EdgeKey(u, v));
        owner.erase(EdgeKey(v, u));
        alive[qi] = false;
        P = joined;
        // The edges taken over from Q must now name this piece, or later lookups would find a dead
        // one. The scan then starts over, as P has new corners.
        for (size_t s = 0; s < P.size(); ++s) owner[EdgeKey(P[s], P[(s + 1) % P.size()])] = static_cast<int>(pi);
        merged = true;
      }
    }
  }
  std::vector<std::vector<int>> kept;
  for (size_t i = 0; i < polys.size(); ++i)
    if (alive[i]) kept.push_back(std::move(polys[i]));
  polys.swap(kept);
}

// Drops repeated and straight-through corners (and zero-width spikes).
std::vector<Vector2> Clean(const std::vector<Vector2>& in) {
  // Welds first, so that the straightness test below does not work on near-zero edges, then
  // removes flat corners one at a time. In (0,0), (1,0), (2,0), (2,2) the corner (1,0) goes.
  std::vector<Vector2> p;
  for (Vector2 v : in) {
    if (!Finite(v)) continue;
    if (!p.empty() && (v - p.back()).SqrMagnitude() <= WELD_SQ) continue;
    p.push_back(v);
  }
  while (p.size() > 1 && (p.front() - p.back()).SqrMagnitude() <= WELD_SQ) p.pop_back();
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      size_t n = p.size();
      Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      float len = (b - a).Magnitude() * (c - b).Magnitude();
      if (std::fabs(Cross(a, b, c)) <= 1e-6f * len) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        // Removing a corner changes the turn at both neighbours, so the search restarts.
        break;
      }
    }
  }
  return p;
}
}  // namespace

// Shoelace sum, positive for counter-clockwise order. It is added up in double to lose less when
// large terms cancel.
float ConvexDecomposition::SignedArea(const std::vector<Vector2>& p) {
  double a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Vector2::Cross(p[i], p[(i + 1) % n]);
  return static_cast<float>(0.5 * a);
}

// Tests the hull of the points, so their order does not matter and mirrored corners pass as well.
bool ConvexDecomposition::IsUsableConvex(const Vector2* points, int count, int maxVertices) {
  if (count < 3 || count > maxVertices) return false;
  std::vector<Vector2> welded;
  for (int i = 0; i < count; ++i) {
    if (!Finite(points[i])) return false;
    bool unique = true;
    for (Vector2 w : welded)
      if ((points[i] - w).SqrMagnitude() < 4.0f * WELD_SQ) unique = false;
    if (unique) welded.push_back(points[i]);
  }
  if (welded.size() < 3) return false;
  std::vector<Vector2> hull = Hull(welded);
  return hull.size() >= 3 && SignedArea(hull) >= MIN_AREA;
}

bool ConvexDecomposition::Decompose(const std::vector<Vector2>& outline, int maxVertices,
                                    std::vector<std::vector<Vector2>>& out) {
  // Fewer than 3 corners make no polygon, and Box2D's shapes hold no more than the upper limit.
  maxVertices = std::clamp(maxVertices, 3, b2_maxPolygonVertices);
  std::vector<Vector2> p = Clean(outline);
  if (p.size() < 3) return false;
  float area = SignedArea(p);
  if (std::fabs(area) < MIN_AREA) return false;
  if (area < 0) std::reverse(p.begin(), p.end());

  bool clean = true;
  std::vector<std::vector<Vector2>> pieces;
  if (IsConvexCcw(p)) {
    // Fan a large convex outline from its first corner.
    if (static_cast<int>(p.size()) <= maxVertices) {
      pieces.push_back(p);
    } else {
      // Neighbouring pieces share a diagonal from p[0]. With 12 corners and maxVertices 8, the
      // first piece is p[0] to p[7] and the second p[0], p[7] to p[11]. The loop condition leaves
      // at least three corners for the last piece.
      for (size_t start = 1; start + 1 < p.size(); start += maxVertices - 2) {
        std::vector<Vector2> piece{p[0]};
        for (size_t k = start; k < p.size() && static_cast<int>(piece.size()) < maxVertices; ++k) piece.push_back(p[k]);
        pieces.push_back(std::move(piece));
      }
    }
  } else {
    std::vector<std::vector<int>> polys;
    clean = Triangulate(p, polys);
    MergeConvex(p, polys, maxVertices);
    for (const auto& poly : polys) {
      std::vector<Vector2> piece;
      for (int id : poly) piece.push_back(p[id]);
      pieces.push_back(std::move(piece));
    }
  }
  // Pieces are appended to out, which is not cleared. After a false result it can still hold the
  // usable pieces, so the return value tells whether the outline was covered cleanly, not whether
  // anything was produced.
  for (auto& piece : pieces) {
    if (IsUsableConvex(piece.data(), static_cast<int>(piece.size()), maxVertices))
      out.push_back(std::move(piece));
    else if (std::fabs(SignedArea(piece)) >= MIN_AREA)
      clean = false;  // slivers below MIN_AREA are dropped silently
  }
  return clean;
}
