/*
 * Turns terrain outlines into columns of heights at a fixed spacing and answers height, slope and
 * wheel queries from them. Each outline edge is drawn into the columns and the highest value
 * stays, so bottoms and overlapped pieces vanish under the top. Two columns are kept: the terrain
 * alone, and a copy that decks are drawn into. Building resets both, so decks must be added after
 * it.
 */
#include "maps/generator/MapGenSurface.h"

#include <cmath>
#include <limits>

#include "maps/MapPathToTxtData.h"
#include "maps/MapPathToTxtTerainPoint.h"
#include "maps/Spline.h"
#include "maps/SplineTessellator.h"

namespace {
constexpr float NO_GROUND = std::numeric_limits<float>::quiet_NaN();

// NaN compares false with everything, so an empty column needs its own test to take its first
// height.
float MaxOrValue(float current, float y) { return std::isnan(current) || y > current ? y : current; }
}  // namespace

// A line that fails to decode returns before the old samples are touched; when no outline is
// usable they have already been cleared.
bool MapGenSurface::Build(const MapPathToTxtData& data, std::string* error) {
  std::vector<std::vector<Vector2>> outlines;
  for (size_t t = 0; t < data.listTerain.size(); ++t) {
    const MapPathToTxtTerainData& element = data.listTerain[t];
    Spline spline;
    for (const std::string& line : element.listPoint) {
      MapPathToTxtTerainPoint point;
      point.data = line;
      std::string reason;
      if (!point.Decode(&reason)) {
        if (error) *error = "terrain piece " + std::to_string(t) + ": " + reason;
        return false;
      }
      spline.InsertPointAt(spline.GetPointCount(), SplinePoint{point.pos, static_cast<ShapeTangentMode>(point.tangetMode),
                                                               point.lTangent, point.rTangent});
    }
    std::vector<Vector2> outline = SplineTessellator::Tessellate(spline);
    // Spline points are relative to their terrain piece; the outlines must share world metres
    // before they are merged.
    for (Vector2& p : outline) p += Vector2{element.pos.x, element.pos.y};
    outlines.push_back(std::move(outline));
  }
  if (!Build(outlines)) {
    if (error) *error = "no terrain piece has an outline";
    return false;
  }
  if (error) error->clear();
  return true;
}

bool MapGenSurface::Build(const std::vector<std::vector<Vector2>>& outlines) {
  ground.clear();
  drive.clear();
  float lo = std::numeric_limits<float>::max();
  float hi = std::numeric_limits<float>::lowest();
  for (const auto& outline : outlines)
    if (outline.size() >= 3)
      for (const Vector2& p : outline) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
      }
  if (lo > hi) return false;
  // Columns lie on multiples of STEP and reach past both ends: for x from 0.12 to 1.01 the origin
  // is 0.10 and 20 samples end at 1.05.
  originX = std::floor(lo / STEP) * STEP;
  const size_t count = static_cast<size_t>(std::ceil((hi - originX) / STEP)) + 1;
  ground.assign(count, NO_GROUND);
  firstFold = NO_GROUND;
  for (const auto& outline : outlines) {
    if (outline.size() < 3) continue;
    // Columns in [left, right) of every slanted edge, by one rule for both ends so an edge ending
    // at a vertex and the next starting there never share a column: an outline with one top and
    // one bottom is crossed twice.
    std::vector<int> crossings(count, 0);
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
      // The modulo closes the outline with an edge from its last point to its first.
      const Vector2 a = outline[i], b = outline[(i + 1) % n];
      Raster(ground, originX, a, b);
      // An edge from 0 to 0.1 with origin 0 counts in columns 0 and 1, and the next one starts at
      // 2. The small tolerance keeps rounding from pushing a vertex that lies on a column into the
      // next. Vertical edges count nowhere.
      auto column = [&](float x) { return static_cast<int>(std::ceil((x - originX) / STEP - 1e-3f)); };
      const int first = std::max(0, column(std::min(a.x, b.x)));
      const int end = std::min(static_cast<int>(count), column(std::max(a.x, b.x)));
      for (int c = first; c < end; ++c)
        if (++crossings[static_cast<size_t>(c)] > 2 && (std::isnan(firstFold) || originX + STEP * static_cast<float>(c) < firstFold))
          firstFold = originX + STEP * static_cast<float>(c);
    }
  }
  drive = ground;
  return true;
}

