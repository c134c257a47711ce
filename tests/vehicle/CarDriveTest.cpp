/*
 * Drives a car with the pedals on flat ground, on ice and in the air, and checks its motion
 * together with the motor and drive values behind it. A test usually lets the car settle on its
 * wheels, holds a pedal for some time and compares the body with where or how it started. Tests
 * that compare two conditions rebuild the whole world for each, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleTestSupport.h"
#include "platform/physics/WheelJoint2D.h"

namespace {

class CarDriveTest : public VehicleTest {};

TEST_F(CarDriveTest, GasDrivesRightAndTheBrakeStopsThenReverses) {
  ChainGround(0.0f);
  Car* car = RacingCar(0, {0.0f, 1.5f});
  // The car spawns above the ground, so it gets a second to settle before its starting place is
  // read.
  Seconds(1.0f);
  const float startX = BodyPosition(car).x;

  gas->Hold(GasButton::CODE, true);
  Seconds(4.0f);
  EXPECT_GT(BodyPosition(car).x - startX, 15.0f);
  EXPECT_GT(Body(car).velocity().x, 7.0f);
  EXPECT_LT(car->MotorSpeed(), 0.0f) << "a forward motor turns the wheels clockwise";
  EXPECT_NEAR(Body(car).velocity().Magnitude(), car->currentMaxSpeed, 0.3f) << "runs at the cap";
  // DeltaAngle gives the shortest turn from level, so a rotation that has gone through a full
  // circle still reads as a small tilt.
  EXPECT_LT(std::fabs(Mathf::DeltaAngle(0.0f, Body(car).rotation())), 5.0f) << "no wheelie on flat ground";

  gas->Hold(GasButton::CODE, false);
  brake->Hold(GasButton::CODE, true);
  Seconds(1.5f);
  EXPECT_LT(Body(car).velocity().x, 3.0f);
  // The first 1.5 s only have to slow the car, from over 7 to under 3. Reversing is expected after
  // the second stretch, with the brake still held.
  Seconds(1.5f);
  EXPECT_LT(Body(car).velocity().x, -1.0f) << "the brake reverses once stopped";
  EXPECT_LT(car->currentSpeed, 0.0f);
  EXPECT_EQ(controller->state, GameState::PLAYING);
}

TEST_F(CarDriveTest, HeldInPlaceUntilReleased) {
  ChainGround(0.0f);
  Car* car = SpawnCar(0, {0.0f, 1.5f});
  car->SetMainCar();
  gas->Hold(GasButton::CODE, true);
  // The race is not started here, so the held gas must neither move the car nor turn the motor
  // until the axis is released and the state is set to PLAYING.
  Seconds(2.0f);  // gas held through the countdown
  EXPECT_NEAR(BodyPosition(car).x, 0.0f, 0.02f);
  EXPECT_NEAR(car->MotorSpeed(), 0.0f, 1.0f) << "a wheel driven against the hold rears the car up";
  EXPECT_LT(std::fabs(Mathf::DeltaAngle(0.0f, Body(car).rotation())), 5.0f);
  car->ReleaseCarAxis();
  controller->state = GameState::PLAYING;
  Seconds(1.0f);
  EXPECT_LT(car->MotorSpeed(), -100.0f);
  EXPECT_GT(BodyPosition(car).x, 1.0f);
}

TEST_F(CarDriveTest, TheBrakeDoesNotReverseFarBehindTheStart) {
  struct Case {
    const char* name;
    float behindStart;  // metres the body is behind the start line
    bool reverses;
  } cases[] = {{"5 m behind", 5.0f, true}, {"10.5 m behind", 10.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine = nullptr;
    SetUp();
    ChainGround(0.0f);
    Car* car = RacingCar(0, {0.0f, 1.5f});
    Seconds(0.5f);
    // The start line is moved ahead of the car instead of driving the car back. The two cases put
    // the limit for reversing somewhere between 5 and 10.5 m.
    car->carStartPos.x = BodyPosition(car).x + c.behindStart;
    brake->Hold(GasButton::CODE, true);
    Frames(30);
    if (c.reverses) {
      EXPECT_LT(car->horizontalTemp, 0.0f);
      EXPECT_GT(car->MotorSpeed(), 10.0f) << "a reversing motor turns the wheels anticlockwise";
      EXPECT_TRUE(car->backTire->emSmokeTireForward);
    } else {
      // Past the limit the brake gives no drive at all, so the motor stands still and the tyre
      // smokes in neither direction.
      EXPECT_EQ(car->horizontalTemp, 0.0f);
      EXPECT_NEAR(car->MotorSpeed(), 0.0f, 1e-3f);
      EXPECT_FALSE(car->backTire->emSmokeTireForward);
      EXPECT_FALSE(car->backTire->emSmokeTireBackward);
    }
  }
}

TEST_F(CarDriveTest, OnIceTheWheelsSpinAndTheCarCrawls) {
  float travelled[2] = {0.0f, 0.0f};
  for (int onIce = 0; onIce < 2; ++onIce) {
    engine = nullptr;
    SetUp();
    // The two runs differ in the ground's tag alone: index 0 is land and index 1 is ice.
    ChainGround(0.0f, -40.0f, 200.0f, onIce ? "Ice" : "Land");
    Car* car = RacingCar(0, {0.0f, 1.5f});
    Seconds(0.5f);
    const float startX = BodyPosition(car).x;
    EXPECT_EQ(car->IsCarInIce(), onIce == 1);
    gas->Hold(GasButton::CODE, true);
    Seconds(2.0f);
    travelled[onIce] = BodyPosition(car).x - startX;
    if (onIce) {
      // The tyre turns much faster than the car moves.
      const float rim = std::fabs(car->backTire->wheelBody->angularVelocity()) * Mathf::DEG2RAD *
                        car->backTire->wheelCollider->radius();
      // The wheel's turn rate is in degrees per second, so it is changed to radians and multiplied
      // by the radius to give the tread's speed. With a radius of 0.5 m, 1146 degrees per second
      // is 20 radians and 10 m/s, and the car would have to move slower than 5 m/s.
      EXPECT_GT(rim, 2.0f * std::fabs(Body(car).velocity().x));
    }
  }
  EXPECT_GT(travelled[0], 8.0f);
  EXPECT_LT(travelled[1], 0.5f * travelled[0]);
}

TEST_F(CarDriveTest, WithBothPedalsHeldTheBrakeWins) {
  ChainGround(0.0f);
  Car* car = RacingCar(0, {0.0f, 1.5f});
  gas->Hold(GasButton::CODE, true);
  // The gas gets a head start so that its pedal value has grown before the brake joins in. The
  // drive must then equal the brake's value alone, not the difference of the two.
  Frames(10);
  brake->Hold(GasButton::CODE, true);
  Frames(5);
  EXPECT_LT(car->horizontalTemp, 0.0f);
  EXPECT_FLOAT_EQ(car->horizontalTemp, -brake->gas);
}

TEST_F(CarDriveTest, PedalsInTheAirTiltTheCar) {
  Car* car = RacingCar(0, {0.0f, 50.0f});
  // Without gravity the car hangs far above any ground, so its turning comes from the pedals and
  // not from the wheels pushing on something.
  Weightless();
  gas->Hold(GasButton::CODE, true);
  Seconds(0.5f);
  const float noseUp = Body(car).angularVelocity();
  EXPECT_GT(noseUp, 60.0f);
  gas->Hold(GasButton::CODE, false);
  brake->Hold(GasButton::CODE, true);
  Seconds(1.0f);
  // The limit is relative to the spin the gas left behind: from 70 degrees per second nose up, the
  // brake has to bring it below -30.
  EXPECT_LT(Body(car).angularVelocity(), noseUp - 100.0f) << "the brake turns the nose down";
}

}  // namespace
