/*
 * Checks colliders in a running simulation: friction and bounce from materials, one-sided edges,
 * cut-up polygons, shapes that follow their transforms, and degenerate points. Tests build
 * objects, advance the world with Seconds or Steps and compare positions or bounds. Several change
 * a property or transform after the world has already run, because the change has to reach shapes
 * and contacts that exist by then. The parameterised suites take their cases from small structs
 * whose name field becomes part of the test name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/Log.h"
#include "platform/physics/PolygonCollider2D.h"

namespace {

using ColliderTest = PhysicsTest;

// A static ramp through the origin at deg degrees, with the ramp's own material.
BoxCollider2D* Ramp(float deg, std::shared_ptr<PhysicsMaterial2D> material) {
  GameObject* o = GameObject::Create("Ramp");
  o->transform().localRotation = deg;
  o->tag = "Land";
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize({40, 1});
  // With a height of 1, an offset of -0.5 puts the top face on the object's own x axis, so the
  // surface passes through the origin at any angle. CrateOnRamp relies on this.
  box->SetOffset({0, -0.5f});
  box->SetSharedMaterial(std::move(material));
  return box;
}

// A crate resting on the ramp at distance along it.
Rigidbody2D* CrateOnRamp(float deg, float along, std::shared_ptr<PhysicsMaterial2D> material) {
  float rad = deg * Mathf::DEG2RAD;
  GameObject* o = GameObject::Create("Crate");
  // The first vector runs along the slope and the second is its normal, so the centre ends up 0.5
  // off the surface. For deg 0 and along 3 this gives (3, 0.5).
  o->transform().localPosition = Vector2{along * std::cos(rad), along * std::sin(rad)} +
                                 Vector2{-std::sin(rad), std::cos(rad)} * 0.5f;
  o->transform().localRotation = deg;
  auto* rb = o->AddComponent<Rigidbody2D>();
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSharedMaterial(std::move(material));
  return rb;
}

TEST_F(ColliderTest, ChangingASharedMaterialChangesEveryColliderUsingItIncludingRestingContacts) {
  const float slope = 25.0f;  // tan 25 = 0.47
  Ramp(slope, PhysicsMaterial2D::Create(1.0f));
  auto grippy = PhysicsMaterial2D::Create(1.0f);
  Rigidbody2D* a = CrateOnRamp(slope, -3.0f, grippy);
  Rigidbody2D* b = CrateOnRamp(slope, 3.0f, grippy);
  Seconds(2.0f);  // long enough to fall asleep
  Vector2 pa = a->position(), pb = b->position();
  Seconds(0.5f);
  ASSERT_LT(Vector2::Distance(a->position(), pa), 0.01f) << "friction 1 holds on 25 degrees";
  // The crate must be asleep at this point; otherwise the slide below would not show that a
  // friction change wakes resting bodies.
  ASSERT_FALSE(a->IsAwake());

  grippy->SetFriction(0.0f);
  Seconds(1.0f);
  EXPECT_GT(Vector2::Distance(a->position(), pa), 1.0f);
  EXPECT_GT(Vector2::Distance(b->position(), pb), 1.0f);
  // The ramp rises towards positive x, so downhill is negative x.
  EXPECT_LT(a->position().x, pa.x) << "slides down the slope";
  EXPECT_FLOAT_EQ(a->GetComponent<BoxCollider2D>()->friction(), 0.0f);
}

// One pairing of combine rules. slides tells whether the friction they produce falls short of the
// 0.47 that the slope needs.
struct CombineCase {
  const char* name;
  PhysicsMaterialCombine2D crateMode;
  PhysicsMaterialCombine2D rampMode;
  bool slides;
};

class FrictionCombine : public PhysicsTest, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(FrictionCombine, TheStrongerRuleOfTheTwoMaterialsDecides) {
  // Crate 0.9 on ramp 0.3 at 25 degrees, which needs 0.47: mean 0.52 and average 0.6 hold,
  // minimum 0.3 and multiply 0.27 slide, maximum 0.9 holds.
  const float slope = 25.0f;
  // MEAN is the geometric mean, sqrt(0.9 * 0.3) = 0.52, whereas AVERAGE is (0.9 + 0.3) / 2 = 0.6.
  auto rampMaterial = PhysicsMaterial2D::Create(0.3f);
  rampMaterial->SetFrictionCombine(GetParam().rampMode);
  Ramp(slope, rampMaterial);
  auto crateMaterial = PhysicsMaterial2D::Create(0.9f);
  crateMaterial->SetFrictionCombine(GetParam().crateMode);
  Rigidbody2D* crate = CrateOnRamp(slope, 0.0f, crateMaterial);
  // The contact settles first, so that only later movement counts as sliding.
  Seconds(0.5f);
  Vector2 p = crate->position();
  Seconds(1.0f);
  float moved = Vector2::Distance(crate->position(), p);
  if (GetParam().slides) {
    EXPECT_GT(moved, 0.5f);
  } else {
    EXPECT_LT(moved, 0.01f);
  }
}

using Mode = PhysicsMaterialCombine2D;
// The crate's mode comes before the ramp's. In each mixed case the two rules predict opposite
// results, so the outcome shows which one won: with MINIMUM against MAXIMUM, 0.3 would slide but
// 0.9 holds.
INSTANTIATE_TEST_SUITE_P(Modes, FrictionCombine,
                         ::testing::Values(CombineCase{"MeanMean", Mode::MEAN, Mode::MEAN, false},
                                           CombineCase{"AverageAverage", Mode::AVERAGE, Mode::AVERAGE, false},
                                           CombineCase{"MinimumBeatsMean", Mode::MINIMUM, Mode::MEAN, true},
                                           CombineCase{"MultiplyBeatsAverage", Mode::MULTIPLY, Mode::AVERAGE, true},
                                           CombineCase{"MaximumBeatsMinimum", Mode::MINIMUM, Mode::MAXIMUM, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ColliderTest, BouncinessChangedAtRunTimeMakesABallBounce) {
  auto bouncy = PhysicsMaterial2D::Create(0.4f, 0.0f);
  Floor(0.0f);
  Rigidbody2D* ball = Ball({0, 3});
  ball->GetComponent<CircleCollider2D>()->SetSharedMaterial(bouncy);
  Seconds(1.5f);
  // The floor's top is at y = 0, so a ball at rest has its centre one radius up, at 0.25.
  EXPECT_NEAR(ball->position().y, 0.25f, 0.02f) << "dead ball";
  bouncy->SetBounciness(0.9f);
  ball->transform()->localPosition = {0, 3, 0};
  // Falling 2.75 from y = 3 to contact takes sqrt(2 * 2.75 / 9.81) = 0.75 s. Waiting 0.8 s skips
  // that fall, so the peak measured below belongs to the rebound and not to the starting height.
  Seconds(0.8f);
  float peak = 0;
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    peak = std::max(peak, ball->position().y);
  }
  // Keeping 0.9 of the speed returns 0.81 of the height, about 0.25 + 0.81 * 2.75 = 2.5 at best;
  // 1.5 leaves room for losses and is still far above a dead ball.
  EXPECT_GT(peak, 1.5f);
}

// One combination of point order and solid side; holds tells whether a ball dropped from above
// should be stopped.
struct EdgeCase {
  const char* name;
  bool leftToRight;
  EdgeSide side;
  bool holds;
};

class EdgeSideTest : public PhysicsTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeSideTest, OnlyTheChosenSideStopsABody) {
  const EdgeCase& c = GetParam();
  GameObject* ground = GameObject::Create("Ground");
  auto* edge = ground->AddComponent<EdgeCollider2D>();
  std::vector<Vector2> line{{-5, 0}, {0, 0.2f}, {5, 0}};
  // Sides are relative to the direction of travel along the points. From left to right the left
  // side faces up; reversing the list makes the right side face up.
  if (!c.leftToRight) std::reverse(line.begin(), line.end());
  edge->SetPoints(line);
  edge->SetCollisionSide(c.side);
  Rigidbody2D* ball = Ball({0.5f, 2.0f});
  Seconds(1.5f);
  if (c.holds) {
    // At x = 0.5 the line is 0.18 high, so a ball held there has its centre near 0.43. One that
    // passed through has fallen several metres by now.
    EXPECT_GT(ball->position().y, 0.3f);
  } else {
    EXPECT_LT(ball->position().y, -1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, EdgeSideTest,
                         ::testing::Values(EdgeCase{"LeftToRightLeft", true, EdgeSide::LEFT, true},
                                           EdgeCase{"LeftToRightRight", true, EdgeSide::RIGHT, false},
                                           EdgeCase{"RightToLeftRight", false, EdgeSide::RIGHT, true},
                                           EdgeCase{"RightToLeftLeft", false, EdgeSide::LEFT, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ColliderTest, CounterClockwiseLoopWithRightSideIsSolidFromOutside) {
  GameObject* hill = GameObject::Create("Hill");
  auto* edge = hill->AddComponent<EdgeCollider2D>();
  // Walked counter-clockwise, the loop keeps its inside on the left, so the right side faces
  // outward all round. The top edge runs from x = 5 to -5, with its right side up.
  edge->SetPoints({{-5, -1}, {5, -1}, {5, 0}, {-5, 0}});
  edge->SetLoop(true);
  edge->SetCollisionSide(EdgeSide::RIGHT);
  Rigidbody2D* ball = Ball({0, 2});
  Seconds(1.5f);
  EXPECT_NEAR(ball->position().y, 0.25f, 0.02f);
}

TEST_F(ColliderTest, ConcavePolygonIsCutIntoPiecesThatKeepTheNotch) {
  // A U: a ball dropped into the notch rests on its floor, not on the convex hull.
  GameObject* cup = GameObject::Create("Cup");
  auto* poly = cup->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
  EXPECT_GE(poly->shapeCount(), 2);
  Rigidbody2D* ball = Ball({0, 4}, 0.3f);
  Seconds(2.0f);
  // The notch floor is at y = 1 and the radius is 0.3. On the convex hull, whose top is at 3, the
  // ball would rest at 3.3 instead.
  EXPECT_NEAR(ball->position().y, 1.3f, 0.02f);
  // The bounds have to enclose all pieces together, not just the first.
  Bounds2D b = poly->bounds();
  EXPECT_NEAR(b.Min().x, -2.0f, 1e-4f);
  EXPECT_NEAR(b.Max().y, 3.0f, 1e-4f);
}

TEST_F(ColliderTest, ShapesFollowScaleOffsetAndChildPlacementInTheirBody) {
  GameObject* root = GameObject::Create("Root");
  root->transform().localPosition = {10, 0, 0};
  root->transform().localScale = {2, 2, 1};
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::KINEMATIC);
  GameObject* arm = GameObject::Create("Arm", root);
  arm->transform().localPosition = {1, 0, 0};
  arm->transform().localRotation = 90.0f;
  auto* box = arm->AddComponent<BoxCollider2D>();
  box->SetSize({2, 0.5f});
  box->SetOffset({0.5f, 0});
  // The arm has no body of its own, so its collider belongs to the body on its parent.
  EXPECT_EQ(box->attachedRigidbody(), rb);
  Bounds2D b = box->bounds();
  // Arm at x = 10 + 2*1; rotated 90: its x axis is world up; size and offset doubled by the scale.
  EXPECT_NEAR(b.center.x, 12.0f, 1e-4f);
  // The offset 0.5 doubles to 1 and points up after the rotation. The length 2 * 2 = 4 becomes the
  // height and 0.5 * 2 = 1 the width.
  EXPECT_NEAR(b.center.y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.size.x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.size.y, 4.0f, 1e-4f);

  arm->transform().localPosition = {-1, 0, 0};  // moved inside its body: shapes follow
  // The parent's scale applies to the move as well: 10 + 2 * -1 = 8. One second at speed 1 then
  // brings the centre to 9.
  EXPECT_NEAR(box->bounds().center.x, 8.0f, 1e-4f);
  rb->SetVelocity({1, 0});
  Seconds(1.0f);
  EXPECT_NEAR(box->bounds().center.x, 9.0f, 1e-3f);
}

TEST_F(ColliderTest, StaticColliderFollowsItsObject) {
  BoxCollider2D* floor = Floor(0.0f, 4.0f);
  Rigidbody2D* ball = Ball({0, 1});
  Seconds(1.0f);
  EXPECT_NEAR(ball->position().y, 0.25f, 0.02f);
  // The floor has no body, so moving its transform must move the shape, and the ball resting on it
  // must notice that its support is gone.
  floor->transform()->localPosition = {20, -0.5f, 0};
  Seconds(1.0f);
  EXPECT_LT(ball->position().y, -2.0f) << "the floor went away under it";
  EXPECT_EQ(floor->attachedRigidbody(), nullptr);
}

// A point list that at least the polygon collider has to refuse.
struct BadShape {
  const char* name;
  std::vector<Vector2> points;
  bool usableAsEdge;  // a straight line is a fine edge but no polygon
};

class DegenerateShape : public PhysicsTest, public ::testing::WithParamInterface<BadShape> {};

// Puts three colliders with unusable shapes on one body and counts the error lines. The body must
// go on falling even when no collider yields a shape.
TEST_P(DegenerateShape, IsLoggedOnceAndNeverAborts) {
  std::vector<std::string> errors;
  Log::Sink old = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::ERROR) errors.push_back(line);
  });
  GameObject* o = GameObject::Create("Bad");
  auto* rb = o->AddComponent<Rigidbody2D>();
  o->AddComponent<PolygonCollider2D>()->SetPoints(GetParam().points);
  o->AddComponent<EdgeCollider2D>()->SetPoints(GetParam().points);
  o->AddComponent<BoxCollider2D>()->SetSize({0.0f, 1.0f});
  Seconds(0.5f);
  o->GetComponent<PolygonCollider2D>()->SetOffset({1, 0});  // rebuilt, not logged again
  Seconds(0.1f);
  // The sink writes to the local errors vector, so the old one goes back before that vector is
  // destroyed.
  Log::SetSink(old);
  // The polygon and the zero-width box fail in every case, which makes two lines. The edge adds a
  // third unless its points form a usable line.
  EXPECT_EQ(errors.size(), GetParam().usableAsEdge ? 2u : 3u);
  EXPECT_EQ(o->GetComponent<PolygonCollider2D>()->shapeCount(), 0);
  EXPECT_EQ(o->GetComponent<EdgeCollider2D>()->shapeCount(), GetParam().usableAsEdge ? 1 : 0);
  EXPECT_LT(rb->position().y, -1.0f) << "still simulated";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DegenerateShape,
    ::testing::Values(BadShape{"Collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true},
                      BadShape{"Repeated", {{1, 1}, {1, 1}, {1.001f, 1}, {1, 1.001f}}, false},
                      BadShape{"NotFinite", {{0, 0}, {NAN, 1}, {INFINITY, 0}}, false},
                      BadShape{"OnePoint", {{3, 3}}, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