// Only raises columns: a deck below the terrain changes nothing there, and one over a gap fills
// it. Parts beyond the sampled range are cut off.
void MapGenSurface::AddDeck(Vector2 from, Vector2 to) {
  if (!ground.empty()) Raster(drive, originX, from, to);
}

void MapGenSurface::Raster(std::vector<float>& column, float originX, Vector2 a, Vector2 b) {
  if (a.x > b.x) std::swap(a, b);
  const int count = static_cast<int>(column.size());
  const int first = std::max(0, static_cast<int>(std::ceil((a.x - originX) / STEP - 1e-4f)));
  const int last = std::min(count - 1, static_cast<int>(std::floor((b.x - originX) / STEP + 1e-4f)));
  const float dx = b.x - a.x;
  for (int i = first; i <= last; ++i) {
    const float x = originX + STEP * static_cast<float>(i);
    // A nearly vertical edge has no usable dx to divide by, so its higher end counts.
    const float y = dx < 1e-5f ? std::max(a.y, b.y) : a.y + (b.y - a.y) * Mathf::Clamp01((x - a.x) / dx);
    column[static_cast<size_t>(i)] = MaxOrValue(column[static_cast<size_t>(i)], y);
  }
}

int MapGenSurface::IndexAt(float x) const {
  // Without samples the clamp below would get an upper bound of -1.
  if (ground.empty()) return 0;
  const int i = static_cast<int>(std::lround((x - originX) / STEP));
  return std::clamp(i, 0, Count() - 1);
}

float MapGenSurface::Interpolate(const std::vector<float>& column, float originX, float x) {
  if (column.empty()) return NO_GROUND;
  const float f = (x - originX) / STEP;
  if (f < -1e-3f || f > static_cast<float>(column.size() - 1) + 1e-3f) return NO_GROUND;
  const int i = std::clamp(static_cast<int>(std::floor(f)), 0, static_cast<int>(column.size()) - 1);
  const int j = std::min(i + 1, static_cast<int>(column.size()) - 1);
  const float a = column[static_cast<size_t>(i)], b = column[static_cast<size_t>(j)];
  // Beside a gap the one known neighbour is used as it is, so ground reaches up to one step past
  // its last sample; NaN comes back only when both are missing.
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return a + (b - a) * Mathf::Clamp01(f - static_cast<float>(i));
}

float MapGenSurface::HeightAt(float x) const { return Interpolate(ground, originX, x); }

float MapGenSurface::DriveHeightAt(float x) const { return Interpolate(drive, originX, x); }

float MapGenSurface::SlopeAt(float x, float half) const {
  const float a = HeightAt(x - half), b = HeightAt(x + half);
  // Missing ground reads as level, so a caller that cares must test the heights itself, as the
  // generator's Calm does.
  if (std::isnan(a) || std::isnan(b)) return 0.0f;
  return std::atan2(b - a, 2.0f * half) * Mathf::RAD2DEG;
}

// The wheel rests on whichever sample within its radius pushes its centre highest. A 1.5 m wheel
// meets a 0.3 m ledge 0.9 m ahead, where 0.3 + sqrt(2.25 - 0.81) = 1.5 equals its height on the
// level. x snaps to the nearest sample, and decks are not felt.
float MapGenSurface::WheelCentreAt(float x, float radius) const {
  const int reach = static_cast<int>(std::floor(radius / STEP));
  const int centre = IndexAt(x);
  float best = NO_GROUND;
  for (int k = -reach; k <= reach; ++k) {
    const int i = centre + k;
    if (i < 0 || i >= Count()) continue;
    const float h = ground[static_cast<size_t>(i)];
    if (std::isnan(h)) continue;
    const float u = STEP * static_cast<float>(k);
    best = MaxOrValue(best, h + std::sqrt(std::max(0.0f, radius * radius - u * u)));
  }
  return best;
}

// Entries line up with the samples, so the flight simulation can take the path with MinX and STEP
// as its origin and spacing.
std::vector<float> MapGenSurface::WheelPath(float radius) const {
  std::vector<float> path(ground.size());
  for (int i = 0; i < Count(); ++i) path[static_cast<size_t>(i)] = WheelCentreAt(XAt(i), radius);
  return path;
}
