/*
 * Checks which enter and exit reports physics sends, to which objects, in what order and with what
 * data. Most tests put a log on one or both sides of a contact, run some steps and compare the
 * whole list of kinds, so a doubled or missing report fails as surely as a wrong one. Contacts are
 * ended in several ways: by moving apart, by destroying an object or collider, by switching off,
 * and by turning a trigger solid. The trigger tests share one crossing setup, to which each adds
 * the ball's collider itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/physics/Physics2D.h"

namespace {

using Kinds = std::vector<std::string>;
using ReportTest = PhysicsTest;

// A static trigger box tagged tag, and a ball sliding through it without gravity.
struct Crossing {
  GameObject* trigger;
  Rigidbody2D* ball;
};

// The box covers x from -1 to 1 and the ball starts at -3 with 5 m/s. With a radius of 0.25 it
// touches at x = -1.25 after 0.35 s and leaves at 1.25 after 0.85 s. The ball has no collider yet,
// so a caller must add one to get reports.
Crossing MakeCrossing(const std::string& tag = "Water") {
  GameObject* water = GameObject::Create("Water");
  water->tag = tag;
  auto* box = water->AddComponent<BoxCollider2D>();
  box->SetSize({2, 2});
  box->SetIsTrigger(true);
  GameObject* ballObject = GameObject::Create("Ball");
  ballObject->tag = "Ball";
  ballObject->transform().localPosition = {-3, 0, 0};
  auto* rb = ballObject->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.0f);
  rb->SetVelocity({5, 0});
  return {water, rb};
}

TEST_F(ReportTest, BallThroughTriggerEntersOnceAndExitsOnceOnBothSidesWithTags) {
  Crossing c = MakeCrossing();
  // The ball's collider is on a child: reports reach the child and the body's object.
  GameObject* sensor = GameObject::Create("Sensor", c.ball->gameObject());
  sensor->tag = "BallSensor";
  sensor->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  auto* onSensor = sensor->AddComponent<ReportLog>();
  auto* onBody = c.ball->gameObject()->AddComponent<ReportLog>();
  auto* onWater = c.trigger->AddComponent<ReportLog>();
  // After 0.6 s the ball is at about x = 0, well inside the box, so the enter has come and the
  // exit has not.
  Seconds(0.6f);
  EXPECT_EQ(onSensor->Kinds(), (Kinds{"TriggerEnter"}));
  EXPECT_TRUE(c.trigger->GetComponent<BoxCollider2D>()->IsTouching(sensor->GetComponent<CircleCollider2D>()));
  Seconds(1.0f);
  ASSERT_GT(c.ball->position().x, 2.0f);
  for (ReportLog* reports : {onSensor, onBody}) {
    EXPECT_EQ(reports->Kinds(), (Kinds{"TriggerEnter", "TriggerExit"}));
    EXPECT_EQ(reports->entries[0].otherTag, "Water");
  }
  EXPECT_EQ(onWater->Kinds(), (Kinds{"TriggerEnter", "TriggerExit"}));
  // The trigger's side names the child that holds the collider, not the object that holds the
  // body.
  EXPECT_EQ(onWater->entries[1].otherTag, "BallSensor") << "the other collider's own object";
  EXPECT_NEAR(c.ball->velocity().x, 5.0f, 1e-4f) << "a trigger does not push";
}

TEST_F(ReportTest, WheelRollingAcrossChainEdgesEntersOnceAndNeverExits) {
  GameObject* ground = GameObject::Create("Ground");
  ground->tag = "Land";
  auto* edge = ground->AddComponent<EdgeCollider2D>();
  std::vector<Vector2> points;
  // 41 points from x = -4 to 16 make 40 edges of half a metre. At 4 m/s for 3 s the wheel gets to
  // about x = 9, so it stays clear of the chain's end, where a real exit would come.
  for (int i = 0; i <= 40; ++i) points.push_back({-4.0f + static_cast<float>(i) * 0.5f, 0.0f});
  edge->SetPoints(points);
  auto* onGround = ground->AddComponent<ReportLog>();

  Rigidbody2D* wheel = Ball({-3, 0.4f}, 0.4f, "Wheel");
  auto* sensor = wheel->gameObject()->AddComponent<CircleCollider2D>();
  // The sensor reaches 0.05 below the solid wheel, so it overlaps the ground line for as long as
  // the wheel rests on it.
  sensor->SetRadius(0.45f);
  sensor->SetIsTrigger(true);
  wheel->SetVelocity({4, 0});
  // Rolling without slipping needs speed divided by radius, 4 / 0.4 = 10 radians per second,
  // negative for clockwise. Friction then has no slip to brake.
  wheel->SetAngularVelocity(-4.0f / 0.4f * Mathf::RAD2DEG);
  Seconds(3.0f);
  ASSERT_GT(wheel->position().x, 6.0f) << "crossed more than twenty edges";
  EXPECT_EQ(onGround->Count("CollisionEnter"), 1);
  EXPECT_EQ(onGround->Count("TriggerEnter"), 1);
  EXPECT_EQ(onGround->Count("CollisionExit"), 0);
  EXPECT_EQ(onGround->Count("TriggerExit"), 0);
}

TEST_F(ReportTest, CollisionCarriesPointsNormalAndRelativeVelocityForEachSide) {
  BoxCollider2D* floor = Floor(0.0f);
  auto* onFloor = floor->gameObject()->AddComponent<ReportLog>();
  Rigidbody2D* ball = Ball({1, 3}, 0.5f);
  auto* onBall = ball->gameObject()->AddComponent<ReportLog>();
  // The ball falls 2.5 m before it touches, which at a gravity near 9.8 takes about 0.7 s and ends
  // at roughly 7 m/s.
  Seconds(1.5f);
  ASSERT_EQ(onBall->Kinds(), (Kinds{"CollisionEnter"}));
  const Collision2D& mine = onBall->lastCollisionEnter;
  EXPECT_EQ(mine.gameObject()->tag, "Land");
  EXPECT_EQ(mine.ownRigidbody, ball);
  EXPECT_EQ(mine.rigidbody, nullptr) << "the floor is static geometry";
  ASSERT_GE(mine.contactCount, 1);
  EXPECT_NEAR(mine.contacts[0].point.x, 1.0f, 0.05f);
  EXPECT_NEAR(mine.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_NEAR(mine.normal.y, 1.0f, 1e-4f) << "from the floor into the ball";
  // Relative velocity is the other side's minus one's own: 0 - (-7) gives about +7 for the ball,
  // and the floor sees the same value negated.
  EXPECT_GT(mine.relativeVelocity.y, 5.0f) << "the floor rises toward the falling ball";
  const Collision2D& theirs = onFloor->lastCollisionEnter;
  EXPECT_EQ(theirs.gameObject()->tag, "Ball");
  EXPECT_NEAR(theirs.normal.y, -1.0f, 1e-4f);
  EXPECT_NEAR(theirs.relativeVelocity.y, -mine.relativeVelocity.y, 1e-4f);

  // Lifting the ball through its transform breaks the contact at the next step. Two steps are far
  // too few to fall back 4.5 m and add a second enter.
  ball->transform()->localPosition = {1, 5, 0};
  Steps(2);
  EXPECT_EQ(onBall->Kinds(), (Kinds{"CollisionEnter", "CollisionExit"}));
  EXPECT_EQ(onFloor->Kinds(), (Kinds{"CollisionEnter", "CollisionExit"}));
}

// What the ball's hook destroys while the enter report is still being delivered, and whether at
// once or at the end of the frame.
enum class Kill { OTHER_NOW, OTHER_AT_FRAME_END, SELF_NOW, OTHER_COLLIDER_NOW };

class KillInReport : public PhysicsTest, public ::testing::WithParamInterface<Kill> {};

TEST_P(KillInReport, DestroyingFromInsideATriggerReportIsSafeAndReportsOneExit) {
  Crossing c = MakeCrossing("Coin");
  c.ball->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  auto* onCoin = c.trigger->AddComponent<ReportLog>();
  auto* onBall = c.ball->gameObject()->AddComponent<ReportLog>();
  // Handles turn false once their object is destroyed, so the checks below can ask about objects
  // whose raw pointers may no longer be used.
  Handle<GameObject> coin(c.trigger), ball(c.ball->gameObject());
  Kill kill = GetParam();
  onBall->onTriggerEnter = [&, kill](Collider2D* other) {
    switch (kill) {
      case Kill::OTHER_NOW: GameObject::DestroyImmediate(other->gameObject()); break;
      case Kill::OTHER_AT_FRAME_END: GameObject::Destroy(other->gameObject()); break;
      case Kill::SELF_NOW: GameObject::DestroyImmediate(ball.Get()); break;
      case Kill::OTHER_COLLIDER_NOW: GameObject::DestroyImmediate(other); break;
    }
  };
  Seconds(2.0f);
  // Here the ball's own log is gone with the ball, so only the coin's log may be read.
  if (kill == Kill::SELF_NOW) {
    EXPECT_FALSE(ball);
    // The coin hears the exit exactly when it heard the enter (who hears first is not fixed).
    EXPECT_EQ(onCoin->Count("TriggerEnter"), onCoin->Count("TriggerExit"));
    EXPECT_LE(onCoin->Count("TriggerEnter"), 1);
  } else {
    ASSERT_TRUE(ball);
    EXPECT_EQ(onBall->Kinds(), (Kinds{"TriggerEnter", "TriggerExit"}));
    // Destroying just the collider leaves the coin's object alive, so its handle is not expected
    // to be empty.
    if (kill != Kill::OTHER_COLLIDER_NOW) {
      EXPECT_FALSE(coin);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, KillInReport,
                         ::testing::Values(Kill::OTHER_NOW, Kill::OTHER_AT_FRAME_END, Kill::SELF_NOW,
                                           Kill::OTHER_COLLIDER_NOW));

TEST_F(ReportTest, DestroyingABodyThatRestsOnTheFloorReportsItsExit) {
  BoxCollider2D* floor = Floor(0.0f);
  auto* onFloor = floor->gameObject()->AddComponent<ReportLog>();
  // The crates are placed with their undersides exactly at the floor's top and 4 m apart, so they
  // touch the floor and not each other.
  Rigidbody2D* a = Crate({-2, 0.5f});
  Rigidbody2D* b = Crate({2, 0.5f});
  Seconds(1.0f);
  ASSERT_EQ(onFloor->Count("CollisionEnter"), 2);
  // No step runs between this call and the check: immediate destruction has to deliver the exit
  // itself. The deferred Destroy below gets two steps for it.
  GameObject::DestroyImmediate(a->gameObject());
  EXPECT_EQ(onFloor->Count("CollisionExit"), 1) << "reported while the crate could still be named";
  GameObject::Destroy(b->gameObject());
  Steps(2);
  EXPECT_EQ(onFloor->Count("CollisionExit"), 2);
}

TEST_F(ReportTest, SwitchingOffOrDeactivatingReportsTheExitAndBackOnEntersAgain) {
  Crossing c = MakeCrossing();
  c.ball->SetVelocity({0, 0});
  // Parked in the middle of the trigger without speed or gravity, so that only the switches can
  // start or end the overlap.
  c.ball->transform()->localPosition = {0, 0, 0};
  auto* ballCollider = c.ball->gameObject()->AddComponent<CircleCollider2D>();
  auto* onWater = c.trigger->AddComponent<ReportLog>();
  Steps(2);
  ASSERT_EQ(onWater->Kinds(), (Kinds{"TriggerEnter"}));
  ballCollider->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(onWater->Kinds(), (Kinds{"TriggerEnter", "TriggerExit"}));
  ballCollider->SetEnabled(true);
  Steps(2);
  c.ball->gameObject()->SetActive(false);
  Steps(1);
  EXPECT_EQ(onWater->Kinds(), (Kinds{"TriggerEnter", "TriggerExit", "TriggerEnter", "TriggerExit"}));
}

TEST_F(ReportTest, BecomingSolidSwapsTheTriggerForACollision) {
  BoxCollider2D* floor = Floor(0.0f);
  floor->SetIsTrigger(true);
  auto* onFloor = floor->gameObject()->AddComponent<ReportLog>();
  // The crate's underside is at -0.1, so it overlaps the floor by 0.1 both before and after the
  // switch. The flag alone has to end the trigger pair and begin a collision.
  Rigidbody2D* crate = Crate({0, 0.4f});
  crate->SetGravityScale(0.0f);
  Steps(2);
  floor->SetIsTrigger(false);
  Steps(2);
  EXPECT_EQ(onFloor->Kinds(), (Kinds{"TriggerEnter", "TriggerExit", "CollisionEnter"}));
}

}  // namespace
