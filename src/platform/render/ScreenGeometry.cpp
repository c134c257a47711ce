/*
 * Gathers triangles as a flat list, three vertices each and no index buffer. Begin sets the limits
 * and empties the list, so it must run before the first AddTriangle of a batch. AddTriangle drops
 * a triangle, passes it on whole, clips it or cuts it into bands; the pieces go through EmitFan to
 * Push, which applies the dilation last. Draw reads the list without changing it.
 */
#include "platform/render/ScreenGeometry.h"

#include "platform/debug/FrameStats.h"
#include <algorithm>
#include <cmath>

// Colours are held as floats from 0 to 255, so several clips in a row do not add up rounding
// errors.
struct ScreenGeometry::ClipVertex {
  float x, y, r, g, b, a, u, v;
};

namespace {
using ClipVertex = ScreenGeometry::ClipVertex;

ClipVertex FromSdl(const SDL_Vertex& s) {
  return {s.position.x, s.position.y, static_cast<float>(s.color.r), static_cast<float>(s.color.g),
          static_cast<float>(s.color.b), static_cast<float>(s.color.a), s.tex_coord.x, s.tex_coord.y};
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

SDL_Vertex ToSdl(const ClipVertex& c) {
  return {{c.x, c.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
          {std::clamp(c.u, 0.0f, 1.0f), std::clamp(c.v, 0.0f, 1.0f)}};
}

ClipVertex Lerp(const ClipVertex& p, const ClipVertex& q, float t) {
  return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t,
          p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
}

// Keeps the part of poly where sign * (coordinate - limit) <= 0 along x (axis 0) or y (axis 1).
int ClipAgainst(const ClipVertex* in, int count, ClipVertex* out, int axis, float limit, float sign) {
  // A corner exactly on the limit is kept, and a crossing needs strictly opposite signs, so such a
  // corner is not added twice. The arrays in and out must differ.
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const ClipVertex& p = in[i];
    const ClipVertex& q = in[(i + 1) % count];
    float dp = sign * ((axis == 0 ? p.x : p.y) - limit);
    float dq = sign * ((axis == 0 ? q.x : q.y) - limit);
    if (dp <= 0) out[n++] = p;
    // With limit 100 and sign 1, p.x = 90 and q.x = 130 give dp = -10 and dq = 30, so t = -10 /
    // -40 = 0.25 and the new corner lies at x = 100.
    if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) out[n++] = Lerp(p, q, dp / (dp - dq));
  }
  return n;
}
}  // namespace

void ScreenGeometry::Begin(int widthPx, int heightPx, float dilatePx) {
  dilate = dilatePx;
  // The limits lie outside the picture, so edges made by clipping stay out of sight: a target 800
  // px wide keeps x from -32 to 832.
  minX = -GUARD_PX;
  minY = -GUARD_PX;
  maxX = static_cast<float>(widthPx) + GUARD_PX;
  maxY = static_cast<float>(heightPx) + GUARD_PX;
  vertices.clear();
}

void ScreenGeometry::Push(SDL_Vertex a, SDL_Vertex b, SDL_Vertex c) {
  if (dilate > 0.0f) {
    // Move every edge outward by dilate: each corner goes along its mitre, capped for sharp ones.
    SDL_FPoint p[3] = {a.position, b.position, c.position};
    float cross = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (std::fabs(cross) > 1e-6f) {
      // The sign of the cross product tells the winding; with it the edge normals point outward
      // for either one. A triangle with almost no area has no outside and is added unchanged.
      float side = cross > 0 ? 1.0f : -1.0f;
      SDL_FPoint n[3];
      for (int i = 0; i < 3; ++i) {
        float ex = p[(i + 1) % 3].x - p[i].x, ey = p[(i + 1) % 3].y - p[i].y;
        float len = std::sqrt(ex * ex + ey * ey);
        n[i] = len > 1e-6f ? SDL_FPoint{side * ey / len, -side * ex / len} : SDL_FPoint{0, 0};
      }
      SDL_Vertex* out[3] = {&a, &b, &c};
      for (int i = 0; i < 3; ++i) {
        const SDL_FPoint& n0 = n[(i + 2) % 3];
        const SDL_FPoint& n1 = n[i];
        float denom = 1.0f + n0.x * n1.x + n0.y * n1.y;
        // At a right angle the normals (-1, 0) and (0, -1) give denom 1 and a mitre of (-1, -1),
        // which moves both edges out by dilate. The floor of 0.125 holds the length to sqrt(2 /
        // 0.125) = 4.
        float mx = (n0.x + n1.x) / std::max(denom, 0.125f), my = (n0.y + n1.y) / std::max(denom, 0.125f);
        float m = std::sqrt(mx * mx + my * my);
        if (m > 4.0f) {
          mx *= 4.0f / m;
          my *= 4.0f / m;
        }
        out[i]->position.x += mx * dilate;
        out[i]->position.y += my * dilate;
      }
    }
  }
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
}

