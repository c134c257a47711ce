/*
 * Runs real cars through physics frames and checks the rules of a race: coins for air time and
 * flips, the speed cap, the fuel tank, the driver's fate at death and the identity a car reports.
 * Many tests hang a weightless car high in the air, set its angle, velocity or tire flags by hand,
 * and let frames run so that the car's own update reacts. Results are read from the car and from
 * the shared controller, which holds the coins and the race state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleTestSupport.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "online/PlayingData.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class CarRaceRulesTest : public VehicleTest {
 protected:
  // A racing car hanging weightless in the air, away from any ground.
  Car* Floating() {
    Weightless();
    return RacingCar(0, {0.0f, 50.0f});
  }
  // Turns the whole car about its body, as a flight would.
  static void Turn(Car* car, float degrees) { car->transform()->localRotation = degrees; }
  // The wheels are separate bodies on joints, so they get the same velocity; at rest they would
  // drag on the body and spoil the speed checks.
  static void Launch(Car* car, Vector2 velocity) {
    Body(car).SetVelocity(velocity);
    for (Tire* tire : car->listTire) tire->wheelBody->SetVelocity(velocity);
  }
};

TEST_F(CarRaceRulesTest, EachAirTimeStepIsPaidOnceAndInOrder) {
  // At 60 frames a second the steps lie at 30, 45 and 60 frames. Frames 45 and 60 are sampled
  // exactly and must still show the old sum, so a step pays only once its time is passed. The sums
  // build up as 1, 1 + 10 = 11 and 11 + 100 = 111.
  GameConfig::CONFIG->timeInAirs = {0.5f, 0.75f, 1.0f};
  GameConfig::CONFIG->coinBonusInAirs = {1, 10, 100};
  Car* car = Floating();
  struct Step {
    int frames;  // 1/60 s each, since the flight began
    int64_t coins;
  } steps[] = {{27, 0}, {36, 1}, {45, 1}, {48, 11}, {60, 11}, {72, 111}, {150, 111}};
  int done = 0;
  for (const Step& s : steps) {
    Frames(s.frames - done);
    done = s.frames;
    EXPECT_EQ(controller->collectedCoin, s.coins) << "after " << s.frames << " frames";
  }
  EXPECT_EQ(car->numInAir, 1);
  EXPECT_NEAR(car->totalTimeFly, 150 / 60.0f, 1e-3f);

  // Landing ends the flight; the next one pays again from the first step.
  ChainGround(BodyPosition(car).y - 1.2f);
  // Gravity was off until now; without it the car would stay hanging above the new ground and the
  // flight would not end.
  Physics2D::SetGravity({0.0f, -10.0f});
  Seconds(1.5f);
  EXPECT_EQ(car->timeFly, 0.0f);
  EXPECT_EQ(car->lastTimeFlyShowBonus, 0.0f);
  EXPECT_EQ(car->numInAir, 1);
}

// A flip is turning from upright to upside down; it pays once the car has come out of it alive.
TEST_F(CarRaceRulesTest, AFlipCountsFromUprightToUpsideDownAndPaysWhenTheCarComesOutOfIt) {
  GameConfig::CONFIG->coinBonusFlip = 1000;
  Car* car = Floating();
  // The rows share one running state. 161.8 degrees starts a flip, and swinging through 120 and 90
  // does not finish it, since the up-vector's y stays around 0 or lower. At 30 degrees it is 0.87
  // and the first flip counts; 180 starts the second and 45.6 finishes it. The repeated 45.6 shows
  // that staying upright adds nothing.
  struct Step {
    float angle;  // body rotation; up-vector y = cos(angle)
    int flips;
  } steps[] = {
      {45.6f, 0},   // u = 0.7: upright
      {161.8f, 0},  // u = -0.95: upside down, not out of it yet
      {120.0f, 0},  // u = -0.5
      {161.8f, 0},  // upside down again, but not upright in between
      {90.0f, 0},   // u = 0
      {-161.8f, 0},
      {30.0f, 1},   // upright again: the flip is done
      {180.0f, 1},
      {200.0f, 1},
      {45.6f, 2},
      {45.6f, 2},
  };
  for (const Step& s : steps) {
    Turn(car, s.angle);
    Frames(2);
    EXPECT_EQ(car->numFlip, s.flips) << "at " << s.angle << " degrees";
  }
  EXPECT_EQ(controller->collectedCoin, 2000);

  // Upside down and back on a wheel counts too (the car rolled over onto its side).
  Turn(car, 180.0f);
  Frames(2);
  // At 100 degrees the up-vector's y is about -0.17, far from upright, so it is the wheel contact
  // that ends this flip.
  Turn(car, 100.0f);
  car->listTire.front()->TireInGround(true);
  Frames(2);
  EXPECT_EQ(car->numFlip, 3);
  car->listTire.front()->TireInGround(false);
}

TEST_F(CarRaceRulesTest, AFlipThatEndsOnTheDriversHeadPaysNothing) {
  GameConfig::CONFIG->coinBonusFlip = 1000;
  Car* car = Floating();
  Turn(car, 180.0f);
  Frames(2);
  // The order matters: death arrives between upside down and upright. Without it the same half
  // turn would count one flip and pay 1000.
  controller->CarDead(false);  // the head sensor's report
  Turn(car, 0.0f);
  Frames(2);
  EXPECT_EQ(car->numFlip, 0);
  EXPECT_EQ(controller->collectedCoin, 0);
}

TEST_F(CarRaceRulesTest, ABoosterOnIceRaisesTheCapWhichFallsBackSlowly) {
  Car* car = Floating();
  const float maxSpeed = car->maxSpeed;
  for (Tire* tire : car->listTire) tire->TireInIce(true);
  car->UseBoosterSpeed(0.0f, 0.25f);
  Frames(2);
  EXPECT_NEAR(car->currentMaxSpeed, 1.6f * maxSpeed, 1e-4f);

  Seconds(0.3f);  // the booster ends
  for (Tire* tire : car->listTire) tire->TireInIce(false);
  EXPECT_FALSE(car->isAddBoosterSpeed);
  float last = car->currentMaxSpeed;
  // Five frames take off 5 * 0.005 = 0.025 of maxSpeed, so a cap above 1.05 times maxSpeed cannot
  // reach its floor inside the loop and cut a step short.
  ASSERT_GT(last, 1.05f * maxSpeed);
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    EXPECT_NEAR(last - car->currentMaxSpeed, 0.005f * maxSpeed, 1e-4f);
    last = car->currentMaxSpeed;
  }
  // Falling from 1.6 to 1.0 at 0.005 a frame takes 120 frames; these 130 cover it and show that
  // the cap stops at maxSpeed instead of sinking on.
  Frames(130);
  EXPECT_FLOAT_EQ(car->currentMaxSpeed, maxSpeed);
}

TEST_F(CarRaceRulesTest, TheCapSlowsTheCarButNeverAReversingOne) {
  Car* car = Floating();
  Launch(car, {30.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(Body(car).velocity().Magnitude(), car->maxSpeed, 1e-3f);

  brake->Hold(GasButton::CODE, true);
  Frames(1);
  Launch(car, {-30.0f, 0.0f});
  Frames(1);
  // The speed is signed, negative in reverse. The limit of -29 leaves one unit for what the frame
  // itself takes off.
  EXPECT_LT(car->currentSpeed, -29.0f);
  EXPECT_LT(Body(car).velocity().x, -29.0f);
}

TEST_F(CarRaceRulesTest, AFullTankLastsAThousandSteps) {
  Car* car = Floating();
  ASSERT_FLOAT_EQ(car->currentFuel, 100.0f);
  ASSERT_FLOAT_EQ(car->dFuel, 0.1f);
  // 100 / 0.1 = 1000 steps. A float cannot hold 0.1 exactly, so after step 999 the fuel is only
  // checked to be above zero, while the last step must leave exactly 0.
  Steps(999);
  EXPECT_GT(car->currentFuel, 0.0f);
  EXPECT_EQ(controller->state, GameState::PLAYING);
  Steps(1);
  EXPECT_EQ(car->currentFuel, 0.0f);
  EXPECT_EQ(controller->state, GameState::GAMEOVER);
  EXPECT_EQ(controller->endReason, "OutOfFuel");
  Steps(50);
  EXPECT_EQ(car->currentFuel, 0.0f) << "no burning after the race";
}

TEST_F(CarRaceRulesTest, RunningDryKeepsTheDriverAndAHeadHitLosesHim) {
  for (bool outOfFuel : {true, false}) {
    SCOPED_TRACE(outOfFuel ? "out of fuel" : "head hit");
    // Drops the old engine and runs SetUp again, so the second driver does not start beside the
    // car that died in the first pass.
    engine = nullptr;
    SetUp();
    ChainGround(0.0f);
    Car* car = RacingCar(0, {0.0f, 1.5f});
    // The car needs speed when it dies, since the head-hit case later checks that it rolls away
    // from its driver.
    gas->Hold(GasButton::CODE, true);
    Seconds(1.0f);
    Character* driver = car->listCharacter.front();
    const float seatedY = driver->body->gameObject()->transform().GetPosition().y;

    car->Dead(outOfFuel);
    Frames(1);
    EXPECT_TRUE(car->isDead);
    EXPECT_TRUE(car->isFinish);
    EXPECT_EQ(car->horizontalTemp, 0.0f);
    for (Tire* tire : car->listTire) EXPECT_TRUE(tire->isDecelerationSpeed);
    EXPECT_EQ(driver->isDead, !outOfFuel);
    // An ASSERT, because later checks index this list: the torso is first and the head second.
    ASSERT_EQ(driver->allBody.size(), 10u);
    GameObject* torso = driver->allBody.front();
    Rigidbody2D* carBody = car->carRigidBody;
    if (outOfFuel) {
      // Still seated: the figure's bodies sleep under the car body and it stays hinged to it.
      for (GameObject* part : driver->allBody) {
        EXPECT_EQ(part->transform().parent(), &driver->mainBody->transform());
        EXPECT_FALSE(part->GetComponent<Rigidbody2D>()->simulated());
      }
      EXPECT_TRUE(torso->GetComponent<HingeJoint2D>()->enabled());
      continue;
    }
    // The same parts, switched: loose from the car body, dynamic, solid, hinged to each other and
    // no longer to the car.
    for (GameObject* part : driver->allBody) {
      SCOPED_TRACE(part->name);
      EXPECT_EQ(part->layer, Car::LAYER_DRIVER);
      EXPECT_NE(part->transform().parent(), &carBody->gameObject()->transform());
      auto* rb = part->GetComponent<Rigidbody2D>();
      ASSERT_NE(rb, nullptr);
      EXPECT_EQ(rb->bodyType(), RigidbodyType2D::DYNAMIC);
      EXPECT_TRUE(rb->simulated());
      EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
      for (Collider2D* collider : part->GetComponents<Collider2D>()) {
        EXPECT_TRUE(collider->enabled());
        EXPECT_FALSE(collider->isTrigger());
      }
      // A hinge may stay on only if its other end is a driver part too, so the joints between
      // limbs hold while the one to the car is off.
      for (HingeJoint2D* hinge : part->GetComponents<HingeJoint2D>())
        EXPECT_EQ(hinge->enabled(), hinge->connectedBody()->gameObject()->layer == Car::LAYER_DRIVER);
    }
    EXPECT_FALSE(torso->GetComponent<HingeJoint2D>()->enabled()) << "cut from the car";
    EXPECT_NEAR(torso->transform().GetPosition().y, seatedY, 0.05f) << "starts where he sat";
    const float seatedGap = Vector2::Distance(torso->transform().GetPosition(), BodyPosition(car));
    Seconds(2.0f);
    EXPECT_LT(torso->transform().GetPosition().y, seatedY - 0.2f) << "falls out through the car";
    EXPECT_GT(torso->transform().GetPosition().y, -0.1f) << "and lands on the ground";
    const Vector3 head = driver->allBody[1]->transform().GetPosition();
    EXPECT_LT(Vector2::Distance(head, torso->transform().GetPosition()), 0.8f) << "the head stays on the neck";
    EXPECT_GT(Vector2::Distance(torso->transform().GetPosition(), BodyPosition(car)), seatedGap + 0.5f)
        << "the car rolls on without him";
    EXPECT_EQ(car->listCharacter.front(), driver) << "the car keeps its (empty) driver";
  }
}

TEST_F(CarRaceRulesTest, PlayerIdAndCountryFallBackForAnEmptyProfile) {
  // A missing profile and one with empty fields must give the same fallbacks. The bot row keeps
  // the player's profile filled in, so it shows that the recorded run's id and country win over
  // it.
  struct Case {
    const char* name;
    bool profile;
    std::string id, country;
    bool bot;
    std::string wantId, wantCountry;
  } cases[] = {
      {"no profile", false, "", "", false, "MainCar", "us"},
      {"empty profile", true, "", "", false, "MainCar", "us"},
      {"profile", true, "p-42", "vn", false, "p-42", "vn"},
      {"bot", true, "p-42", "vn", true, "bot-7", "fr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData::DATA.reset();
    if (c.profile) {
      GameData::DATA = std::make_shared<GameData>();
      GameData::DATA->playerId = c.id;
      GameData::DATA->countryCode = c.country;
    }
    Car* car = SpawnCar(0, {0.0f, 5.0f});
    if (c.bot) {
      auto run = std::make_shared<PlayingData>();
      run->playerId = "bot-7";
      run->countryCode = "fr";
      car->SetBotCar(run, 0);
    } else {
      car->SetMainCar();
    }
    EXPECT_EQ(car->PlayerId(), c.wantId);
    EXPECT_EQ(car->CountryCode(), c.wantCountry);
    GameObject::DestroyImmediate(car->gameObject());
  }
}

}  // namespace
