/*
 * Runs coins built from the map template, first alone and then against a moving physics body. One
 * test sets values with the global x2 switch on and off and compares picture, worth and stored
 * value. The other lets a body with two trigger shapes run into a coin and follows it from contact
 * to destruction. Both set the switch before they make the coin, and the fixture turns it off
 * again afterwards.
 */
#include "maps/objects/Coin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../platform/physics/PhysicsTestSupport.h"
#include "maps/objects/MapObjectTemplates.h"
#include "platform/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "race/GameController.h"

namespace {

// What the car's collector does with a coin, on a body of its own: take the value, then collect.
class CoinCollector : public Behaviour {
 public:
  std::vector<int> taken;
  void OnTriggerEnter2D(Collider2D* other) override {
    if (!other->gameObject()->CompareTag(Coin::TAG)) return;
    Coin* coin = other->gameObject()->GetComponentInParent<Coin>();
    taken.push_back(coin->Value());
    coin->Collect();
  }
};

class CoinTest : public PhysicsTest {
 protected:
  void TearDown() override {
    // The switch is static, so a doubled value left on here would carry over into the next test.
    GameController::x2Coin = false;
    PhysicsTest::TearDown();
  }
  Coin* MakeCoin(Vector2 at = {0, 0}) {
    GameObject* o = Resources::Instantiate(MapObjectTemplates::COIN);
    o->transform().SetPosition({at.x, at.y, 0});
    return o->GetComponent<Coin>();
  }
};

TEST_F(CoinTest, ValueChoosesPictureAndWorth) {
  struct Case {
    int value;
    bool x2;
    const char* picture;
    int worth;
  };
  const Case cases[] = {
      {5, false, "Sprites/Items/Coin_5", 5},        {25, false, "Sprites/Items/Coin_25", 25},
      {25, true, "Sprites/Items/Coin_25_x2", 50},   {100, true, "Sprites/Items/Coin_100_x2", 200},
      {500, false, "Sprites/Items/Coin_500", 500},  {10, false, "Sprites/Items/Coin_5", 10},  // no picture: keeps the template's
      {10, true, "Sprites/Items/Coin_5_x2", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.x2 ? " doubled" : ""));
    GameController::x2Coin = c.x2;
    Coin* coin = MakeCoin();
    coin->SetValue(c.value);
    EXPECT_EQ(coin->icon->sprite, c.picture);
    // Doubling shows in Value() and leaves the field as it was set: 25 with x2 on reads 50 here
    // and still 25 on the next line.
    EXPECT_EQ(coin->Value(), c.worth);
    EXPECT_EQ(coin->value, c.value);
  }
}

// A body with two trigger shapes drives through a coin: the coin counts once, floats up, fades
// and is gone half a second later.
TEST_F(CoinTest, ACollectorBodyPicksACoinUpOnce) {
  for (bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "doubled" : "plain");
    GameController::x2Coin = doubled;
    Coin* coin = MakeCoin({3.0f, 1.0f});
    coin->SetValue(100);
    // The handle turns false once the object is gone, so it can be asked after the coin pointer
    // has gone stale.
    Handle<GameObject> coinObject(coin->gameObject());
    SpriteRenderer* icon = coin->icon;

    GameObject* car = Object("Collector", {0.0f, 1.0f});
    auto* body = car->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    car->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* second = car->AddComponent<CircleCollider2D>();
    second->SetRadius(0.6f);
    second->SetIsTrigger(true);
    auto* collector = car->AddComponent<CoinCollector>();
    // At 10 units a second the body's centre passes the coin at x = 3 after 0.3 s. The 0.45 s
    // below therefore leave at least 0.15 s of rise and fade to measure.
    body->SetVelocity({10.0f, 0.0f});

    Seconds(0.45f);
    ASSERT_EQ(collector->taken, std::vector<int>{doubled ? 200 : 100});
    EXPECT_TRUE(coin->IsCollected());
    EXPECT_FALSE(coin->collider->enabled());
    EXPECT_GT(icon->transform()->GetPosition().y, 1.5f);
    EXPECT_LT(icon->color.a, 1.0f);
    Seconds(0.6f);
    EXPECT_FALSE(coinObject) << "destroyed after its collect animation";
    EXPECT_EQ(collector->taken.size(), 1u);
    GameObject::DestroyImmediate(car);
  }
}

}  // namespace
