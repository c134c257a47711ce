// The same race, run again, is the same race: recorded runs and replays depend on it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "RaceTestSupport.h"
#include "platform/physics/PhysicsSystem.h"
#include "race/HeadlessRace.h"

namespace {

using race_test::RaceTest;

class DeterminismTest : public RaceTest {
 protected:
  static void Mix(uint64_t& h, float v) {
    h ^= std::bit_cast<uint32_t>(v);
    h *= 1099511628211ull;  // FNV-1a over each value's exact bits
  }

  // Every body's pose and velocity, in scene order.
  static uint64_t HashBodies() {
    uint64_t h = 14695981039346656037ull;
    int bodies = 0;
    GameObject::ForEachLoaded(
        [&](GameObject* o) {
          if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>()) {
            Vector2 p = rb->position(), v = rb->velocity();
            Mix(h, p.x);
            Mix(h, p.y);
            Mix(h, rb->rotation());
            Mix(h, v.x);
            Mix(h, v.y);
            Mix(h, rb->angularVelocity());
            ++bodies;
          }
          return true;
        },
        true);
    Mix(h, static_cast<float>(bodies));
    return h;
  }

  struct Run {
    std::vector<uint64_t> hashes;  // one every 60 physics steps
    std::string reason;
    float distance = 0.0f;
  };

  // Cup level 1 with the autopilot in a fresh engine, until the race ends.
  Run RaceLevelOne() {
    engine.reset();
    engine = std::make_unique<Engine>(EngineOptions{});
    CupController::ResetLevel();
    Input::Reset();
    HeadlessRace::Prepare(GameMode::CUP, 1, Autopilot::enabled);
    HeadlessRace::Load(true);
    engine->Frame();
    Run run;
    GameController* c = GameController::INSTANCE;
    EXPECT_NE(c, nullptr) << Errors();
    if (!c) return run;
    PhysicsSystem& physics = *engine->GetSystem<PhysicsSystem>();
    int hashed = physics.stepCount();
    const HeadlessRace::Outcome raced = HeadlessRace::Run(*engine, [&](GameController&) {
      if (physics.stepCount() - hashed >= 60) {
        hashed = physics.stepCount();
        run.hashes.push_back(HashBodies());
      }
      return false;
    }, 150.0f);
    run.reason = raced.result.reason;
    run.distance = raced.result.maxDistance;
    return run;
  }
};

TEST_F(DeterminismTest, LevelOneWithTheAutopilotRunsTheSameTwice) {
  Autopilot::enabled = true;
  const Run first = RaceLevelOne();
  ASSERT_EQ(first.reason, "FinishCup") << Errors();
  ASSERT_GT(first.hashes.size(), 5u) << "the race lasts several seconds";
  const Run second = RaceLevelOne();
  EXPECT_EQ(second.reason, first.reason);
  EXPECT_EQ(second.distance, first.distance);
  ASSERT_EQ(second.hashes.size(), first.hashes.size());
  for (size_t i = 0; i < first.hashes.size(); ++i)
    ASSERT_EQ(second.hashes[i], first.hashes[i]) << "bodies drift apart after " << (i + 1) * 60 << " steps";
}

}  // namespace
