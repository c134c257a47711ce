#include "maps/SplineTessellator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

Spline Make(const std::vector<SplinePoint>& points) {
  Spline spline;
  for (const SplinePoint& p : points) spline.InsertPointAt(spline.GetPointCount(), p);
  return spline;
}

SplinePoint Linear(float x, float y) { return {{x, y}, ShapeTangentMode::LINEAR, {-3, 2}, {3, 2}}; }
SplinePoint Smooth(float x, float y, Vector2 left, Vector2 right) {
  return {{x, y}, ShapeTangentMode::CONTINUOUS, left, right};
}

// A ground piece as the generator makes them: a bottom edge and a hilly top with smooth points.
Spline Hills() {
  return Make({Linear(0, -5), Linear(40, -5), Linear(40, 2), Smooth(30, 6, {2.5f, 0}, {-2.5f, 0}),
               Smooth(20, 1, {2, 1.5f}, {-2, -1.5f}), Smooth(10, 8, {3, 0}, {-3, 0}), Linear(0, 2)});
}

float MinNeighbourDistance(const std::vector<Vector2>& outline) {
  float best = 1e9f;
  for (size_t i = 0; i < outline.size(); ++i)
    best = std::min(best, Vector2::Distance(outline[i], outline[(i + 1) % outline.size()]));
  return best;
}

// Turning angle at outline point i in degrees (0 for a straight continuation).
float TurnDeg(const std::vector<Vector2>& outline, size_t i) {
  const size_t n = outline.size();
  const Vector2 in = outline[i] - outline[(i + n - 1) % n];
  const Vector2 out = outline[(i + 1) % n] - outline[i];
  return std::fabs(std::atan2(Vector2::Cross(in, out), Vector2::Dot(in, out))) * Mathf::RAD2DEG;
}

size_t IndexOf(const std::vector<Vector2>& outline, Vector2 p) {
  return static_cast<size_t>(std::find(outline.begin(), outline.end(), p) - outline.begin());
}

TEST(SplineTessellatorTest, LinearSplineIsItsOwnPolygonWhateverItsTangents) {
  // Counter-clockwise in, the same points out.
  const std::vector<Vector2> ccw = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
  Spline spline = Make({Linear(0, 0), Linear(10, 0), Linear(10, 5), Linear(0, 5)});
  EXPECT_EQ(SplineTessellator::Tessellate(spline), ccw);
  EXPECT_FLOAT_EQ(SplineTessellator::SignedArea(ccw), 50.0f) << "closed: the last point joins the first";

  // Clockwise in: turned around, still starting at the first control point.
  Spline clockwise = Make({Linear(0, 0), Linear(0, 5), Linear(10, 5), Linear(10, 0)});
  EXPECT_EQ(SplineTessellator::Tessellate(clockwise), ccw);
}

TEST(SplineTessellatorTest, OutlineIsCounterClockwiseSoTheChainPushesUpOnTheGround) {
  // Box2D chains collide on the right of each edge: the ground line must run right to left.
  for (bool reversed : {false, true}) {
    Spline hills = Hills();
    if (reversed) {
      Spline turned;
      for (int i = hills.GetPointCount() - 1; i >= 0; --i) {
        SplinePoint p = hills.Points()[static_cast<size_t>(i)];
        std::swap(p.leftTangent, p.rightTangent);
        turned.InsertPointAt(turned.GetPointCount(), p);
      }
      hills = turned;
    }
    const std::vector<Vector2> outline = SplineTessellator::Tessellate(hills);
    ASSERT_GT(outline.size(), 10u);
    EXPECT_GT(SplineTessellator::SignedArea(outline), 0.0f);
    int topEdges = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
      const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
      if (std::min(a.y, b.y) > -4.0f && a.x < 40 && b.x < 40 && a.x > 0 && b.x > 0) {
        EXPECT_LT(b.x, a.x) << "top edge at x " << a.x << " runs left to right";
        ++topEdges;
      }
    }
    EXPECT_GT(topEdges, 10);
  }
}

// The curve's direction leaving segment index - 1 and entering segment index, as unit vectors.
void JoinDirections(const Spline& spline, int index, Vector2& in, Vector2& out) {
  const auto before = SplineTessellator::SegmentControls(spline, index - 1);
  const auto after = SplineTessellator::SegmentControls(spline, index);
  in = (before[3] - before[2]).Normalized();
  out = (after[1] - after[0]).Normalized();
}

TEST(SplineTessellatorTest, ContinuousPointsGiveSmoothHillsAndBrokenOnesKeepTheirCorner) {
  const Spline hills = Hills();
  const std::vector<Vector2> outline = SplineTessellator::Tessellate(hills);
  // Each piece turns at most MAX_TURN_DEG, so no vertex turns by more than two of them.
  const float smooth = 2.0f * SplineTessellator::MAX_TURN_DEG;
  for (int index : {3, 4, 5}) {
    Vector2 in, out;
    JoinDirections(hills, index, in, out);
    EXPECT_NEAR(Vector2::Cross(in, out), 0.0f, 1e-5f) << "curve direction continues through point " << index;
    EXPECT_GT(Vector2::Dot(in, out), 0.99f);
    const size_t at = IndexOf(outline, hills.GetPosition(index));
    ASSERT_LT(at, outline.size()) << "control point kept on the outline";
    EXPECT_LT(TurnDeg(outline, at), smooth) << "join at point " << index;
  }
  // Between the control points the hill bends gently: no kinks anywhere on the ground line.
  for (size_t i = 0; i < outline.size(); ++i)
    if (outline[i].x > 0.5f && outline[i].x < 39.5f && outline[i].y > -4.0f) {
      EXPECT_LT(TurnDeg(outline, i), smooth) << "at x " << outline[i].x;
    }

  // The same point broken, with its tangents at right angles, stays a corner.
  Spline broken = Hills();
  broken.SetTangentMode(4, ShapeTangentMode::BROKEN);
  broken.SetLeftTangent(4, {2, 2});
  broken.SetRightTangent(4, {-2, 2});
  const std::vector<Vector2> cornered = SplineTessellator::Tessellate(broken);
  EXPECT_GT(TurnDeg(cornered, IndexOf(cornered, {20, 1})), 60.0f);
}