void ScreenGeometry::EmitFan(const ClipVertex* poly, int n) {
  if (n < 3) return;
  SDL_Vertex first = ToSdl(poly[0]);
  // Clipping a convex shape leaves it convex, so a fan from its first corner covers it: n corners
  // make n - 2 triangles.
  for (int i = 1; i + 1 < n; ++i) Push(first, ToSdl(poly[i]), ToSdl(poly[i + 1]));
}

void ScreenGeometry::AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  float loX = std::min({a.position.x, b.position.x, c.position.x});
  float hiX = std::max({a.position.x, b.position.x, c.position.x});
  float loY = std::min({a.position.y, b.position.y, c.position.y});
  float hiY = std::max({a.position.y, b.position.y, c.position.y});
  if (!std::isfinite(loX) || !std::isfinite(hiX) || !std::isfinite(loY) || !std::isfinite(hiY)) return;
  if (hiX < minX || loX > maxX || hiY < minY || loY > maxY) return;
  bool inside = loX >= minX && hiX <= maxX && loY >= minY && hiY <= maxY;
  // SDL fills a triangle by testing every pixel of its bounding box: a long thin slanted one
  // (ear clipping makes many on terrain) costs far more than its area, so it is cut into bands.
  float area = 0.5f * std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                (b.position.y - a.position.y) * (c.position.x - a.position.x));
  float boxArea = (std::min(hiX, maxX) - std::max(loX, minX)) * (std::min(hiY, maxY) - std::max(loY, minY));
  // A box of 400 by 200 px around an area of 5000 is cut, as 80000 > 4 * 5000 and 200 > 96. A
  // right triangle along the axes has a ratio of 2 and stays whole.
  bool split = boxArea > SPLIT_RATIO * area && std::min(hiY, maxY) - std::max(loY, minY) > 2.0f * BAND_PX;
  if (inside && !split) {
    Push(a, b, c);
    return;
  }
  // A triangle clipped by four edges has at most seven corners.
  ClipVertex bufA[10] = {FromSdl(a), FromSdl(b), FromSdl(c)};
  ClipVertex bufB[10];
  int n = 3;
  // Four passes swap the buffers an even number of times, so the result ends in bufA, where the
  // code below reads it.
  if (!inside) {
    n = ClipAgainst(bufA, n, bufB, 0, minX, -1.0f);
    n = ClipAgainst(bufB, n, bufA, 0, maxX, 1.0f);
    n = ClipAgainst(bufA, n, bufB, 1, minY, -1.0f);
    n = ClipAgainst(bufB, n, bufA, 1, maxY, 1.0f);
  }
  if (!split) {
    EmitFan(bufA, n);
    return;
  }
  float top = std::max(loY, minY), bottom = std::min(hiY, maxY);
  // Bands start at multiples of BAND_PX rather than at the triangle's top, so neighbours are cut
  // on the same rows: a top of 100 starts at 96.
  for (float y = std::floor(top / BAND_PX) * BAND_PX; y < bottom; y += BAND_PX) {
    ClipVertex band[12], tmp[12];
    int m = ClipAgainst(bufA, n, tmp, 1, y, -1.0f);
    m = ClipAgainst(tmp, m, band, 1, y + BAND_PX, 1.0f);
    EmitFan(band, m);
  }
}

bool ScreenGeometry::Draw(SDL_Renderer* renderer, SDL_Texture* texture) const {
  if (vertices.empty() || !renderer) return true;
  FrameStats::CountDraw();
  return SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0) == 0;
}
