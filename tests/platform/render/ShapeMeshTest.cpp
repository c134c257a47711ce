#include "platform/render/ShapeMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/PolygonTriangulator.h"

namespace {

const std::vector<Vector2> L_SHAPE{{0, 0}, {9, 0}, {9, 2}, {2, 2}, {2, 7}, {0, 7}};

TEST(ShapeMeshTest, TiledFillKeepsTheAreaAndCoordinatesInsideOneTile) {
  struct Case {
    const char* name;
    Vector2 scale, offset;
  };
  const Case cases[] = {
      {"a tile per metre", {1, 1}, {0, 0}},
      {"odd tile size and offset", {0.37f, 0.61f}, {0.3f, -2.75f}},
      {"one tile covers the shape", {0.05f, 0.05f}, {0.1f, 0.1f}},
      {"mirrored scale", {-0.5f, 0.5f}, {0, 0}},
  };
  std::vector<int> tris = PolygonTriangulator::Triangulate(L_SHAPE);
  float area = std::fabs(PolygonTriangulator::SignedArea(L_SHAPE));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeMesh m = ShapeMesh::Tiled(L_SHAPE, tris, c.scale, c.offset, Color::White());
    EXPECT_NEAR(m.Area(), area, area * 1e-3f);
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
      ASSERT_GE(m.uvs[i].x, 0.0f);
      ASSERT_LE(m.uvs[i].x, 1.0f);
      ASSERT_GE(m.uvs[i].y, 0.0f);
      ASSERT_LE(m.uvs[i].y, 1.0f);
    }
    // Each vertex's texture coordinate is its tile-space position less a whole tile.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      Vector2 p = m.positions[m.indices[i]], q = m.positions[m.indices[i + 1]];
      Vector2 uvP = m.uvs[m.indices[i]], uvQ = m.uvs[m.indices[i + 1]];
      float du = (q.x - p.x) * c.scale.x, dv = -(q.y - p.y) * c.scale.y;
      EXPECT_NEAR(uvQ.x - uvP.x, du, 1e-3f);
      EXPECT_NEAR(uvQ.y - uvP.y, dv, 1e-3f);
    }
  }
}

TEST(ShapeMeshTest, TiledFillRefusesAbsurdTileCounts) {
  std::vector<int> tris = PolygonTriangulator::Triangulate(L_SHAPE);
  EXPECT_TRUE(ShapeMesh::Tiled(L_SHAPE, tris, {1000, 1000}, {0, 0}, Color::White(), 10000).indices.empty());
  EXPECT_TRUE(ShapeMesh::Tiled(L_SHAPE, tris, {0, 1}, {0, 0}, Color::White()).indices.empty());
}

TEST(ShapeMeshTest, GradientFollowsHeightAndClampsOutsideItsRange) {
  std::vector<Vector2> pts{{0, -2}, {1, -2}, {1, 0}, {1, 4}, {0, 6}};
  ShapeMesh m = ShapeMesh::Gradient(pts, PolygonTriangulator::Triangulate(pts), {1, 0, 0, 1}, {0, 0, 1, 1}, 4, 0);
  EXPECT_EQ(m.colors[0], Color(0, 0, 1, 1));  // below the bottom
  EXPECT_EQ(m.colors[2], Color(0, 0, 1, 1));
  EXPECT_EQ(m.colors[3], Color(1, 0, 0, 1));
  EXPECT_EQ(m.colors[4], Color(1, 0, 0, 1));  // above the top
}

TEST(ShapeMeshTest, StrokeIsABandOfTheGivenWidth) {
  // Open straight line: length x width.
  ShapeMesh line = ShapeMesh::Stroke({{0, 0}, {5, 0}, {10, 0}}, false, 0.4f, Color::White());
  EXPECT_NEAR(line.Area(), 10.0f * 0.4f, 1e-3f);
  // A closed square outline 4 x 4 with width 0.5: outer 4.5^2 minus inner 3.5^2.
  ShapeMesh square = ShapeMesh::Stroke({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true, 0.5f, Color::White());
  EXPECT_NEAR(square.Area(), 4.5f * 4.5f - 3.5f * 3.5f, 1e-3f);
  // Right-angle corners keep their full width (the miter reaches the outer corner).
  float maxX = 0;
  for (Vector2 p : square.positions) maxX = std::max(maxX, p.x);
  EXPECT_NEAR(maxX, 4.25f, 1e-4f);
  // A hairpin turn is capped instead of shooting off.
  ShapeMesh hairpin = ShapeMesh::Stroke({{0, 0}, {10, 0}, {0, 0.01f}}, false, 1.0f, Color::White());
  for (Vector2 p : hairpin.positions) EXPECT_LT(p.x, 11.1f);
  EXPECT_TRUE(ShapeMesh::Stroke({{1, 1}}, false, 1.0f, Color::White()).indices.empty());
  EXPECT_TRUE(ShapeMesh::Stroke({{1, 1}, {1, 1}}, false, 1.0f, Color::White()).indices.empty());
}

TEST(ShapeMeshTest, TopEdgeIsTheGroundLine) {
  // A terrain outline in either winding: bottom corners, then the ground from right to left.
  std::vector<Vector2> outline{{0, -5}, {6, -5}, {6, 1}, {4, 3}, {2, 2}, {0, 1}};
  std::vector<Vector2> ground{{0, 1}, {2, 2}, {4, 3}, {6, 1}};
  EXPECT_EQ(ShapeMesh::TopEdge(outline), ground);
  std::vector<Vector2> reversed(outline.rbegin(), outline.rend());
  EXPECT_EQ(ShapeMesh::TopEdge(reversed), ground);
  // A cliff at the left end: the top of the cliff starts the edge, not its foot.
  std::vector<Vector2> cliff{{0, -5}, {6, -5}, {6, 0}, {0, 4}, {0, 0}};
  EXPECT_EQ(ShapeMesh::TopEdge(cliff), (std::vector<Vector2>{{0, 4}, {6, 0}}));
}

}  // namespace