TEST(SplineTessellatorTest, NearlyOppositeContinuousTangentsFromTheTextStillJoinSmoothly) {
  // Two-decimal cuts leave stored tangents slightly off opposite.
  Spline spline = Make({Linear(0, -5), Linear(20, -5), Smooth(10, 3, {2.23f, 1.01f}, {-2.2f, -1.0f})});
  const std::vector<Vector2> outline = SplineTessellator::Tessellate(spline);
  Vector2 in, out;
  JoinDirections(spline, 2, in, out);
  EXPECT_NEAR(Vector2::Cross(in, out), 0.0f, 1e-5f);
  EXPECT_LT(TurnDeg(outline, IndexOf(outline, {10, 3})), 2.0f * SplineTessellator::MAX_TURN_DEG);

  // A continuous point with one tangent missing mirrors the other.
  Vector2 left, right;
  SplineTessellator::EffectiveTangents(Smooth(0, 0, {0, 0}, {1, 2}), left, right);
  EXPECT_EQ(left, Vector2(-1, -2));
  EXPECT_EQ(right, Vector2(1, 2));
}

TEST(SplineTessellatorTest, NoTwoOutlinePointsWithinFiveMillimetres) {
  const float slop = 0.005f;  // Box2D's linear slop
  struct Case {
    const char* what;
    Spline spline;
  };
  const std::vector<Case> cases = {
      {"control points 1 mm apart", Make({Linear(0, 0), Linear(0.001f, 0), Linear(10, 0), Linear(10, 5)})},
      {"a repeated control point", Make({Linear(0, 0), Linear(10, 0), Linear(10, 0), Linear(10, 5), Linear(0, 5)})},
      {"last point 3 mm from the first", Make({Linear(0, 0), Linear(10, 0), Linear(10, 5), Linear(0.003f, 0.001f)})},
      {"tight curls", Make({Linear(0, 0), Smooth(0.02f, 0.01f, {-0.004f, 0.004f}, {0.004f, -0.004f}),
                            Smooth(0.03f, 0.004f, {-0.003f, 0}, {0.003f, 0}), Linear(5, 0), Linear(5, 5)})},
      {"hills", Hills()},
  };
  for (const Case& c : cases) {
    const std::vector<Vector2> outline = SplineTessellator::Tessellate(c.spline);
    ASSERT_GE(outline.size(), 3u) << c.what;
    EXPECT_GT(MinNeighbourDistance(outline), slop) << c.what;
    EXPECT_NE(outline.front(), outline.back()) << c.what << ": no closing copy";
  }
}

TEST(SplineTessellatorTest, WildTangentsStayWithinTheVertexBound) {
  Spline spline = Make({Smooth(0, 0, {-500, 300}, {500, -300}), Smooth(10, 0, {200, 900}, {-200, -900}),
                        {{5, 10}, ShapeTangentMode::BROKEN, {400, 0}, {0, -700}}});
  const std::vector<Vector2> outline = SplineTessellator::Tessellate(spline);
  EXPECT_LE(outline.size(), static_cast<size_t>(3 << SplineTessellator::MAX_DEPTH));
  EXPECT_GT(outline.size(), 3u * 8u) << "big curves are subdivided";
  EXPECT_GT(MinNeighbourDistance(outline), 0.005f);
}

TEST(SplineTessellatorTest, StraightSegmentsCostOneEdgeAndCurvesFollowTheBezier) {
  // A linear point next to a curved one: the segment bends only as the Bezier does.
  Spline spline = Make({Linear(0, 0), Linear(10, 0), Smooth(5, 5, {2, 0}, {-2, 0})});
  const std::vector<Vector2> outline = SplineTessellator::Tessellate(spline);
  EXPECT_EQ(outline[1], Vector2(10, 0)) << "the straight bottom has no inner points";
  const auto controls = SplineTessellator::SegmentControls(spline, 1);
  for (size_t i = 2; i < outline.size() && outline[i] != Vector2(5, 5); ++i) {
    float best = 1e9f;  // distance to the true curve, sampled finely
    for (int s = 0; s <= 2000; ++s)
      best = std::min(
          best, Vector2::Distance(outline[i], SplineTessellator::Evaluate(controls, static_cast<float>(s) / 2000.0f)));
    EXPECT_LT(best, 0.003f);
  }
}

TEST(SplineTessellatorTest, TooFewPointsGiveADegenerateOutline) {
  EXPECT_TRUE(SplineTessellator::Tessellate(Spline{}).empty());
  EXPECT_EQ(SplineTessellator::Tessellate(Make({Linear(1, 2)})).size(), 1u);
  EXPECT_EQ(SplineTessellator::Tessellate(Make({Linear(1, 2), Linear(1.002f, 2)})).size(), 1u);
}

}  // namespace
