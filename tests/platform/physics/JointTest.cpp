/*
 * Checks wheel and hinge joints by how the jointed bodies move: motor direction, suspension sag,
 * breakage, angle limits and switching at run time. BuildCar and Slope set up a small vehicle
 * scene; other tests hang a body from the world or join it to a second one. Suspension and motors
 * need simulated time to settle, so those tests run the world before they measure. Angles and
 * motor speeds are in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/Log.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace {

using JointTest = PhysicsTest;

// Box chassis with two circle wheels on wheel joints, as a car template builds it.
struct Car {
  // In both arrays index 0 is the back wheel and index 1 the front one.
  Rigidbody2D* chassis;
  Rigidbody2D* wheels[2];
  WheelJoint2D* joints[2];
};

Car BuildCar(Vector2 at, float slopeDeg) {
  Car car{};
  auto tire = PhysicsMaterial2D::Create(1.0f, 0.0f);
  GameObject* body = GameObject::Create("Body");
  // The wheel centres lie 0.5 below the chassis centre and have radius 0.4, so on level ground at
  // the given point the wheels start 0.1 above it and drop onto it.
  body->transform().localPosition = at + Vector2{0, 1.0f};
  body->transform().localRotation = slopeDeg;
  car.chassis = body->AddComponent<Rigidbody2D>();
  car.chassis->SetMass(80.0f);
  body->AddComponent<BoxCollider2D>()->SetSize({2.4f, 0.5f});
  for (int i = 0; i < 2; ++i) {
    Vector2 local{i == 0 ? -0.9f : 0.9f, -0.5f};
    GameObject* w = GameObject::Create(i == 0 ? "BackWheel" : "FrontWheel");
    // Going through the chassis transform makes the wheel centre coincide with the joint's anchor
    // from the start, even when the car is tilted.
    w->transform().localPosition = body->transform().TransformPoint(local);
    car.wheels[i] = w->AddComponent<Rigidbody2D>();
    car.wheels[i]->SetMass(10.0f);
    auto* circle = w->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.4f);
    circle->SetSharedMaterial(tire);
    // Both joints sit on the chassis and name their wheel as the connected body, so destroying a
    // wheel leaves its joint component behind.
    auto* joint = body->AddComponent<WheelJoint2D>();
    joint->SetConnectedBody(car.wheels[i]);
    joint->SetAnchor(local);
    joint->SetSuspension({0.7f, 4.0f, 90.0f});
    joint->SetUseMotor(true);  // holds the wheels still until told otherwise
    joint->SetMotor({0.0f, 400.0f});
    car.joints[i] = joint;
  }
  return car;
}

EdgeCollider2D* Slope(float deg) {
  GameObject* ground = GameObject::Create("Slope");
  ground->tag = "Land";
  ground->transform().localRotation = deg;
  auto* edge = ground->AddComponent<EdgeCollider2D>();
  edge->SetPoints({{-40, 0}, {40, 0}});
  return edge;
}

struct DriveCase {
  const char* name;
  bool useMotor;
  float motorSpeed;  // degrees per second
  float direction;   // sign of the chassis's x movement
};

class CarOnSlope : public PhysicsTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(CarOnSlope, MotorSpeedSignDecidesTheWay) {
  const DriveCase& c = GetParam();
  const float slope = 8.0f;
  Slope(slope);
  Car car = BuildCar({0, 0}, slope);
  Seconds(1.0f);  // settle on the suspension
  float startX = car.chassis->position().x;
  float startY = car.chassis->position().y;
  for (WheelJoint2D* j : car.joints) {
    j->SetUseMotor(c.useMotor);
    j->SetMotor({c.motorSpeed, 400.0f});
  }
  // A wheel of radius 0.4 at 720 degrees per second covers about 5 m/s, so the motor cases stay
  // well within the 40 units of slope on either side.
  Seconds(3.0f);
  float dx = car.chassis->position().x - startX;
  float dy = car.chassis->position().y - startY;
  // Multiplying by the expected sign lets one check serve both ways: -3 with direction -1 gives 3.
  EXPECT_GT(dx * c.direction, 2.0f);
  // The climb has to match the slope: tan 8 degrees is 0.14, so 10 along x means 1.4 in height. A
  // car that tipped off or sank in would miss this.
  EXPECT_NEAR(dy, dx * std::tan(slope * Mathf::DEG2RAD), 0.2f) << "stayed on the slope";
  if (c.useMotor) {
    EXPECT_NEAR(car.joints[0]->jointSpeed(), c.motorSpeed, 20.0f) << "read back in deg/s";
  }
}

// A negative speed turns the wheels clockwise, which rolls the car to the right, uphill on this
// slope.
INSTANTIATE_TEST_SUITE_P(Drive, CarOnSlope,
                         ::testing::Values(DriveCase{"NegativeClimbsRight", true, -720.0f, +1},
                                           DriveCase{"PositiveDrivesLeft", true, 720.0f, -1},
                                           DriveCase{"MotorOffRollsBack", false, 0.0f, -1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(JointTest, SuspensionKeepsItsFrequencyWhenTheMassChanges) {
  // A body hung from the world on a wheel joint: the sag is g / (2 pi f)^2 whatever its mass.
  GameObject* o = GameObject::Create("Hung");
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetMass(5.0f);
  o->AddComponent<CircleCollider2D>();
  // No connected body is set, so the joint ties this body to the world.
  auto* joint = o->AddComponent<WheelJoint2D>();
  joint->SetUseMotor(false);
  joint->SetSuspension({1.0f, 2.0f, 90.0f});
  // The 2 Hz is the second suspension value above. It gives w = 12.57 and a sag of 9.81 / 157.9 =
  // 0.062. With a fixed spring stiffness, going from mass 5 to 20 would make the sag four times as
  // large.
  const float w = 2.0f * Mathf::PI * 2.0f;
  const float sag = 9.81f / (w * w);
  Seconds(3.0f);
  EXPECT_NEAR(std::fabs(joint->jointTranslation()), sag, 0.005f);
  rb->SetMass(20.0f);
  Seconds(3.0f);
  EXPECT_NEAR(std::fabs(joint->jointTranslation()), sag, 0.005f);
}

TEST_F(JointTest, WheelJointWaitsForItsBodiesAndBreaksWhenTheWheelGoes) {
  std::vector<std::string> errors;
  Log::Sink old = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::ERROR) errors.push_back(line);
  });
  Car car = BuildCar({0, 5}, 0.0f);
  Steps(1);
  ASSERT_TRUE(car.joints[1]->IsJointCreated());
  Vector2 anchor = car.joints[1]->connectedAnchor();
  EXPECT_NEAR(anchor.x, 0.0f, 1e-4f) << "auto-configured onto the wheel's centre";
  EXPECT_NEAR(anchor.y, 0.0f, 1e-4f);
  GameObject::DestroyImmediate(car.wheels[1]->gameObject());
  // Checked before any further step, because the joint must not survive into a step without its
  // wheel.
  EXPECT_FALSE(car.joints[1]->IsJointCreated());
  Seconds(0.5f);
  EXPECT_FALSE(car.joints[1]->IsJointCreated()) << "a broken joint does not pin the chassis to the world";
  // The chassis starts at 5 + 1 = 6 and free fall for about half a second takes it to roughly 4.7.
  // Pinned to the world, it would stay near 6.
  EXPECT_LT(car.chassis->position().y, 5.2f);
  EXPECT_TRUE(car.joints[0]->IsJointCreated());
  Log::SetSink(old);
  // An assertion, since the next line reads the first element. Exactly one line also shows that
  // the break is not reported again on later steps.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("connected body was destroyed"), std::string::npos);
}

TEST_F(JointTest, HingeLimitsHoldAndTheJointSwitchesOffAndOn) {
  GameObject* plank = GameObject::Create("Plank");
  plank->transform().localPosition = {1, 5, 0};
  auto* rb = plank->AddComponent<Rigidbody2D>();
  plank->AddComponent<BoxCollider2D>()->SetSize({2, 0.2f});
  auto* hinge = plank->AddComponent<HingeJoint2D>();
  // The plank is centred on (1, 5), so this anchor lies at (0, 5) in the world, the point checked
  // further down.
  hinge->SetAnchor({-1, 0});  // pinned to the world at its left end
  hinge->SetUseLimits(true);
  // The pair has to act as -20 to 20 whichever way round it is given.
  hinge->SetLimits({20.0f, -20.0f});  // out of order on purpose
  float lowest = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    // The lowest angle over all steps is kept, so a brief swing through the limit is caught as
    // well as the resting angle.
    lowest = std::min(lowest, hinge->jointAngle());
  }
  // Box2D lets a limit give by up to its angular slop (2 degrees).
  EXPECT_GT(lowest, -22.5f);
  EXPECT_NEAR(hinge->jointAngle(), -20.0f, 2.5f);
  EXPECT_NEAR(rb->rotation(), -20.0f, 2.5f);

  hinge->SetUseLimits(false);
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    lowest = std::min(lowest, hinge->jointAngle());
    Vector3 pin = plank->transform().TransformPoint({-1, 0});
    ASSERT_NEAR(pin.x, 0.0f, 0.02f) << "still pinned";
    ASSERT_NEAR(pin.y, 5.0f, 0.02f) << "still pinned";
  }
  // Released at about -20, the plank swings past straight down at -90 and could reach -160 without
  // losses.
  EXPECT_LT(lowest, -120.0f) << "swings down once free";

  // Stopping the plank first means that the drop measured below comes from gravity and not from
  // the swing.
  rb->SetVelocity({0, 0});
  rb->SetAngularVelocity(0);
  float y = rb->position().y;
  hinge->SetEnabled(false);
  Seconds(0.5f);
  EXPECT_LT(rb->position().y, y - 1.0f) << "fell once the hinge was off";
  hinge->SetEnabled(true);
  Steps(1);
  // The plank has fallen in the meantime, so the reference is its left end as it is now, not the
  // first pin at (0, 5).
  Vector3 pin = plank->transform().TransformPoint({-1, 0});
  Seconds(1.0f);
  Vector3 later = plank->transform().TransformPoint({-1, 0});
  EXPECT_NEAR(later.x, pin.x, 0.01f) << "pinned again where it was";
  EXPECT_NEAR(later.y, pin.y, 0.01f);
}

TEST_F(JointTest, HingeToAnotherBodyFollowsIt) {
  Rigidbody2D* a = Crate({0, 0}, {1, 1});
  // A kinematic body is not pushed by its partner, so it keeps the velocities set below and ends
  // at exactly 45 degrees.
  a->SetBodyType(RigidbodyType2D::KINEMATIC);
  Rigidbody2D* b = Crate({1.5f, 0}, {1, 0.2f});
  auto* hinge = b->gameObject()->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(a);
  // The hinge point is at x = 1.5 - 0.75 = 0.75, halfway between the two centres.
  hinge->SetAnchor({-0.75f, 0});
  hinge->SetUseLimits(true);
  // Equal limits leave no free angle, so the hinge works as a rigid link. The centres then stay
  // 0.75 + 0.75 = 1.5 apart while the pair moves and turns.
  hinge->SetLimits({0, 0});
  a->SetVelocity({2, 0});
  a->SetAngularVelocity(45.0f);
  Seconds(1.0f);
  EXPECT_NEAR(a->rotation(), 45.0f, 0.1f);
  EXPECT_NEAR(b->rotation(), a->rotation(), 2.5f) << "locked hinge turns with its partner";
  EXPECT_NEAR(Vector2::Distance(b->position(), a->position()), 1.5f, 0.02f);
}

}  // namespace
