/*
 * Checks that the snowmobile's belt follows its wheels: the sign of the wheel speed picks the
 * forward or backward animation, its size sets the playback rate, and a slow wheel stops the belt.
 * One test feeds speeds straight to Follow; the other sets the speed on the wheel's body, lets
 * Update pick it up and also checks where the track sits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleTestSupport.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/physics/Rigidbody2D.h"
#include "vehicle/SnowMobileChain.h"

namespace {

constexpr int SNOWMOBILE = 5;  // the configuration's tracked car

class SnowMobileChainTest : public VehicleTest {
 protected:
  // Null when the car's body has no child called Track, so the tests assert on the result before
  // using it.
  SnowMobileChain* ChainOf(Car* car) {
    Transform* track = car->carRigidBody->gameObject()->transform().Find("Track");
    return track ? track->gameObject()->GetComponent<SnowMobileChain>() : nullptr;
  }
  // Where the belt's first grouser sits on the track, in the track's own space.
  static Vector3 Grouser(SnowMobileChain* chain) { return chain->animation->SlotObject("grouser0")->transform().localPosition; }
};

TEST_F(SnowMobileChainTest, TheBeltRunsWithTheWheelsTurningAndStandsStillInTheDeadZone) {
  Car* car = SpawnCar(SNOWMOBILE, {0, 5});
  ASSERT_NE(car, nullptr);
  Frames(1);
  SnowMobileChain* chain = ChainOf(car);
  ASSERT_NE(chain, nullptr);
  struct Reading {
    float degreesPerSecond;
    const char* animation;  // playing afterwards ("" none)
    float timeScale;
  };
  // The rate is the speed's size divided by 1000, so -2000 gives 2.0. The dead zone ends somewhere
  // between 99 and 150. The rows run in order on one chain, so the still rows also prove that a
  // running belt stops.
  const Reading readings[] = {
      {500, SnowMobileChain::FORWARD, 0.5f},    {2000, SnowMobileChain::FORWARD, 2.0f},
      {50, "", 0.0f},                           // 0.05: inside the dead zone, a still belt
      {-2000, SnowMobileChain::BACKWARD, 2.0f}, {-99, "", 0.0f},
      {150, SnowMobileChain::FORWARD, 0.15f},   {-150, SnowMobileChain::BACKWARD, 0.15f},
      {0, "", 0.0f},
  };
  for (const Reading& r : readings) {
    SCOPED_TRACE(r.degreesPerSecond);
    chain->Follow(r.degreesPerSecond);
    EXPECT_EQ(chain->animation->CurrentAnimation(0), r.animation);
    EXPECT_FLOAT_EQ(chain->animation->TimeScale(), r.timeScale);
  }
}

TEST_F(SnowMobileChainTest, TheTrackSitsBetweenTheWheelsAndTurnsBothWaysWithTheFrontWheel) {
  // Set before the spawn so the car does not fall during the frame that follows.
  Weightless();
  Car* car = SpawnCar(SNOWMOBILE, {0, 5});
  Frames(1);
  SnowMobileChain* chain = ChainOf(car);
  ASSERT_NE(chain, nullptr);
  ASSERT_NE(chain->tireBody, nullptr);
  const Vector3 a = chain->tire1->transform().GetPosition();
  const Vector3 b = chain->tire2->transform().GetPosition();
  EXPECT_GT(a.x, b.x);  // it follows the front wheel
  const Vector3 mid = chain->transform()->GetPosition();
  EXPECT_NEAR(mid.x, (a.x + b.x) * 0.5f, 1e-3f);
  EXPECT_NEAR(mid.y, (a.y + b.y) * 0.5f, 1e-3f);

  // The first grouser starts on the bottom run: turning counter-clockwise it moves right along
  // it, clockwise left.
  auto travel = [&](float degreesPerSecond) {
    chain->tireBody->SetAngularVelocity(degreesPerSecond);
    // Called directly, with no physics step in between that could alter the speed just set.
    chain->Update();
    const Vector3 before = Grouser(chain);
    chain->animation->Step(0.004f);
    return Grouser(chain).x - before.x;
  };
  EXPECT_GT(travel(800.0f), 0.0f);
  EXPECT_EQ(chain->animation->CurrentAnimation(0), SnowMobileChain::FORWARD);
  EXPECT_LT(travel(-800.0f), 0.0f);
  EXPECT_EQ(chain->animation->CurrentAnimation(0), SnowMobileChain::BACKWARD);
  // 40 / 1000 = 0.04 lies in the dead zone, so the grouser must not move at all.
  EXPECT_FLOAT_EQ(travel(40.0f), 0.0f);
  EXPECT_EQ(chain->animation->CurrentAnimation(0), "");
}

}  // namespace
