/*
 * Cuts generated outlines into convex pieces, checks each piece, and compares their total area
 * with that of the outline. The generators supply concave shapes, more vertices than one piece may
 * have, and clockwise order. A separate test feeds in degenerate points, which must be refused
 * without producing pieces.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the turn at each corner: the cross product of two successive edges is positive for a left
// turn. The small negative limit lets straight corners pass despite rounding.
bool ConvexCcw(const std::vector<Vector2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (Vector2::Cross(b - a, c - b) < -1e-5f) return false;
  }
  return true;
}

// Even points take the outer radius and odd ones the inner, so Star(9, 3, 1) has 18 points in
// counter-clockwise order.
std::vector<Vector2> Star(int spikes, float outer, float inner) {
  std::vector<Vector2> p;
  for (int i = 0; i < 2 * spikes; ++i) {
    float r = i % 2 ? inner : outer, a = static_cast<float>(i) * Mathf::PI / static_cast<float>(spikes);
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

// After the base, teeth are added from right to left to keep the order counter-clockwise. Tooth i
// has its top from 2i + 1 to 2i + 2 at height 3, and the gap to its left has its floor at height
// 1.
std::vector<Vector2> Comb(int teeth) {
  std::vector<Vector2> p{{0, 0}, {2.0f * static_cast<float>(teeth), 0}};
  for (int i = teeth - 1; i >= 0; --i) {
    const float x = 2.0f * static_cast<float>(i);
    p.push_back({x + 2, 3});
    p.push_back({x + 1, 3});
    p.push_back({x + 1, 1});
    p.push_back({x + 0.5f, 1});
  }
  // The last gap point would be (0.5, 1). At x = 0 it lies straight above the first point, so the
  // closing edge is vertical.
  p.back().x = 0;
  return p;
}

std::vector<Vector2> Circle(int n, bool clockwise) {
  std::vector<Vector2> p;
  for (int i = 0; i < n; ++i) {
    float a = (clockwise ? -1.0f : 1.0f) * 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    p.push_back({std::cos(a), std::sin(a)});
  }
  return p;
}

struct Outline {
  const char* name;
  std::vector<Vector2> points;
};

class Decompose : public ::testing::TestWithParam<Outline> {};

TEST_P(Decompose, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
  const auto& outline = GetParam().points;
  std::vector<std::vector<Vector2>> pieces;
  ASSERT_TRUE(ConvexDecomposition::Decompose(outline, 8, pieces));
  float area = 0;
  for (const auto& piece : pieces) {
    EXPECT_LE(piece.size(), 8u);
    EXPECT_TRUE(ConvexCcw(piece));
    EXPECT_TRUE(ConvexDecomposition::IsUsableConvex(piece.data(), static_cast<int>(piece.size()), 8));
    area += ConvexDecomposition::SignedArea(piece);
  }
  // The pieces are counter-clockwise and have positive area, while a clockwise outline has a
  // negative one, hence fabs. A gap between pieces would lower the sum and an overlap would raise
  // it.
  EXPECT_NEAR(area, std::fabs(ConvexDecomposition::SignedArea(outline)), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Outlines, Decompose,
                         ::testing::Values(Outline{"Star", Star(9, 3, 1)}, Outline{"Comb", Comb(12)},
                                           Outline{"ClockwiseCircle", Circle(40, true)},
                                           Outline{"Triangle", {{0, 0}, {1, 0}, {0, 1}}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ConvexDecompositionTest, RejectsWhatBox2DWouldTurnIntoABox) {
  std::vector<std::vector<Vector2>> pieces;
  EXPECT_FALSE(ConvexDecomposition::Decompose({{0, 0}, {1, 1}, {2, 2}}, 8, pieces));
  // A proper triangle, but its sides of 0.001 are below Box2D's default linear slop of 0.005.
  EXPECT_FALSE(ConvexDecomposition::Decompose({{0, 0}, {0.001f, 0}, {0, 0.001f}}, 8, pieces));
  EXPECT_TRUE(pieces.empty());
  // Three well separated points, yet with almost no height, so distance checks alone would let
  // them pass.
  Vector2 sliver[3] = {{0, 0}, {10, 0}, {5, 1e-7f}};
  EXPECT_FALSE(ConvexDecomposition::IsUsableConvex(sliver, 3, 8));
}

}  // namespace
