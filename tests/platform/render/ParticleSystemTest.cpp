/*
 * Steps particle systems by hand or through engine frames and compares counts, positions and
 * settings with values worked out from rate, lifetime and gravity. Most tests call Simulate with
 * fixed steps, so they don't depend on frame time, and one drives engine.Frame to cover the normal
 * update path. Tolerances of one or two particles allow for rounding at step borders.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Emission and the random ranges are zeroed so that a test sees only the particles and speeds it
  // asks for.
  ParticleSystem* Make(Vector2 at = {0, 0}) {
    GameObject* o = GameObject::Create("Fx");
    o->transform().localPosition = {at.x, at.y, 0};
    auto* fx = o->AddComponent<ParticleSystem>();  // plays on awake
    fx->emissionRate = 0;
    fx->spread = 0;
    fx->startSpeedRandom = 0;
    fx->lifetimeRandom = 0;
    return fx;
  }
  Engine engine{EngineOptions{}};
};

TEST_F(ParticleSystemTest, BurstMakesExactlyThatManyUpToTheCap) {
  ParticleSystem* fx = Make();
  fx->Emit(25);
  EXPECT_EQ(fx->ParticleCount(), 25);
  fx->maxParticles = 30;
  // 25 + 25 would be 50, so the cap of 30 lets only 5 of this burst in.
  fx->Emit(25);
  EXPECT_EQ(fx->ParticleCount(), 30);
  fx->Emit(-3);
  EXPECT_EQ(fx->ParticleCount(), 30);

  ParticleSystem* onPlay = Make();
  onPlay->burstCount = 12;
  // The system was already playing before burstCount was set, so Play is called again to fire the
  // burst.
  onPlay->Play();
  EXPECT_EQ(onPlay->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, RateEmitsOverTimeAndEmissionOffStopsNewParticles) {
  ParticleSystem* fx = Make();
  fx->emissionRate = 50;
  fx->lifetime = 10;
  for (int i = 0; i < 50; ++i) fx->Simulate(0.02f);  // one second
  EXPECT_NEAR(fx->ParticleCount(), 50, 1);

  fx->emissionEnabled = false;
  int before = fx->ParticleCount();
  for (int i = 0; i < 50; ++i) fx->Simulate(0.02f);
  EXPECT_EQ(fx->ParticleCount(), before);
  fx->Emit(3);  // a burst still works with emission off
  EXPECT_EQ(fx->ParticleCount(), before + 3);

  // Switching back on resumes at the rate, without a catch-up burst.
  fx->emissionEnabled = true;
  // 0.1 s at 50 per second adds 5 particles. Had the second with emission off been saved up, about
  // 50 more would appear here.
  fx->Simulate(0.1f);
  EXPECT_NEAR(fx->ParticleCount(), before + 3 + 5, 1);
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeAndStopEndsEmission) {
  ParticleSystem* fx = Make();
  fx->emissionRate = 100;
  fx->lifetime = 0.5f;
  // One second at 100 per second emits about 100 particles, but those older than 0.5 s are gone,
  // which leaves about 50.
  for (int i = 0; i < 10; ++i) fx->Simulate(0.1f);
  EXPECT_NEAR(fx->ParticleCount(), 50, 2);  // a steady state: rate x lifetime
  fx->Stop();
  EXPECT_TRUE(fx->IsAlive());
  fx->Simulate(0.6f);
  EXPECT_EQ(fx->ParticleCount(), 0);
  EXPECT_FALSE(fx->IsAlive());

  fx->Play();
  fx->Simulate(0.1f);
  EXPECT_GT(fx->ParticleCount(), 0);
  fx->Stop(true);
  EXPECT_EQ(fx->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionByItself) {
  ParticleSystem* fx = Make();
  fx->emissionRate = 100;
  fx->lifetime = 10;
  fx->duration = 0.25f;
  fx->Play();
  // A full second is simulated, but emission lasts 0.25 s: 100 * 0.25 = 25. The third step crosses
  // that end, and counting it whole would give about 30.
  for (int i = 0; i < 10; ++i) fx->Simulate(0.1f);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_NEAR(fx->ParticleCount(), 25, 1);
}

TEST_F(ParticleSystemTest, ParticlesMoveInWorldSpaceUnderGravity) {
  ParticleSystem* fx = Make({3, 1});
  fx->transform()->localRotation = 90;  // the emitter's x axis points up
  fx->direction = 0;
  fx->startSpeed = 2;
  fx->gravity = {0, -10};
  fx->lifetime = 5;
  // Rotation and position must be set before this call, because the particle takes its start point
  // and heading from the emitter when it is emitted.
  fx->Emit(1);
  fx->transform()->localPosition = {100, 100, 0};  // moving the emitter leaves the particle
  fx->Simulate(0.5f);
  const auto& p = fx->Particles().front();
  EXPECT_NEAR(p.position.x, 3.0f, 1e-4f);
  EXPECT_NEAR(p.velocity.y, 2.0f - 5.0f, 1e-4f);
  // The velocity changes first, 2 - 10 * 0.5 = -3, and the new value moves the particle: 1 - 3 *
  // 0.5 = -0.5. Moving by the old velocity would give 2.
  EXPECT_NEAR(p.position.y, 1.0f + p.velocity.y * 0.5f, 1e-4f);  // explicit Euler step
}

TEST_F(ParticleSystemTest, UpdateUsesTheScaledFrameTime) {
  ParticleSystem* fx = Make();
  fx->emissionRate = 60;
  fx->lifetime = 10;
  for (int i = 0; i < 60; ++i) engine.Frame();  // one second of 1/60 s frames
  EXPECT_NEAR(fx->ParticleCount(), 60, 2);
  Time::timeScale = 0;
  int frozen = fx->ParticleCount();
  for (int i = 0; i < 30; ++i) engine.Frame();
  EXPECT_EQ(fx->ParticleCount(), frozen);
  // The scale is static and outlives this fixture, so it is put back for the tests that follow.
  Time::timeScale = 1;
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
  ParticleSystem* a = Make();
  ParticleSystem* b = Make();
  for (ParticleSystem* fx : {a, b}) {
    fx->ApplyPreset(ParticlePreset::SPARKS);
    // The seed is set before Emit, so both systems draw the same random values for their
    // particles.
    fx->SetRandomSeed(42);
    fx->Emit(20);
    fx->Simulate(0.1f);
  }
  ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
  for (int i = 0; i < a->ParticleCount(); ++i) EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
  // and the spread really spreads
  EXPECT_NE(a->Particles()[0].velocity, a->Particles()[1].velocity);
}

TEST_F(ParticleSystemTest, PresetsDifferInLook) {
  ParticleSystem* fx = Make();
  fx->ApplyPreset(ParticlePreset::SMOKE);
  EXPECT_GT(fx->endSize, fx->startSize);  // smoke spreads out
  EXPECT_GT(fx->gravity.y, 0.0f);         // and rises
  fx->ApplyPreset(ParticlePreset::SPARKS);
  EXPECT_LT(fx->gravity.y, 0.0f);
  EXPECT_TRUE(fx->additive);
  EXPECT_EQ(fx->shape, ParticleShape::QUAD);
  fx->ApplyPreset(ParticlePreset::SPLASH);
  EXPECT_GT(fx->burstCount, 0);
  EXPECT_EQ(fx->emissionRate, 0.0f);
  fx->ApplyPreset(ParticlePreset::BOOSTER_FLAME);
  EXPECT_FLOAT_EQ(fx->direction, 180.0f);
}

}  // namespace
