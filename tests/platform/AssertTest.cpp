/*
 * Provokes engine misuse and checks the reaction per build. Without NDEBUG each wrong call must
 * end the process with its reason; with NDEBUG a non-finite velocity or mass must leave the
 * earlier value standing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "EngineFixture.h"
#include "platform/Assert.h"
#include "platform/Handle.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using EngineMisuse = EngineTest;

#ifndef NDEBUG
// Debug and sanitizer builds stop at the misuse with the reason; release keeps the silent fallback.

TEST_F(EngineMisuse, NonFinitePhysicsInputAndLifeCycleMisuseStop) {
  GameObject* o = GameObject::Create("ball");
  auto* rb = o->AddComponent<Rigidbody2D>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // EXPECT_DEATH runs its statement in a child process, so rb here is untouched and the later
  // checks start from the same live body.
  EXPECT_DEATH(rb->SetVelocity({nan, 0}), "SetVelocity: velocity is not finite");
  EXPECT_DEATH(rb->AddForce({0, inf}), "AddForce: force is not finite");
  EXPECT_DEATH(rb->SetMass(nan), "SetMass: mass is not finite");

  GameObject* child = GameObject::Create("child", o);
  EXPECT_DEATH(o->SetParent(child), "cannot become a child of its own descendant");
}
TEST_F(EngineMisuse, DeadHandleDereferencedStopsWithTheReason) {
  GameObject* o = GameObject::Create("gone");
  Handle<GameObject> h(o);
  EXPECT_EQ(h->name, "gone") << "a live handle reaches its object";
  GameObject::DestroyImmediate(o);
  EXPECT_FALSE(h);
  // Both operators are tried, since -> and * are separate ways to reach the destroyed object.
  EXPECT_DEATH((void)h->name, "Handle dereferenced after its object was destroyed");
  EXPECT_DEATH((void)(*h).name, "Handle dereferenced after its object was destroyed");
}

#else
TEST_F(EngineMisuse, ReleaseIgnoresNonFinitePhysicsInput) {
  GameObject* o = GameObject::Create("ball");
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetVelocity({2, 0});
  rb->SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0});
  rb->SetMass(std::numeric_limits<float>::infinity());
  // 2 comes from the finite call before the NaN one; the mass was never validly set, so 1 is its
  // starting value.
  EXPECT_FLOAT_EQ(rb->velocity().x, 2.0f);
  EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
}
#endif

}  // namespace
