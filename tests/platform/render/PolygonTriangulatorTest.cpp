/*
 * Runs the triangulator over simple, concave, degenerate and self-crossing outlines and checks
 * properties of the result rather than exact triangles, so a different but valid split still
 * passes. The builders make large outlines, and ExpectCovers checks index range, winding and total
 * area for each one. Outlines with no area must give an empty list.
 */
#include "platform/render/PolygonTriangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<Vector2> Reversed(std::vector<Vector2> p) { return {p.rbegin(), p.rend()}; }

// A terrain piece: a bumpy ground line over a flat bottom, with hundreds of points.
std::vector<Vector2> Terrain(int groundPoints) {
  std::vector<Vector2> p;
  for (int i = 0; i < groundPoints; ++i) {
    float x = static_cast<float>(i) * 0.5f;
    p.push_back({x, 3.0f + 2.0f * std::sin(x * 0.7f) + 0.8f * std::sin(x * 2.3f)});
  }
  // Two bottom corners close the outline, so it has groundPoints + 2 points: 498 ground points
  // make 500.
  p.push_back({p.back().x, -5.0f});
  p.push_back({0.0f, -5.0f});
  return Reversed(p);  // clockwise, as the ground chains are laid out
}

// A comb: deep narrow teeth make most vertices reflex and most ears blocked.
std::vector<Vector2> Comb(int teeth) {
  std::vector<Vector2> p{{0, 0}, {static_cast<float>(teeth) * 2.0f, 0}};
  for (int t = teeth - 1; t >= 0; --t) {
    float x = static_cast<float>(t) * 2.0f;
    p.push_back({x + 2.0f, 10.0f});
    p.push_back({x + 1.0f, 10.0f});
    p.push_back({x + 1.0f, 1.0f});
    p.push_back({x, 1.0f});
  }
  // The loop ends on (0, 1). Lifting that point to (0, 10) makes the last tooth rise from (1, 1)
  // to (0, 10), and the outline then closes down the left side to (0, 0).
  p.back() = {0, 10.0f};
  return p;
}

// Every triangle is counter-clockwise, uses valid indices, and none overlap the outside: their
// areas add up to the polygon's.
void ExpectCovers(const std::vector<Vector2>& polygon, int expectedTriangles) {
  std::vector<int> tris = PolygonTriangulator::Triangulate(polygon);
  ASSERT_EQ(tris.size() % 3, 0u);
  if (expectedTriangles >= 0) {
    EXPECT_EQ(static_cast<int>(tris.size() / 3), expectedTriangles);
  }
  for (size_t i = 0; i < tris.size(); i += 3) {
    // This has to be a fatal check, since the indices are used to read the polygon just below.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(tris[i + k] >= 0 && tris[i + k] < static_cast<int>(polygon.size()));
    Vector2 a = polygon[tris[i]], b = polygon[tris[i + 1]], c = polygon[tris[i + 2]];
    // Zero is allowed, so a flat triangle on collinear points passes.
    EXPECT_GE(Vector2::Cross(b - a, c - a), 0.0f) << "triangle " << i / 3 << " is clockwise";
  }
  float area = std::fabs(PolygonTriangulator::SignedArea(polygon));
  EXPECT_NEAR(PolygonTriangulator::TrianglesArea(polygon, tris), area, area * 1e-4f);
}

TEST(PolygonTriangulatorTest, TrianglesCoverExactlyThePolygon) {
  struct Case {
    std::string name;
    std::vector<Vector2> polygon;
    int triangles;  // -1: not checked
  };
  std::vector<Vector2> l{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
  std::vector<Vector2> star;
  // Radii 3 and 1 alternate every 36 degrees, which gives five tips and five inward corners.
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 ? 1.0f : 3.0f, a = static_cast<float>(i) * 0.2f * 3.14159265f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  // A simple polygon with n corners splits into n - 2 triangles: 6 give 4 for the L, 10 give 8 for
  // the star. The case with repeated points lists 7 but has 4 distinct corners, hence 2.
  const std::vector<Case> cases = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2},
      {"concave L", l, 4},
      {"concave L clockwise", Reversed(l), 4},
      {"star", star, 8},
      {"collinear points on an edge", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}, {0, 3}}, -1},
      {"repeated points and a closing copy", {{0, 0}, {0, 0}, {4, 0}, {4, 2}, {4, 2}, {0, 2}, {0, 0}}, 2},
      {"a spike that goes out and back", {{0, 0}, {4, 0}, {4, 2}, {6, 2}, {4, 2}, {4, 4}, {0, 4}}, -1},
      {"comb of 40 teeth", Comb(40), -1},
      {"terrain of 500 points", Terrain(498), 498},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectCovers(c.polygon, c.triangles);
  }
}

TEST(PolygonTriangulatorTest, DegenerateInputGivesNoTriangles) {
  EXPECT_TRUE(PolygonTriangulator::Triangulate({}).empty());
  EXPECT_TRUE(PolygonTriangulator::Triangulate({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(PolygonTriangulator::Triangulate({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());  // a line
  EXPECT_TRUE(PolygonTriangulator::Triangulate({{1, 1}, {1, 1}, {1, 1}}).empty());
  EXPECT_TRUE(PolygonTriangulator::Triangulate({{0, 0}, {NAN, 0}, {1, 1}}).empty());
}

TEST(PolygonTriangulatorTest, SelfIntersectingOutlineEndsWithTriangles) {
  // A bow tie crosses itself: there is no right answer, only no hang and valid indices.
  std::vector<Vector2> bowTie{{0, 0}, {4, 4}, {4, 0}, {0, 4}};
  // The two lobes wind in opposite directions and their signed areas cancel, so the area check in
  // ExpectCovers can't serve here.
  std::vector<int> tris = PolygonTriangulator::Triangulate(bowTie);
  EXPECT_EQ(tris.size() % 3, 0u);
  for (int i : tris) EXPECT_TRUE(i >= 0 && i < 4);
}

TEST(PolygonTriangulatorTest, EveryPointOfAConvexPolygonIsUsed) {
  std::vector<Vector2> hexagon;
  for (int i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * 1.0471976f;
    hexagon.push_back({std::cos(angle), std::sin(angle)});
  }
  std::vector<int> tris = PolygonTriangulator::Triangulate(hexagon);
  // The set drops repeated indices, so a size of 6 means that no corner was left out.
  EXPECT_EQ(std::set<int>(tris.begin(), tris.end()).size(), 6u);
}

}  // namespace
