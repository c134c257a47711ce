/*
 * Tests how a rigidbody moves and how it stays in agreement with its object's transform, covering
 * teleports, parents, inactive objects, frozen axes, steered moves, mass data and layers. Values
 * are set through the component, steps are run, and the resulting pose is compared with
 * hand-worked motion. Loose bounds such as "below 9" leave room for the solver's step-wise
 * integration. The last tests turn to raycasts, which see moved colliders and changed layers
 * without a step in between, except inside an open query batch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/physics/Physics2D.h"

namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, StepWritesPoseToTransformAndTransformMovesTeleportTheBody) {
  Rigidbody2D* rb = Ball({0, 10});
  // Without drag the spin stays at 90 degrees per second, so one second turns the ball by 90
  // degrees.
  rb->SetAngularDrag(0.0f);
  rb->SetAngularVelocity(90.0f);
  Seconds(1.0f);
  Transform& t = *rb->transform();
  EXPECT_LT(t.localPosition.y, 10.0f - 4.0f) << "fell about g/2 metres";
  EXPECT_NEAR(t.localRotation, 90.0f, 0.5f) << "degrees at our API";

  // Writing the transform moves the body at the next step. After a second of falling the ball does
  // nearly 10 m/s, about 0.2 m in one step, which is why y gets a tolerance of 0.3.
  t.localPosition = {20, 30, 0};
  Steps(1);
  EXPECT_NEAR(rb->position().x, 20.0f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 30.0f, 0.3f) << "teleported, then one step of falling";
  EXPECT_NEAR(t.localPosition.x, 20.0f, 1e-4f);
}

TEST_F(RigidbodyTest, MovingAParentTeleportsChildBodiesAndChildPosesStayLocal) {
  GameObject* car = Object("Car", {5, 0});
  GameObject* wheel = Object("Wheel", {1, 3}, 0.0f, car);
  Physics2D::SetGravity({0, 0});
  auto* rb = wheel->AddComponent<Rigidbody2D>();
  wheel->AddComponent<CircleCollider2D>();
  Steps(1);
  EXPECT_NEAR(rb->position().x, 6.0f, 1e-5f);
  // The child's transform is not written, yet its world position changes: -10 + 1 = -9 and 2 + 3 =
  // 5.
  car->transform().localPosition = {-10, 2, 0};
  Steps(1);
  EXPECT_NEAR(rb->position().x, -9.0f, 1e-5f);
  EXPECT_NEAR(rb->position().y, 5.0f, 1e-5f);
  rb->SetVelocity({1, 0});
  Seconds(1.0f);
  // The body ends at world x = -8 under a parent at -10, so the local x must be 2. Writing the
  // world pose into the local one would give -8.
  EXPECT_NEAR(wheel->transform().localPosition.x, 2.0f, 1e-3f) << "written back relative to the parent";
  EXPECT_NEAR(rb->position().x, -8.0f, 1e-3f);
}

TEST_F(RigidbodyTest, InactiveObjectHasADisabledBody) {
  Rigidbody2D* rb = Ball({0, 10});
  rb->gameObject()->SetActive(false);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(rb->position().y, 10.0f);
  rb->gameObject()->SetActive(true);
  Seconds(0.5f);
  // Half a second of falling from rest covers about 1.2 m, from 10 to roughly 8.8.
  EXPECT_LT(rb->position().y, 9.0f);
  // Turning simulation off holds the body in place while its object stays active, the second way
  // to stop it.
  rb->SetSimulated(false);
  float y = rb->position().y;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(rb->position().y, y);
}

TEST_F(RigidbodyTest, MotionGivenBeforeTheBodyExistsIsAppliedWhenItIsMade) {
  Physics2D::SetGravity({0, 0});
  GameObject* holder = Object("Holder", {0, 0});
  holder->SetActive(false);  // as a template is built: no body until activated
  GameObject* o = Object("Ball", {0, 0}, 0.0f, holder);
  auto* rb = o->AddComponent<Rigidbody2D>();
  o->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  rb->SetMass(2.0f);
  rb->SetAngularDrag(0.0f);
  rb->SetVelocity({3, 0});
  rb->AddForce({0, 8}, ForceMode2D::IMPULSE);  // 4 m/s up once the 2 kg are known
  rb->SetAngularVelocity(45.0f);
  EXPECT_FLOAT_EQ(rb->velocity().x, 3.0f) << "reads back what was set";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(rb->position().x, 0.0f) << "nothing moves while inactive";

  holder->SetActive(true);
  // Free of gravity and drag, one second at (3, 4) m/s from the origin ends at (3, 4), and 45
  // degrees per second at 45 degrees.
  Seconds(1.0f);
  EXPECT_NEAR(rb->position().x, 3.0f, 0.05f);
  EXPECT_NEAR(rb->position().y, 4.0f, 0.05f);
  EXPECT_NEAR(rb->rotation(), 45.0f, 1.0f);
  EXPECT_NEAR(rb->velocity().y, 4.0f, 1e-3f);

  // Applied once: deactivating and reactivating does not replay it.
  holder->SetActive(false);
  holder->SetActive(true);
  // A second helping of the impulse would show here as 8 m/s upward.
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 4.0f, 1e-3f);
}

// The three flags state which motions the constraints must hold, so a new row has to keep both in
// agreement. The name becomes the suffix of the test's name.
struct FreezeCase {
  const char* name;
  RigidbodyConstraints2D constraints;
  bool xHeld, yHeld, rotationHeld;
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, HeldAxesStayWhileTheOthersMove) {
  const FreezeCase& c = GetParam();
  Rigidbody2D* rb = Crate({2, 5});
  rb->SetMass(2.0f);
  rb->SetConstraints(c.constraints);
  Steps(1);
  // An impulse of 30 on 2 kg gives 15 m/s, so a free x goes from 2 to about 17 within the second,
  // far past the bound of 5.
  rb->AddForce({30, 0}, ForceMode2D::IMPULSE);
  rb->AddTorque(5, ForceMode2D::IMPULSE);
  Seconds(1.0f);
  Vector2 p = rb->position();
  float r = rb->rotation();
  if (c.xHeld) {
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
  } else {
    EXPECT_GT(p.x, 5.0f);
  }
  if (c.yHeld) {
    EXPECT_NEAR(p.y, 5.0f, 1e-3f);
  } else {
    // Starting at 5, a free fall of one second loses about 4.9 m and ends near 0.1.
    EXPECT_LT(p.y, 1.0f);
  }
  if (c.rotationHeld) {
    EXPECT_NEAR(r, 0.0f, 0.05f);
  } else {
    EXPECT_GT(std::fabs(r), 30.0f);
  }

  // A body moved by game code keeps its freeze at the new place.
  rb->transform()->localPosition = {10, 20, 0};
  Seconds(0.5f);
  // The old place must not pull the body back: a held x has to stay at the new 10, not return to
  // 2. A free x is not checked here.
  if (c.xHeld) {
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-3f);
  }
  if (c.yHeld) {
    EXPECT_NEAR(rb->position().y, 20.0f, 1e-3f);
  }

  // From x = 10 the new push covers about 7.5 m in half a second, and y = 20 drops by about 1.2 m,
  // so a freeze left behind on either axis fails a check.
  rb->SetConstraints(RigidbodyConstraints2D::NONE);
  Steps(1);
  rb->AddForce({30, 0}, ForceMode2D::IMPULSE);
  Seconds(0.5f);
  EXPECT_GT(rb->position().x, 12.0f) << "released";
  EXPECT_LT(rb->position().y, 19.0f) << "released";
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, FreezeTest,
    ::testing::Values(FreezeCase{"X", RigidbodyConstraints2D::FREEZE_POSITION_X, true, false, false},
                      FreezeCase{"Y", RigidbodyConstraints2D::FREEZE_POSITION_Y, false, true, false},
                      FreezeCase{"Position", RigidbodyConstraints2D::FREEZE_POSITION, true, true, false},
                      FreezeCase{"Rotation", RigidbodyConstraints2D::FREEZE_ROTATION, false, false, true},
                      FreezeCase{"XAndRotation",
                                 RigidbodyConstraints2D::FREEZE_POSITION_X | RigidbodyConstraints2D::FREEZE_ROTATION,
                                 true, false, true},
                      FreezeCase{"All", RigidbodyConstraints2D::FREEZE_ALL, true, true, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RigidbodyTest, FrozenInXFallsOntoTheGroundButKeepsItsX) {
  Floor(0.0f);
  // Tilted by 20 degrees, the crate lands on a corner and turns, which would normally shift it
  // sideways. The centre of mass is what must keep its x. Lying flat, the crate has its centre at
  // 0.5.
  Rigidbody2D* rb = Crate({3, 4}, {1, 1}, 20.0f);
  rb->SetConstraints(RigidbodyConstraints2D::FREEZE_POSITION_X);
  Seconds(2.0f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 3.0f, 1e-3f);
  EXPECT_LT(rb->position().y, 0.8f) << "landed (and tipped flat) on the floor";
}

// Steers its body along a path with MovePosition/MoveRotation and checks each step arrived.
class PathFollower : public Behaviour {
 public:
  Rigidbody2D* rb = nullptr;
  int step = 0;
  // Largest errors over all checked steps, so one late arrival anywhere on the path is enough to
  // fail the test.
  float worstPosition = 0, worstRotation = 0;
  Vector2 target;
  float targetDeg = 0;
  // A circle of radius 3 walked at 0.2 radians a step, about 0.6 m each time. Index 0 gives (3,
  // 0), where the crate starts. Index 30 leaps some 12 m away, and index 31 leaps back.
  static Vector2 PathAt(int i) {
    if (i == 30) return {9, 9};  // a jump longer than Box2D moves in one step
    const float angle = static_cast<float>(i) * 0.2f;
    return {3.0f * std::cos(angle), 3.0f * std::sin(angle)};
  }
  void FixedUpdate() override {
    // Each call first judges the move asked for in the previous call, then asks for the next one.
    // The first call has no earlier target to judge.
    if (step > 0) {
      worstPosition = std::max(worstPosition, Vector2::Distance(rb->position(), target));
      Vector2 tp = rb->transform()->GetPosition();
      worstPosition = std::max(worstPosition, Vector2::Distance(tp, target));
      // DeltaAngle compares directions, since the body's angle keeps growing past 360 while the
      // target wraps: 364 and 4 degrees count as equal.
      worstRotation = std::max(worstRotation, std::fabs(Mathf::DeltaAngle(rb->rotation(), targetDeg)));
    }
    ++step;
    target = PathAt(step);
    targetDeg = Mathf::Repeat360(static_cast<float>(step) * 13.0f);  // wraps at 360 like a recorded z rotation
    // Target and targetDeg must stay unchanged until the next call, which measures against them.
    rb->MovePosition(target);
    rb->MoveRotation(targetDeg);
  }
};

class MoveTest : public PhysicsTest, public ::testing::WithParamInterface<RigidbodyType2D> {};

TEST_P(MoveTest, MovePositionAndRotationReachTheTargetInOneStep) {
  Rigidbody2D* rb = Crate({3, 0}, {1, 0.5f});
  rb->SetBodyType(GetParam());
  rb->SetCenterOfMass({0.6f, 0.2f});  // the body turns about a point that is not its origin
  // Drag slows a body during the step, so a move made by setting a plain distance-over-time
  // velocity would fall short.
  rb->SetDrag(2.0f);
  auto* mover = rb->gameObject()->AddComponent<PathFollower>();
  mover->rb = rb;
  Steps(60);
  EXPECT_LT(mover->worstPosition, 1e-3f);
  EXPECT_LT(mover->worstRotation, 0.01f);
  // Sixty steps of 13 degrees make 780. At step 28 the target wraps from 351 to 4, and going back
  // the long way there would lose a full turn from this total.
  EXPECT_NEAR(rb->rotation(), static_cast<float>(mover->step) * 13.0f, 0.05f)
      << "turned the shorter way at each wrap of 360";
}

INSTANTIATE_TEST_SUITE_P(BodyTypes, MoveTest, ::testing::Values(RigidbodyType2D::DYNAMIC, RigidbodyType2D::KINEMATIC));

TEST_F(RigidbodyTest, KinematicMoveStopsAtTheTarget) {
  Rigidbody2D* rb = Crate({0, 0});
  rb->SetBodyType(RigidbodyType2D::KINEMATIC);
  Steps(1);
  rb->MovePosition({1, 0});
  Steps(1);
  // The extra half second would reveal any velocity left over from the move, as the crate would
  // drift past 1.
  Seconds(0.5f);
  EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, CenterOfMassOverrideSurvivesColliderAndConstraintChanges) {
  Rigidbody2D* rb = Crate({0, 5});
  rb->SetMass(3.0f);
  rb->SetCenterOfMass({0.4f, -0.1f});
  Steps(1);
  EXPECT_NEAR(rb->centerOfMass().x, 0.4f, 1e-6f);
  float inertiaBefore = rb->inertia();

  auto* extra = rb->gameObject()->AddComponent<CircleCollider2D>();
  // A second collider off to one side changes the mass distribution, and the freeze and its
  // release change the rotational part. The chosen centre and the mass of 3 must outlast all of
  // it.
  extra->SetOffset({2, 0});
  Steps(1);
  rb->SetConstraints(RigidbodyConstraints2D::FREEZE_ROTATION);
  Steps(1);
  rb->SetConstraints(RigidbodyConstraints2D::NONE);
  Steps(1);
  Vector2 world = rb->worldCenterOfMass();
  Vector2 origin = rb->position();
  // The crate falls without turning, so the local offset of the centre appears unrotated in world
  // axes.
  EXPECT_NEAR(world.x - origin.x, 0.4f, 1e-4f);
  EXPECT_NEAR(world.y - origin.y, -0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
  EXPECT_GT(rb->inertia(), inertiaBefore) << "the far circle spreads the same mass wider";

  // Dropping the override returns to the centre given by the colliders, which the circle at x = 2
  // pulls to the right of 0.4.
  rb->ResetCenterOfMass();
  EXPECT_GT(rb->centerOfMass().x, 0.4f);
}

TEST_F(RigidbodyTest, AutoMassFollowsDensity) {
  Rigidbody2D* rb = Crate({0, 0}, {2, 1});
  rb->SetUseAutoMass(true);
  rb->GetComponent<BoxCollider2D>()->SetDensity(3.0f);
  // Area times density: 2 * 1 * 3 = 6. It is read without a step, so the mass has to be up to date
  // right after the setters.
  EXPECT_NEAR(rb->mass(), 6.0f, 1e-4f);
  rb->SetUseAutoMass(false);
  rb->SetMass(1.5f);
  EXPECT_FLOAT_EQ(rb->mass(), 1.5f);
  Steps(1);
  // A solid box has inertia m(w² + h²) / 12, here 1.5 * 5 / 12 = 0.625.
  EXPECT_NEAR(rb->inertia(), 1.5f * (4.0f + 1.0f) / 12.0f, 1e-3f) << "the box's inertia scaled to the set mass";
}

struct LayerCase {
  const char* name;
  bool ignore;
  bool restsOnFloor;
};

class LayerTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTest, IgnoredLayersPassThrough) {
  Floor(0.0f);
  Rigidbody2D* ball = Ball({0, 2});
  ball->gameObject()->layer = 8;
  Physics2D::IgnoreLayerCollision(8, 0, GetParam().ignore);
  // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
  EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(0, 8), GetParam().ignore);
  Seconds(1.5f);
  // A ball that collides rests with its centre one radius, 0.25, above the floor. One that passes
  // through has fallen about 11 m by now.
  if (GetParam().restsOnFloor) {
    EXPECT_NEAR(ball->position().y, 0.25f, 0.02f);
  } else {
    EXPECT_LT(ball->position().y, -2.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerTest,
                         ::testing::Values(LayerCase{"Collide", false, true}, LayerCase{"Ignore", true, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RigidbodyTest, LayerChangedAtRunTimeIsFiltered) {
  Floor(0.0f);
  Rigidbody2D* ball = Ball({0, 0.25f});
  Physics2D::IgnoreLayerCollision(8, 0);
  Seconds(0.5f);
  EXPECT_NEAR(ball->position().y, 0.25f, 0.02f);
  // The ball already rests on the floor, so the changed layer must end an existing contact, not
  // just keep new ones from forming.
  ball->gameObject()->layer = 8;
  Seconds(1.0f);
  EXPECT_LT(ball->position().y, -1.0f);
}

TEST_F(RigidbodyTest, RaycastFindsTheClosestColliderOnTheMask) {
  Floor(0.0f);
  Rigidbody2D* ball = Ball({0, 3}, 0.5f);
  ball->SetBodyType(RigidbodyType2D::KINEMATIC);
  RaycastHit2D hit = Physics2D::Raycast({0, 10}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->tag, "Ball");
  EXPECT_EQ(hit.rigidbody, ball);
  // The ball's top is at 3 + 0.5 = 3.5, which is 6.5 below the ray's start at 10. The floor lies
  // farther along the same ray and must lose.
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  ball->gameObject()->layer = 3;
  // Clearing bit 3 takes the ball's new layer out of the mask, so the ray goes on to the floor.
  hit = Physics2D::Raycast({0, 10}, {0, -1}, 100, Physics2D::ALL_LAYERS & ~(1u << 3));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->tag, "Land");
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, 1}));
  EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, 0})) << "no direction, no ray (and no Box2D assertion)";
}

// A batch looks at the colliders once: moves made before it are seen by all its queries, and
// once the last (outer) batch closes, queries look again.
TEST_F(RigidbodyTest, QueriesInABatchShareOneSyncAndLookAgainAfterIt) {
  BoxCollider2D* floor = Floor(0.0f);
  Transform& t = floor->gameObject()->transform();
  auto groundY = [] {
    RaycastHit2D hit = Physics2D::Raycast({0, 10}, {0, -1});
    // The fallback of -100 is far from every height used here, so a miss cannot pass for a hit.
    return hit ? hit.point.y : -100.0f;
  };
  t.localPosition.y = 1.5f;  // top at 2
  {
    Physics2D::QueryBatch outer;
    EXPECT_NEAR(groundY(), 2.0f, 1e-3f) << "a move before the batch is seen";
    // Puts the top at 4, but the open batch has already synced, so this move stays unseen until
    // the outer batch closes.
    t.localPosition.y = 3.5f;
    {
      Physics2D::QueryBatch inner;
      EXPECT_NEAR(groundY(), 2.0f, 1e-3f) << "inside the batch the first sync holds";
    }
    EXPECT_NEAR(groundY(), 2.0f, 1e-3f) << "an inner batch closing leaves the outer one open";
  }
  EXPECT_NEAR(groundY(), 4.0f, 1e-3f) << "after the batch every query syncs again";
  {
    Physics2D::QueryBatch again;
    t.localPosition.y = -0.5f;
    EXPECT_NEAR(groundY(), 0.0f, 1e-3f) << "a new batch syncs at its first query";
  }
}

}  // namespace
