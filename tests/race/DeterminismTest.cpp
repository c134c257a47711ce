// The same race, run again, is the same race: recorded runs and replays depend on it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "RaceTestSupport.h"
#include "maps/MapLoader.h"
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

  static bool Under(const GameObject* o, const GameObject* root) {
    for (const Transform* t = &o->transform(); t != nullptr; t = t->parent())
      if (t == &root->transform()) return true;
    return false;
  }

  // Every body's pose and velocity, in scene order; with within, only those under that object.
  static uint64_t HashBodies(const GameObject* within = nullptr) {
    uint64_t h = 14695981039346656037ull;
    int bodies = 0;
    GameObject::ForEachLoaded(
        [&](GameObject* o) {
          if (within != nullptr && !Under(o, within)) return true;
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
    std::vector<uint64_t> player;  // the player's car alone, at the same steps
    std::string reason;
    float distance = 0.0f;
    int cars = 0;  // the player's and the bots'
  };

  // A cup level with the autopilot and the level's recorded bots, in a fresh engine, until the
  // race ends.
  Run RaceLevel(int level, bool bots = true) {
    engine.reset();
    engine = std::make_unique<Engine>(EngineOptions{});
    CupController::ResetLevel();
    Input::Reset();
    HeadlessRace::Prepare(GameMode::CUP, level, Autopilot::enabled);
    const int shippedBots = RemoteConfig::CONFIG->numBotRacing;
    if (!bots) RemoteConfig::CONFIG->numBotRacing = 0;
    HeadlessRace::Load(true);
    engine->Frame();
    RemoteConfig::CONFIG->numBotRacing = shippedBots;
    Run run;
    GameController* c = GameController::INSTANCE;
    EXPECT_NE(c, nullptr) << Errors();
    if (!c) return run;
    run.cars = c->mapLoader ? static_cast<int>(c->mapLoader->listCar.size()) : 0;
    PhysicsSystem& physics = *engine->GetSystem<PhysicsSystem>();
    int hashed = physics.stepCount();
    const HeadlessRace::Outcome raced = HeadlessRace::Run(
        *engine,
        [&](GameController&) {
          if (physics.stepCount() - hashed >= 60) {
            hashed = physics.stepCount();
            run.hashes.push_back(HashBodies());
            if (Car::INSTANCE != nullptr) run.player.push_back(HashBodies(Car::INSTANCE->gameObject()));
          }
          return false;
        },
        300.0f);
    run.reason = raced.result.reason;
    run.distance = raced.result.maxDistance;
    return run;
  }

  // The whole run in one number, to pin.
  static uint64_t Digest(const Run& run) {
    uint64_t h = 14695981039346656037ull;
    for (uint64_t step : run.hashes) {
      h ^= step;
      h *= 1099511628211ull;
    }
    return h;
  }

  static void ExpectSameRun(const Run& first, const Run& second) {
    EXPECT_EQ(second.reason, first.reason);
    EXPECT_EQ(second.distance, first.distance);
    ASSERT_EQ(second.hashes.size(), first.hashes.size());
    for (size_t i = 0; i < first.hashes.size(); ++i)
      ASSERT_EQ(second.hashes[i], first.hashes[i]) << "bodies drift apart after " << (i + 1) * 60 << " steps";
  }
};

// A race that is not this pinned race any more is a decision: the change that moves it (car
// tuning, a level, the physics) pins the new digest and its commit says why the race changed.
struct Pinned {
  int level;
  const char* reason;
  uint64_t digest;
};
constexpr Pinned PINNED[] = {
    {1, "FinishCup", 0x31f71cb3e996ba68ull},
    {80, "FinishCup", 0xad916bb3c2fc4f86ull},
};

class DeterminismLevels : public DeterminismTest, public ::testing::WithParamInterface<Pinned> {};

TEST_P(DeterminismLevels, TheAutopilotAndTheBotsRunTheSameRaceTwiceAndThePinnedOne) {
  const Pinned pinned = GetParam();
  Autopilot::enabled = true;
  const Run first = RaceLevel(pinned.level);
  ASSERT_FALSE(first.reason.empty()) << "the race ends\n" << Errors();
  ASSERT_GT(first.hashes.size(), 5u) << "the race lasts several seconds";
  EXPECT_GT(first.cars, 1) << "the level's recorded bots race too";
  const Run second = RaceLevel(pinned.level);
  ExpectSameRun(first, second);
  EXPECT_EQ(first.reason, pinned.reason);
  EXPECT_EQ(Digest(first), pinned.digest)
      << "level " << pinned.level << " is a different race now (" << first.reason << " at " << first.distance
      << " m): digest 0x" << std::hex << Digest(first) << "ull";
}

INSTANTIATE_TEST_SUITE_P(Levels, DeterminismLevels, ::testing::ValuesIn(PINNED),
                         [](const auto& testInfo) { return "Level" + std::to_string(testInfo.param.level); });

// Bots replay their runs without touching anything: the player's car drives the same race, to
// the bit, whether they are there or not. Level 7 has a hanging bridge the bots cross first.
TEST_F(DeterminismTest, ThePlayersCarRunsTheSameRaceWithOrWithoutTheBots) {
  Autopilot::enabled = true;
  for (int level : {1, 7}) {
    SCOPED_TRACE(level);
    const Run with = RaceLevel(level);
    ASSERT_GT(with.cars, 1) << "the level's recorded bots race";
    const Run alone = RaceLevel(level, false);
    ASSERT_EQ(alone.cars, 1);
    EXPECT_EQ(alone.reason, with.reason);
    EXPECT_EQ(alone.distance, with.distance);
    ASSERT_GT(with.player.size(), 5u);
    ASSERT_EQ(alone.player.size(), with.player.size());
    for (size_t i = 0; i < with.player.size(); ++i)
      ASSERT_EQ(alone.player[i], with.player[i]) << "the player's car drifts apart after " << (i + 1) * 60 << " steps";
  }
}

}  // namespace
