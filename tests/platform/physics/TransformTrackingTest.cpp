/*
 * Checks that static and child colliders follow their transforms at the next step, and that
 * colliders which did not move cost no work. Two counters make the cost visible: the physics
 * system's count of collider resyncs and TransformWatch's count of full comparisons. A test lets
 * the scene settle, notes the counters, changes something, runs steps and compares both positions
 * and counts. The cases cover moves anywhere up the parent chain, bodies that carry their own
 * colliders, and changes to the set of colliders made just before a move.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/physics/TransformWatch.h"

namespace {

using TransformTracking = PhysicsTest;

// A ball asleep on a floor two levels down a hierarchy: grand > parent > floor.
struct RestingBall {
  GameObject* grand;
  GameObject* parent;
  GameObject* floor;
  Rigidbody2D* ball;
};

// One way to disturb the settled scene. The change gets the scene by reference and is applied
// between two steps.
struct MoveCase {
  const char* name;
  std::function<void(RestingBall&)> change;
  bool floorGone;  // the ball falls because its floor was moved away
};

class FloorMoves : public TransformTracking, public ::testing::WithParamInterface<MoveCase> {
 protected:
  RestingBall Build() {
    RestingBall r;
    r.grand = Object("Grand", {0, 0});
    r.parent = Object("Parent", {0, 0}, 0.0f, r.grand);
    // With a height of 1 and a centre at -0.5 the floor's top is at 0, so the ball, with its
    // radius of 0.25, starts in its resting place and can fall asleep.
    r.floor = Object("Floor", {0, -0.5f}, 0.0f, r.parent);
    r.floor->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    r.ball = Ball({1, 0.25f});
    return r;
  }
};

TEST_P(FloorMoves, TheNextStepPlacesTheFloorWhereItsTransformsSayAndOnlyThen) {
  const MoveCase& c = GetParam();
  RestingBall r = Build();
  Seconds(2.0f);
  ASSERT_FALSE(r.ball->IsAwake()) << "asleep, so only the floor's own move can wake it";
  const float restY = r.ball->position().y;
  // Noted after settling, so the resyncs made while the scene was set up are not counted.
  const int resyncs = Physics().colliderResyncCount();

  c.change(r);
  Seconds(1.0f);
  if (c.floorGone) {
    EXPECT_LT(r.ball->position().y, restY - 1.0f);
    // One second holds many steps, so a floor resynced at each of them would raise the count far
    // above one.
    EXPECT_EQ(Physics().colliderResyncCount(), resyncs + 1) << "the floor once, then never again";
  } else {
    EXPECT_NEAR(r.ball->position().y, restY, 0.01f);
    EXPECT_EQ(Physics().colliderResyncCount(), resyncs);
  }
}

// Moving by 100 takes the 40 wide floor away from the ball at x = 1. Shrinking the parent to a
// hundredth leaves a floor only 0.4 wide, from -0.2 to 0.2, which misses the ball as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloorMoves,
    ::testing::Values(MoveCase{"Untouched", [](RestingBall&) {}, false},
                      MoveCase{"OwnTransformWritten", [](RestingBall& r) { r.floor->transform().localPosition.x += 100; },
                               true},
                      MoveCase{"ParentMoved", [](RestingBall& r) { r.parent->transform().localPosition.x += 100; }, true},
                      MoveCase{"GrandparentMoved", [](RestingBall& r) { r.grand->transform().localPosition.y -= 30; },
                               true},
                      MoveCase{"ParentShrunk", [](RestingBall& r) { r.parent->transform().localScale = {0.01f, 0.01f, 1}; },
                               true},
                      MoveCase{"ReParentedAway",
                               [](RestingBall& r) {
                                 r.floor->SetParent(GameObject::Create("Far"), false);
                                 // Changing the parent and then moving the new parent both happen
                                 // before the step, so together they may cost only one resync.
                                 r.floor->parent()->transform().localPosition = {100, 0, 0};
                               },
                               true},
                      MoveCase{"MovedAndBackBeforeTheStep",
                               [](RestingBall& r) {
                                 r.parent->transform().localPosition.x += 100;
                                 // Both transforms and world pose end as they were, so the
                                 // collider must not be resynced and the ball must not wake,
                                 // although the parent was written twice.
                                 r.parent->transform().localPosition.x -= 100;
                               },
                               false}),
    [](const ::testing::TestParamInfo<MoveCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TransformTracking, MovingAParentResyncsItsCollidersOnlyAndUntouchedOnesAreNeverComparedAgain) {
  GameObject* row = Object("Row", {0, 0});
  BoxCollider2D* boxes[4];
  for (int i = 0; i < 4; ++i) {
    boxes[i] = Object("Box", {static_cast<float>(i) * 3.0f, 0}, 0.0f, row)->AddComponent<BoxCollider2D>();
  }
  BoxCollider2D* alone = Object("Alone", {0, -10})->AddComponent<BoxCollider2D>();
  alone->SetSize({40, 1});
  Rigidbody2D* ball = Ball({5, -5});  // falls, bounces and rolls: its transform is written every step
  // Lets every collider be seen once before the counters are noted.
  Steps(2);

  int resyncs = Physics().colliderResyncCount();
  uint64_t compared = TransformWatch::FullChecks();
  Steps(40);
  // Shows that the quiet counters were not owed to a sleeping scene: the ball was moving the whole
  // time.
  EXPECT_TRUE(ball->IsAwake());
  EXPECT_EQ(Physics().colliderResyncCount(), resyncs);
  EXPECT_EQ(TransformWatch::FullChecks(), compared) << "nothing moved but the ball, which wrote its own transform";

  row->transform().localPosition = {0, 20, 0};
  Steps(1);
  // Exactly the four boxes under the moved row. The separate floor and the ball must add nothing.
  EXPECT_EQ(Physics().colliderResyncCount(), resyncs + 4);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(boxes[i]->bounds().center.y, 20.0f, 1e-4f) << i;
  // The row's x stays 0, so the fourth box keeps 3 * 3 = 9.
  EXPECT_NEAR(boxes[3]->bounds().center.x, 9.0f, 1e-4f);
  EXPECT_NEAR(alone->bounds().center.y, -10.0f, 1e-4f);

  // Noted again, to show that the moved boxes go back to costing nothing once they have been
  // resynced.
  resyncs = Physics().colliderResyncCount();
  compared = TransformWatch::FullChecks();
  Steps(10);
  EXPECT_EQ(Physics().colliderResyncCount(), resyncs);
  EXPECT_EQ(TransformWatch::FullChecks(), compared);
}

TEST_F(TransformTracking, AColliderOnAChildOfABodyFollowsItsLocalMovesButNotTheBodysOwn) {
  GameObject* cart = Object("Cart", {0, 10});
  Rigidbody2D* body = cart->AddComponent<Rigidbody2D>();
  // Kinematic, so no gravity disturbs the cart and its path follows from the velocity alone.
  body->SetBodyType(RigidbodyType2D::KINEMATIC);
  GameObject* bumper = Object("Bumper", {2, 0}, 0.0f, cart);
  auto* box = bumper->AddComponent<BoxCollider2D>();
  Steps(1);
  ASSERT_EQ(box->attachedRigidbody(), body);

  body->SetVelocity({5, 0});
  int resyncs = Physics().colliderResyncCount();
  uint64_t compared = TransformWatch::FullChecks();
  Steps(10);
  // Ten steps of 0.02 s at 5 m/s make 1 m, and the bumper, 2 ahead of the cart, arrives at 3.
  EXPECT_NEAR(cart->transform().GetPosition().x, 1.0f, 1e-3f);
  EXPECT_NEAR(box->bounds().center.x, 3.0f, 1e-3f) << "carried by the body";
  EXPECT_EQ(Physics().colliderResyncCount(), resyncs);
  EXPECT_EQ(TransformWatch::FullChecks(), compared);

  // A move relative to the body does need a resync, and just one, though the cart is driving on
  // during the same step.
  bumper->transform().localPosition.x = -2;
  Steps(1);
  EXPECT_EQ(Physics().colliderResyncCount(), resyncs + 1);
  EXPECT_NEAR(box->bounds().center.x, cart->transform().GetPosition().x - 2.0f, 1e-3f);
}

// A row of static boxes; before the last one moves, something else changes among the colliders
// the sync walks (their list, their switches, their layers).
struct ListChangeCase {
  const char* name;
  std::function<void(std::vector<BoxCollider2D*>&)> change;
};

class ListChanges : public TransformTracking, public ::testing::WithParamInterface<ListChangeCase> {};

TEST_P(ListChanges, AMoveAfterAnyColliderChangeIsStillFoundAtTheNextStep) {
  std::vector<BoxCollider2D*> boxes;
  for (int i = 0; i < 5; ++i)
    boxes.push_back(Object("Box", {static_cast<float>(i) * 3.0f, 0})->AddComponent<BoxCollider2D>());
  Steps(3);  // settled: the sync has seen every box unchanged

  // No step runs between this change and the move below, so one sync has to cope with both at
  // once.
  GetParam().change(boxes);
  BoxCollider2D* last = boxes.back();
  last->transform()->localPosition.y = 20;
  Steps(1);
  EXPECT_NEAR(last->bounds().center.y, 20.0f, 1e-4f) << "the moved box";
  // Some cases destroy the first box, so boxes[0] must not be used from here on. The second
  // survives in all of them.
  EXPECT_NEAR(boxes[1]->bounds().center.y, 0.0f, 1e-4f) << "an untouched box";

  // And the next move, once the change has settled, is found as well.
  last->transform()->localPosition.x = -30;
  Steps(1);
  EXPECT_NEAR(last->bounds().center.x, -30.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListChanges,
    ::testing::Values(
        ListChangeCase{"NothingElse", [](std::vector<BoxCollider2D*>&) {}},
        ListChangeCase{"FirstDestroyed",
                       [](std::vector<BoxCollider2D*>& b) { GameObject::DestroyImmediate(b[0]->gameObject()); }},
        // Same length of list, every later one a place earlier.
        ListChangeCase{"FirstDestroyedAndOneAdded",
                       [](std::vector<BoxCollider2D*>& b) {
                         GameObject::DestroyImmediate(b[0]->gameObject());
                         // The new box is not added to the vector, so back() still means the last
                         // box of the row.
                         GameObject::Create("New")->AddComponent<BoxCollider2D>();
                       }},
        ListChangeCase{"SecondSwitchedOffAndOn",
                       [](std::vector<BoxCollider2D*>& b) {
                         // Off and on again without a step between them: the box ends in its old
                         // state, yet the collider set was touched twice.
                         b[1]->SetEnabled(false);
                         b[1]->SetEnabled(true);
                       }},
        ListChangeCase{"FirstOnAnotherLayer", [](std::vector<BoxCollider2D*>& b) { b[0]->gameObject()->layer = 5; }},
        ListChangeCase{"LastReParented",
                       [](std::vector<BoxCollider2D*>& b) { b.back()->gameObject()->SetParent(GameObject::Create("Holder")); }}),
    [](const ::testing::TestParamInfo<ListChangeCase>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
