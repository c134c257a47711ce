/*
 * Builds bridges and water from their map templates and checks them in the running game. The
 * bridge tests go through the same binding the map code offers, then look at the planks as
 * children of the rope parent: first their number, places and hinges, then how they behave under a
 * car. The water test sets the picture's size and waits for the collider to follow it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleTestSupport.h"
#include "maps/MapObjectBindings.h"
#include "maps/objects/MapObjectTemplates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/SpriteRenderer.h"
#include "vehicle/Bridge.h"
#include "vehicle/Water.h"

namespace {

class BridgeTest : public VehicleTest {
 protected:
  Bridge* Span(Vector3 from, Vector3 to) {
    GameObject* o = Resources::Instantiate(MapObjectTemplates::BRIDGE);
    EXPECT_NE(o, nullptr);
    MapObjectBindings::Get().buildBridge(o, from, to);
    return o->GetComponent<Bridge>();
  }
  // The pointers are borrowed from the rope parent and run from the start of the span to its end.
  // Init replaces the planks, so a list taken before it must be fetched again.
  static std::vector<GameObject*> Planks(const Bridge* bridge) {
    std::vector<GameObject*> out;
    for (const auto& child : bridge->ropeParent->children()) out.push_back(child.get());
    return out;
  }
};

TEST_F(BridgeTest, TenMetresOfOneMetrePlanksTakeTwelveOverlappingPlanks) {
  Bridge* bridge = Span({5.0f, 2.0f, 0.0f}, {15.0f, 2.0f, 0.0f});
  ASSERT_NE(bridge, nullptr);
  EXPECT_TRUE(MapObjectBindings::Get().isBridge(bridge->gameObject()));
  std::vector<GameObject*> planks = Planks(bridge);
  // The count is int(10 / 0.9) + 1 = 12, the same sum as for the 5 m span below.
  ASSERT_EQ(planks.size(), 12u);
  // Twelve planks share 10 m, so their centres are 10 / 12 = 0.83 m apart and the first lies half
  // of that, 10 / 24 = 0.42 m, inside the end.
  EXPECT_NEAR(planks.front()->transform().GetPosition().x, 5.0f + 10.0f / 24.0f, 1e-4f);
  EXPECT_NEAR(planks.back()->transform().GetPosition().x, 15.0f - 10.0f / 24.0f, 1e-4f);
  EXPECT_EQ(bridge->from->transform().GetPosition(), (Vector3{5.0f, 2.0f, 0.0f}));
  EXPECT_EQ(bridge->to->transform().GetPosition(), (Vector3{15.0f, 2.0f, 0.0f}));

  // The first plank and the last one hold to the world; each other one to the plank before.
  for (size_t i = 0; i < planks.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<HingeJoint2D*> hinges = planks[i]->GetComponents<HingeJoint2D>();
    // The last plank has a second hinge for the far end, so 12 planks have 13 hinges.
    ASSERT_EQ(hinges.size(), i + 1 == planks.size() ? 2u : 1u);
    if (i == 0) {
      EXPECT_EQ(hinges[0]->connectedBody(), nullptr);
    } else {
      EXPECT_EQ(hinges[0]->connectedBody(), planks[i - 1]->GetComponent<Rigidbody2D>());
      EXPECT_TRUE(hinges[0]->useLimits());
    }
  }
  EXPECT_EQ(planks.back()->GetComponents<HingeJoint2D>()[1]->connectedBody(), nullptr);

  // Rebuilding replaces the planks; a span shorter than nothing builds none.
  bridge->Init({0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f});
  planks = Planks(bridge);
  ASSERT_EQ(planks.size(), 6u);  // 5 m: int(5 / 0.9) + 1
  EXPECT_NEAR(planks.front()->transform().GetRotation(), std::atan2(4.0f, 3.0f) * Mathf::RAD2DEG, 1e-3f);
  bridge->offsetX = -1.0f;
  bridge->Init({0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Planks(bridge).empty());
}

TEST_F(BridgeTest, TheBridgeCarriesACarAcross) {
  ChainGround(0.0f, -30.0f, 4.0f);
  // The ground has a gap from x = 4 to x = 16, exactly the span of the bridge, so nothing but the
  // planks can carry the car there.
  Chain({{16.0f, 0.0f}, {60.0f, 0.0f}});
  Bridge* bridge = Span({4.0f, 0.0f, 0.0f}, {16.0f, 0.0f, 0.0f});
  Car* car = RacingCar(0, {-4.0f, 1.5f});
  gas->Hold(GasButton::CODE, true);
  // Starts above any height the car should reach, so the first step already replaces it. The
  // minimum is taken at each step because a dip in the middle would not show at the end.
  float lowest = 10.0f;
  for (int i = 0; i < 300 && BodyPosition(car).x < 25.0f; ++i) {
    Steps(1);
    lowest = std::min(lowest, BodyPosition(car).y);
  }
  EXPECT_GT(BodyPosition(car).x, 25.0f) << "made it across";
  EXPECT_GT(lowest, -0.2f) << "the planks held the car up; it only dipped with them";

  // Left alone the bridge comes to rest, hanging a little.
  Seconds(4.0f);
  for (GameObject* plank : Planks(bridge)) {
    EXPECT_LT(plank->GetComponent<Rigidbody2D>()->velocity().Magnitude(), 0.05f);
    EXPECT_GT(plank->transform().GetPosition().y, -1.0f);
  }
}

class WaterTest : public VehicleTest {};

TEST_F(WaterTest, CollidersFitThePictureTwoSecondsAfterStart) {
  GameObject* o = Resources::Instantiate(MapObjectTemplates::WATER);
  ASSERT_NE(o, nullptr);
  Water* water = o->GetComponent<Water>();
  water->spriteRenderer->drawSize = {10.0f, 3.0f};  // the map text's size
  // The drawn size is set before the first frame, and the fit must come after frame 60 but by
  // frame 135. The collider keeps the full width and ends up 0.4 lower than the picture, 3.0 - 0.4
  // = 2.6.
  Frames(60);
  EXPECT_NE(water->triggerCollider->size(), (Vector2{10.0f, 2.6f})) << "not yet";
  Frames(75);
  EXPECT_NEAR(water->triggerCollider->size().x, 10.0f, 1e-5f);
  EXPECT_NEAR(water->triggerCollider->size().y, 2.6f, 1e-5f);
}

}  // namespace
