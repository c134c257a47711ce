/*
 * Puts a car in contact with ground, lava, water, pickups, checkpoints and the finish gate, and
 * checks what the race controller and the car record. Most tests place the object, run a few steps
 * so that physics reports the contact, and then read the result. Where driving would get in the
 * way, gravity is switched off and the car hangs beside the object. The wheel sensor is tested
 * apart, with its trigger callbacks called by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "vehicle/CarTemplateData.h"

#include "VehicleTestSupport.h"
#include "maps/objects/Coin.h"
#include "maps/objects/Fuel.h"
#include "maps/objects/Gate.h"
#include "maps/objects/MapObjectTemplates.h"
#include "maps/objects/Revive.h"
#include "maps/objects/Star.h"
#include "online/PlayingData.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/TireCollider.h"

namespace {

class CarContactTest : public VehicleTest {
 protected:
  // A trigger area of a tag (water, lava) centred at centre.
  GameObject* Area(const std::string& tag, Vector2 centre, Vector2 size) {
    GameObject* o = Object(tag, centre);
    o->tag = tag;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    // A trigger reports the overlap without pushing back, so the car can sink into the area.
    box->SetIsTrigger(true);
    return o;
  }
  GameObject* Pickup(const char* path, Vector2 at) {
    GameObject* o = Resources::Instantiate(path);
    // ASSERT_NE cannot be used in a function that returns a value, so a missing template is
    // reported here and the null check below keeps the helper from using it.
    EXPECT_NE(o, nullptr) << path;
    if (o != nullptr) o->transform().SetPosition(at);
    return o;
  }
};

TEST_F(CarContactTest, LandingOnTheHeadEndsTheRaceAndThrowsTheDriverOut) {
  ChainGround(0.0f);
  Car* car = RacingCar(0, {0.0f, 2.2f});
  // The car is turned over after spawning, at 2.2 m rather than the usual 1.5 m, and then falls on
  // its head.
  car->transform()->localRotation = 180.0f;
  Seconds(1.5f);
  EXPECT_EQ(controller->state, GameState::GAMEOVER);
  EXPECT_EQ(controller->endReason, "BreakDown");
  EXPECT_TRUE(car->isDead);
  EXPECT_TRUE(car->listCharacter.front()->isDead);
}

// The buggy's roll cage is solid: upside down the car lies on it instead of sinking the cage
// into the ground, and touching down on it is still the head hit that ends the race.
TEST_F(CarContactTest, UpsideDownTheRollCageRestsOnTheGroundAndKills) {
  ChainGround(0.0f);
  Car* car = RacingCar(0, {0.0f, 2.2f});
  const std::vector<Vector2> cage = CarTemplateData::Load(0).RoofOutline();
  // With no points the loop below would leave lowest at 1e9 and the depth check would pass without
  // testing anything.
  ASSERT_GE(cage.size(), 3u);
  car->transform()->localRotation = 180.0f;
  float lowest = 1e9f;
  for (int frame = 0; frame < 120; ++frame) {
    // The outline is in the body's own coordinates, so its points are turned into world positions
    // after every frame. Checking each frame catches a cage that sinks for a moment and comes back
    // up.
    Frames(1);
    for (Vector2 p : cage)
      lowest = std::min(lowest, Body(car).transform()->TransformPoint({p.x, p.y, 0.0f}).y);
  }
  EXPECT_EQ(controller->endReason, "BreakDown");
  EXPECT_GT(lowest, -0.05f) << "the cage went into the ground";
}

TEST_F(CarContactTest, DrivingOnTheWheelsNeverTouchesTheHead) {
  // Bumps of half a metre every few metres: the body and wheels take them, the head does not.
  std::vector<Vector2> bumps;
  // The ground stays flat up to x = 5, so the car settles first. After that the sine swings 0.25 m
  // either way, half a metre from dip to crest, and repeats about every 4.8 m.
  for (float x = -20.0f; x <= 120.0f; x += 0.5f) bumps.push_back({x, x > 5.0f ? 0.25f * std::sin(x * 1.3f) : 0.0f});
  Chain(bumps);
  Car* car = RacingCar(0, {0.0f, 1.5f});
  gas->Hold(GasButton::CODE, true);
  Seconds(8.0f);
  EXPECT_EQ(controller->state, GameState::PLAYING);
  EXPECT_GT(BodyPosition(car).x, 40.0f);
}

TEST_F(CarContactTest, LavaUnderTheBodyEndsTheRaceInFlames) {
  // The lava covers heights -0.5 to 0.5 and the ground lies at -0.4, so it stands 0.9 m above the
  // ground the wheels rest on.
  Area("Lava", {0.0f, 0.0f}, {8.0f, 1.0f});
  ChainGround(-0.4f);
  Car* car = RacingCar(0, {0.0f, 1.6f});
  Seconds(1.5f);
  EXPECT_EQ(controller->endReason, "BreakDown");
  EXPECT_TRUE(car->fxFire->IsPlaying());
}

TEST_F(CarContactTest, WaterLowersTheCapAndFloatingInItIsNoFlight) {
  Car* car = nullptr;
  Weightless();
  // The water spans heights 47 to 53 with the car in its middle. Without gravity the car stays
  // there and touches no ground, so the wheels' inGround can come from the water alone.
  Area("Water", {0.0f, 50.0f}, {12.0f, 6.0f});
  car = RacingCar(0, {0.0f, 50.0f});
  Frames(10);
  EXPECT_TRUE(car->carInWater);
  EXPECT_TRUE(car->fxWater->IsPlaying());
  EXPECT_NEAR(car->currentMaxSpeed, 0.7f * car->maxSpeed, 1e-4f);
  for (Tire* tire : car->listTire) EXPECT_TRUE(tire->inGround) << "water carries the wheels";
  Frames(90);
  EXPECT_EQ(car->timeFly, 0.0f);
  EXPECT_EQ(car->numInAir, 0);

  // At height 80 the car is well above the water's top at 53. The frames that follow let the exit
  // be noticed, and with nothing under the wheels the car then counts as flying.
  car->transform()->SetPosition({0.0f, 80.0f});  // out of the water
  Frames(3);
  EXPECT_FALSE(car->carInWater);
  EXPECT_TRUE(car->CarInFly());
}

// The wheel sensor's count of what it touches, by tag.
TEST(TireColliderTest, CountsGroundAndIceContactsPerWheel) {
  Engine engine(EngineOptions{});
  GameObject* wheel = GameObject::Create("Wheel");
  auto* circle = wheel->AddComponent<CircleCollider2D>();
  circle->SetSharedMaterial(PhysicsMaterial2D::Create(1.2f));
  auto* tire = wheel->AddComponent<Tire>();
  tire->wheelCollider = circle;
  tire->InitFriction(1.2f);
  auto* sensor = GameObject::Create("Sensor", wheel)->AddComponent<TireCollider>();
  sensor->tire = tire;
  // The sensor tells surfaces apart by tag, so one kind of box with a different tag is enough for
  // each.
  auto tagged = [](const std::string& tag) {
    GameObject* o = GameObject::Create(tag);
    o->tag = tag;
    return o->AddComponent<BoxCollider2D>();
  };
  Collider2D* land = tagged("Land");
  Collider2D* ice = tagged("Ice");
  Collider2D* water = tagged("Water");
  Collider2D* coin = tagged("Coin");

  // The rows run in order on one sensor, so each builds on the contacts left by the row before.
  // Land and ice together count 2, a coin leaves the count alone, and an exit without a matching
  // enter must not take it below 0.
  struct Step {
    const char* what;
    bool enter;
    Collider2D* other;
    bool inGround;
    bool inIce;
    int count;
  } steps[] = {
      {"land", true, land, true, false, 1},      {"ice as well", true, ice, true, true, 2},
      {"off the ice", false, ice, true, false, 1}, {"a coin", true, coin, true, false, 1},
      {"off the land", false, land, false, false, 0}, {"a stray exit", false, land, false, false, 0},
      {"water only", true, water, true, false, 1}, {"out of water", false, water, false, false, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.enter)
      sensor->OnTriggerEnter2D(s.other);
    else
      sensor->OnTriggerExit2D(s.other);
    EXPECT_EQ(tire->inGround, s.inGround);
    EXPECT_EQ(tire->inIce, s.inIce);
    EXPECT_EQ(sensor->numLandCollision, s.count);
    // Ice wins while it is touched, even with land under the same wheel: friction falls from 1.2
    // to 1.2 / 20 = 0.06. It must return to exactly 1.2 once the ice is left.
    EXPECT_FLOAT_EQ(circle->sharedMaterial()->friction(), s.inIce ? 1.2f / 20.0f : 1.2f);
  }
}

TEST_F(CarContactTest, TheCollectorTakesCoinsFuelAndStars) {
  ChainGround(0.0f);
  Car* car = RacingCar(0, {0.0f, 1.5f});
  Seconds(0.5f);
  // The tank is lowered first, otherwise a full one would hide whether the fuel pickup did
  // anything.
  car->currentFuel = 10.0f;
  const Vector2 above{BodyPosition(car).x, BodyPosition(car).y + 0.4f};
  GameObject* coin = Pickup(MapObjectTemplates::COIN, above);
  coin->GetComponent<Coin>()->SetValue(25);
  GameObject* fuel = Pickup(MapObjectTemplates::FUEL, above + Vector2{0.8f, 0.0f});
  GameObject* star = Pickup(MapObjectTemplates::STAR, above - Vector2{0.8f, 0.0f});
  Steps(2);
  EXPECT_EQ(controller->collectedCoin, 25);
  EXPECT_GT(car->currentFuel, car->maxFuel - 1.0f) << "tank full";
  EXPECT_EQ(controller->collectedStar, 1);
  EXPECT_TRUE(coin->GetComponent<Coin>()->IsCollected());
  EXPECT_TRUE(fuel->GetComponent<Fuel>()->IsCollected());
  EXPECT_TRUE(star->GetComponent<Star>()->IsCollected());
  Steps(10);
  EXPECT_EQ(controller->collectedCoin, 25) << "counted once";
}

TEST_F(CarContactTest, AFinishedDeadOrBotCarCollectsNothing) {
  struct Case {
    const char* name;
    void (*prepare)(Car*);
  } cases[] = {
      {"finished", [](Car* car) { car->CarFinish(); }},
      {"dead", [](Car* car) { car->Dead(true); }},
      {"bot", [](Car* car) { car->SetBotCar(std::make_shared<PlayingData>(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a world of its own, so the old engine is dropped before SetUp builds the
    // next one. Pointers from the previous case must not be used after this.
    engine = nullptr;
    SetUp();
    Weightless();
    Car* car = SpawnCar(0, {0.0f, 20.0f});
    // A bot is not the player's car, so that case skips SetMainCar and is set up by its prepare
    // step instead.
    if (std::string(c.name) != "bot") car->SetMainCar();
    Play(car);
    // This has to come before the pickups are placed, or the car could collect them while it is
    // still an ordinary racing car.
    c.prepare(car);
    GameObject* coin = Pickup(MapObjectTemplates::COIN, {0.0f, 20.3f});
    GameObject* revive = Pickup(MapObjectTemplates::REVIVE, {0.5f, 20.0f});
    Steps(3);
    EXPECT_EQ(controller->collectedCoin, 0);
    EXPECT_FALSE(coin->GetComponent<Coin>()->IsCollected());
    EXPECT_FALSE(revive->GetComponent<Revive>()->pass) << "no checkpoint after the finish";
  }
}

TEST_F(CarContactTest, ACheckpointPassedTwiceIsRecordedOnce) {
  Weightless();
  Car* car = RacingCar(0, {0.0f, 20.0f});
  GameObject* revive = Pickup(MapObjectTemplates::REVIVE, {0.0f, 20.0f});
  Steps(2);
  Revive* checkpoint = revive->GetComponent<Revive>();
  EXPECT_TRUE(checkpoint->pass);
  EXPECT_EQ(controller->reviveId, checkpoint->id);

  // Clearing the id makes a second recording visible, since passing the checkpoint again would
  // write it anew.
  controller->reviveId = 0;
  revive->transform().SetPosition({30.0f, 20.0f});  // the car rolls back out of it ...
  // The checkpoint is moved instead of the car. These steps let the contact end, so that its
  // return counts as a new entry and not as one long touch.
  Steps(2);
  revive->transform().SetPosition({0.0f, 20.0f});  // ... and forward through it again
  Steps(2);
  EXPECT_EQ(controller->reviveId, 0);
  EXPECT_FALSE(car->isFinish);
}

TEST_F(CarContactTest, TheFinishGateEndsTheRace) {
  Weightless();
  Car* car = RacingCar(0, {0.0f, 20.0f});
  // The gate is placed at height 0 while the car hangs at 20, so the finish has to count even for
  // a car far above the gate.
  GameObject* gate = Pickup(MapObjectTemplates::GATE, {0.5f, 0.0f});
  gate->GetComponent<Gate>()->SetEndGate({0.5f, 0.0f, 0.0f});
  Steps(2);
  EXPECT_TRUE(car->isFinish);
  EXPECT_FALSE(car->isDead);
  EXPECT_EQ(controller->endReason, "FinishCup");
}

}  // namespace
