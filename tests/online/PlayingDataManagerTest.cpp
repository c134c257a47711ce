/*
 * Checks how a race is sampled into a PlayingData and how bots replay one, one physics step at a
 * time. A test adds bots to the fixture's player car, calls Start() to hand the cars to the
 * recorder, sets controller->state where it matters and advances with Steps(). The recorder's step
 * index decides which steps take a sample and move the bots' cursors, while its race clock decides
 * when boosters and end states take effect. With the default rate, every fifth step is a sampling
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../platform/storage/StorageTestSupport.h"
#include "../vehicle/VehicleTestSupport.h"
#include "online/PlayingData.h"
#include "online/PlayingDataManager.h"
#include "platform/physics/Rigidbody2D.h"

// The recorder and the replay inside real physics steps: the player's car and the bots are the
// shipped car templates hanging weightless in the air, the race state is set by hand.
namespace {

constexpr float STEP = Time::FIXED_DELTA_TIME;

class PlayingDataManagerTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    Weightless();
    // Reset refuses to record without an id, a name and a country, so SetUp supplies all three.
    GameData::DATA = std::make_shared<GameData>();
    GameData::DATA->playerId = "p-1";
    GameData::DATA->name = "Ana";
    GameData::DATA->countryCode = "br";
    recorder = GameObject::Create("PlayingDataManager")->AddComponent<PlayingDataManager>();
    player = RacingCar(0, {0.0f, 50.0f});
  }

  // A bot replaying run, released as at the start of a race.
  Car* Bot(std::shared_ptr<PlayingData> run, Vector2 at = {0.0f, 80.0f}) {
    Car* car = SpawnCar(0, at);
    car->SetBotCar(std::move(run), static_cast<int>(bots.size()));
    car->ReleaseCarAxis();
    bots.push_back(car);
    return car;
  }
  std::vector<Car*> Cars() const {
    std::vector<Car*> cars{player};
    cars.insert(cars.end(), bots.begin(), bots.end());
    return cars;
  }
  // Hands over the cars known at this moment; a bot made later has to be passed on through
  // SetListCar. Among the numbers are map 3, map version 7, car skin 1 and character 2.
  void Start() { recorder->Reset(3, 7, 0, 1, 2, Cars()); }

  // n samples along a line: x = 10 + 0.5 i, y = 60, rotation 2 i degrees.
  static std::shared_ptr<PlayingData> Line(int n, const std::string& playerId = "bot") {
    auto run = std::make_shared<PlayingData>();
    run->playerId = playerId;
    for (int i = 0; i < n; ++i)
      run->AddPlayingDataInstant({Vec2(10.0f + 0.5f * static_cast<float>(i), 60.0f), 2.0f * static_cast<float>(i)});
    return run;
  }
  // A bot whose run starts where its body stands and goes on in steps of 0.5 m and 2 degrees,
  // so that the replay moves it smoothly (a far jump would be a teleport the wheels lag behind).
  Car* BotOnLine(int n, const std::string& playerId, Vector2 at) {
    // The car gets the empty run first and shares it, and the samples are added once the body's
    // place is known. A run that already has samples would put the car on its first one.
    auto run = std::make_shared<PlayingData>();
    run->playerId = playerId;
    Car* car = Bot(run, at);
    const Vector2 from = BodyAt(car);
    for (int i = 0; i < n; ++i)
      run->AddPlayingDataInstant({Vec2(from.x + 0.5f * static_cast<float>(i), from.y), 2.0f * static_cast<float>(i)});
    return car;
  }
  // Where the body's object is: a new car's body reaches the physics world at the next step.
  static Vector2 BodyAt(Car* car) {
    const Vector3 p = car->carRigidBody->transform()->GetPosition();
    return {p.x, p.y};
  }
  static float RotationOf(Car* car) { return car->carRigidBody->transform()->GetRotation(); }
  static bool Frozen(Car* car) { return car->carRigidBody->constraints() == RigidbodyConstraints2D::FREEZE_ALL; }
  size_t Samples() const { return recorder->playingData ? recorder->playingData->listPlayingDataInstant.size() : 0; }

  PlayingDataManager* recorder = nullptr;
  Car* player = nullptr;
  std::vector<Car*> bots;
};

// READY and PAUSE leave the index and the clock alone. An index divisible by 5 takes a sample
// before it advances: 0 and 5 in the first seven running steps, none in 7 to 9 after the pause, 10
// and 15 after the end. Each phase goes on from the last, so their order matters.
TEST_F(PlayingDataManagerTest, SamplesEveryRateStepsOnlyWhileTheRaceRunsAndSettlesTheEndOnce) {
  Start();
  controller->timePlay = 12.5f;
  controller->maxDistance = 80.0f;
  struct Phase {
    GameState state;
    int steps;
    size_t samples;  // after the phase
    int index;
    float clock;
  } phases[] = {
      {GameState::READY, 7, 0, 0, 0.0f},
      {GameState::PLAYING, 7, 2, 7, 7 * STEP},  // steps with index 0 and 5 sample
      {GameState::PAUSE, 4, 2, 7, 7 * STEP},
      {GameState::PLAYING, 3, 2, 10, 10 * STEP},
      {GameState::GAMEOVER, 6, 4, 16, 16 * STEP},  // index 10 and 15
  };
  for (const Phase& p : phases) {
    controller->state = p.state;
    Steps(p.steps);
    SCOPED_TRACE(static_cast<int>(p.state));
    EXPECT_EQ(Samples(), p.samples);
    EXPECT_EQ(recorder->index, p.index);
    EXPECT_NEAR(recorder->timeGame, p.clock, 1e-4f);
  }
  const PlayingData& run = *recorder->playingData;
  // The step with index 10 is the eleventh to run, so the clock reads 11 * 0.02 = 0.22 s.
  EXPECT_NEAR(run.deadTime, 11 * STEP, 1e-4f) << "the first sample after the end";
  EXPECT_EQ(run.timePlay, 12.5f);
  EXPECT_EQ(run.distance, 80.0f);

  // Changed after the end was settled, so neither value may reach the run. Index 16 to 25 adds the
  // samples at 20 and 25, which makes 6.
  controller->timePlay = 99.0f;
  controller->maxDistance = 500.0f;
  Steps(10);
  EXPECT_EQ(Samples(), 6u);
  EXPECT_NEAR(run.deadTime, 11 * STEP, 1e-4f);
  EXPECT_EQ(run.timePlay, 12.5f);
  EXPECT_EQ(run.distance, 80.0f);
}

TEST_F(PlayingDataManagerTest, ASampleIsTheBodyPoseWithItsRotationWithinAFullTurn) {
  Start();
  // -30 degrees has to be recorded as -30 + 360 = 330.
  player->transform()->localRotation = -30.0f;
  Steps(1);
  ASSERT_EQ(Samples(), 1u);
  const PlayingDataInstant& s = recorder->playingData->listPlayingDataInstant[0];
  EXPECT_NEAR(s.bodyRotate, 330.0f, 0.5f);
  const Vector2 body = BodyAt(player);
  EXPECT_NEAR(s.bodyPos.x, body.x, 0.05f);
  EXPECT_NEAR(s.bodyPos.y, body.y, 0.05f);
}

TEST_F(PlayingDataManagerTest, ABotMovesOneSamplePerSamplingStepAndFreezesWhenTheRunIsUsedUp) {
  Car* bot = BotOnLine(6, "bot", {0.0f, 80.0f});
  const Vector2 from = BodyAt(bot);
  Start();
  // Sampling steps are the 1st, 6th, 11th ... physics step; the last sample is never handed out.
  // A sampling step ends on its sample; the steps after it pace on toward the next one, a fifth
  // of the way each, so the bot never stops or jumps between samples.
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    if (k > 1) {
      for (int j = 1; j <= 4; ++j) {
        Steps(1);
        // For k = 3 and j = 2 the bot is 0.5 + 0.2 = 0.7 m along and turned by 2 + 0.8 = 2.8
        // degrees.
        EXPECT_NEAR(BodyAt(bot).x, from.x + 0.5f * static_cast<float>(k - 2) + 0.1f * static_cast<float>(j), 1e-3f) << j;
        EXPECT_NEAR(RotationOf(bot), 2.0f * static_cast<float>(k - 2) + 0.4f * static_cast<float>(j), 1e-2f) << j;
      }
    }
    Steps(1);
    EXPECT_EQ(bot->playingData->indexGet, k);
    const Vector2 at = BodyAt(bot);
    EXPECT_NEAR(at.x, from.x + 0.5f * static_cast<float>(k - 1), 1e-3f);
    EXPECT_NEAR(at.y, from.y, 1e-3f);
    EXPECT_NEAR(RotationOf(bot), 2.0f * static_cast<float>(k - 1), 1e-2f);
    EXPECT_FALSE(Frozen(bot));
  }
  // These are steps 22 to 26. The 26th is the next sampling step, finds no sample left to hand out
  // and freezes the body.
  Steps(5);
  EXPECT_EQ(bot->playingData->indexGet, 5);
  EXPECT_TRUE(Frozen(bot));
  const Vector2 frozenAt = BodyAt(bot);
  Steps(10);
  EXPECT_NEAR(BodyAt(bot).x, frozenAt.x, 1e-4f) << "stays where the run left it";
  EXPECT_NEAR(BodyAt(bot).y, frozenAt.y, 1e-4f);
  EXPECT_FALSE(bot->isFinish) << "running out of samples is not an end";
}

// Stopping the recorder stops the replay as well, and a new Start() rewinds neither a bot's cursor
// nor the step index.
TEST_F(PlayingDataManagerTest, BotsStandStillWhileNothingIsRecorded) {
  Car* bot = Bot(Line(20));
  Start();
  Steps(6);
  ASSERT_EQ(bot->playingData->indexGet, 2);
  ASSERT_TRUE(recorder->Stop(PlayingData::STATE_FINISH));
  Steps(10);
  EXPECT_EQ(bot->playingData->indexGet, 2);
  Start();  // a new recording, as after a revive; the step counter runs on from 16
  // Index 16 to 19 holds no multiple of 5; the step after them has index 20 and moves the cursor
  // to 3.
  Steps(4);
  EXPECT_EQ(bot->playingData->indexGet, 2);
  Steps(1);
  EXPECT_EQ(bot->playingData->indexGet, 3);
}

// An end state takes effect only after the clock is past deadTime. STATE_FINISH sets isFinish
// alone, while a crash, an empty tank and leaving the race set isDead too; state 0 ends nothing.
TEST_F(PlayingDataManagerTest, TheRunsEndStateEndsTheBotOnceTheRaceClockPassesIt) {
  struct Case {
    const char* name;
    int state;
    float deadTime;
    bool finishedAtOnce, deadAtOnce;  // after the first sampling step (clock 0.02 s)
    bool finishedLater, deadLater;    // after the fourth (clock 0.32 s)
  } cases[] = {
      {"finished, end time 0", PlayingData::STATE_FINISH, 0.0f, true, false, true, false},
      {"crashed, end time 0", PlayingData::STATE_DEAD, 0.0f, true, true, true, true},
      {"out of fuel", PlayingData::STATE_OUT_OF_FUEL, 0.0f, true, true, true, true},
      {"left the race", PlayingData::STATE_EXIT, 0.0f, true, true, true, true},
      {"crashed at 0.3 s", PlayingData::STATE_DEAD, 0.3f, false, false, true, true},
      {"finished at 0.3 s", PlayingData::STATE_FINISH, 0.3f, false, false, true, false},
      {"no end state", 0, 0.0f, false, false, false, false},
  };
  for (const Case& c : cases) {
    auto run = Line(40, c.name);
    run->state = c.state;
    run->deadTime = c.deadTime;
    Bot(run, {static_cast<float>(bots.size()) * 5.0f, 80.0f});
  }
  Start();
  Steps(1);
  for (size_t i = 0; i < bots.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(bots[i]->isFinish, cases[i].finishedAtOnce);
    EXPECT_EQ(bots[i]->isDead, cases[i].deadAtOnce);
  }
  // That makes 16 steps, so the clock reads 0.32 s, past the 0.3 s end times.
  Steps(15);
  for (size_t i = 0; i < bots.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(bots[i]->isFinish, cases[i].finishedLater);
    EXPECT_EQ(bots[i]->isDead, cases[i].deadLater);
  }
}

// Boosters start on sampling steps, at most one on each. At step 6 the clock is 0.12 s and both
// are due, so the first in the list starts; the second waits for step 11, at 0.22 s.
TEST_F(PlayingDataManagerTest, BoostersStartOnTheRaceClockOneAStep) {
  auto run = Line(40);
  run->AddPlayingDataAction({PlayingDataAction::TYPE_BOOSTER_SPEED, 0.05f, 2.05f});
  run->AddPlayingDataAction({PlayingDataAction::TYPE_BOOSTER_JUMP, 0.06f, 0.36f});
  Bot(run);
  Start();
  Steps(1);  // clock 0.02 s
  EXPECT_FALSE(run->listPlayingDataAction[0].run);
  Steps(5);  // 0.12 s: both are due, one starts
  EXPECT_TRUE(run->listPlayingDataAction[0].run);
  EXPECT_FALSE(run->listPlayingDataAction[1].run);
  Steps(5);
  EXPECT_TRUE(run->listPlayingDataAction[1].run);
}

// Packed positions are in hundredths, the first absolute and later ones as differences: 1000,6000
// is (10, 60) and a following 50,0 leads to (10.5, 60). Decoding stops at the first broken sample
// and keeps those before it, so the well-formed fourth sample is lost as well.
TEST_F(PlayingDataManagerTest, ABrokenRunDecodesWhatItCanAndItsBotFreezesWhileTheRaceGoesOn) {
  struct Case {
    const char* name;
    const char* data;
    size_t samples;
    bool clean;
  } cases[] = {
      {"not packed samples", "garbage", 0, false},
      {"wrong separators", "1000;6000,0|50;0,0", 0, false},
      {"one sample", "1000,6000;0", 1, true},
      {"broken number in the third", "1000,6000;0|50,0;0|5x,0;0|50,0;0", 2, false},
      {"empty", "", 0, true},
  };
  storage_test::LogCapture captured;
  std::vector<Vector2> spawned;
  for (const Case& c : cases) {
    auto run = std::make_shared<PlayingData>();
    run->playerId = c.name;
    run->data = c.data;
    const size_t errorsBefore = captured.errors.size();
    EXPECT_EQ(run->Decode(), c.clean) << c.name;
    // A broken run logs exactly one error, however much of it is unreadable. The capture is shared
    // by the cases, hence the difference.
    EXPECT_EQ(captured.errors.size() - errorsBefore, c.clean ? 0u : 1u) << c.name;
    EXPECT_EQ(run->listPlayingDataInstant.size(), c.samples) << c.name;
    spawned.push_back({static_cast<float>(bots.size()) * 5.0f, 80.0f});
    Bot(run, spawned.back());
  }
  Start();
  // The two-sample bot is handed its first sample at step 1, paces 4 * 0.1 = 0.4 m to about x =
  // 10.4, and freezes at step 6. Step 11 gives the player's third sample.
  Steps(11);
  for (size_t i = 0; i < bots.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(Frozen(bots[i]));
    EXPECT_FALSE(bots[i]->isDead);
    const Vector2 at = BodyAt(bots[i]);
    if (cases[i].samples >= 2) {
      // Handed the first sample, it paced toward the second (never handed out) until it froze.
      EXPECT_GT(at.x, 10.0f) << "on its way from the first sample";
      EXPECT_LT(at.x, 10.5f) << "short of the last one";
      EXPECT_NEAR(at.y, 60.0f, 1e-3f);
    } else if (cases[i].samples == 1) {
      // Set on its one sample when it was made, and never moved.
      EXPECT_NEAR(at.x, 10.0f, 1e-3f);
      EXPECT_NEAR(at.y, 60.0f, 1e-3f);
    } else {
      EXPECT_NEAR(at.x, spawned[i].x, 0.05f) << "never moved";
      EXPECT_NEAR(at.y, spawned[i].y, 0.05f);
    }
  }
  EXPECT_EQ(Samples(), 3u) << "the player's recording goes on";
}

// Snapshots are keyed by player id, so the four bots leave three entries, and the later of two
// bots with the same id decides for both.
TEST_F(PlayingDataManagerTest, ReviveSnapshotsAreKeptPerPlayerAndPutBotsBackFrozen) {
  Car* first = BotOnLine(30, "same", {0.0f, 80.0f});
  Car* second = BotOnLine(30, "same", {5.0f, 80.0f});
  Car* other = BotOnLine(30, "other", {10.0f, 80.0f});
  Start();
  Steps(11);
  ASSERT_EQ(first->playingData->indexGet, 3);
  second->playingData->indexGet = 6;  // further along its run: the later bot's cursor is kept
  Car* late = BotOnLine(30, "late", {15.0f, 80.0f});  // set up after the start: cursor 0
  // late was made after Start(), so without this the recorder would not save its cursor.
  recorder->SetListCar(Cars());
  recorder->SaveRevive();
  ASSERT_EQ(recorder->dicIndexGetRevive.size(), 3u);
  EXPECT_EQ(recorder->dicIndexGetRevive["same"], 6);
  EXPECT_EQ(recorder->dicIndexGetRevive["other"], 3);
  EXPECT_EQ(recorder->dicIndexGetRevive["late"], 0);

  Steps(10);
  // first and second go back to cursor 6, which means sample 5; other goes back to cursor 3,
  // sample 2. Cursor 0 has no sample before it, so late is left unfrozen.
  recorder->BegineRevive();
  // Each bot with a snapshot stands on the sample before its saved cursor.
  for (Car* bot : {first, second}) {
    EXPECT_EQ(bot->playingData->indexGet, 6);
    EXPECT_TRUE(Frozen(bot));
    const PlayingDataInstant& pose = bot->playingData->listPlayingDataInstant[5];
    EXPECT_NEAR(bot->carRigidBody->transform()->GetPosition().x, pose.bodyPos.x, 1e-3f);
    EXPECT_NEAR(bot->carRigidBody->transform()->GetRotation(), pose.bodyRotate, 1e-3f);
  }
  EXPECT_EQ(other->playingData->indexGet, 3);
  EXPECT_TRUE(Frozen(other));
  EXPECT_NEAR(other->carRigidBody->transform()->GetPosition().x, other->playingData->listPlayingDataInstant[2].bodyPos.x, 1e-3f);
  EXPECT_EQ(late->playingData->indexGet, 0) << "a snapshot of cursor 0 starts the run over";
  EXPECT_FALSE(Frozen(late));

  recorder->StartRevive();
  for (Car* bot : {first, second, other, late}) EXPECT_EQ(bot->carRigidBody->constraints(), RigidbodyConstraints2D::NONE);
  controller->state = GameState::PLAYING;
  // The index stands at 21 after 11 + 10 steps, so these five run from 21 to 25.
  Steps(5);  // index 25: a sampling step
  EXPECT_EQ(first->playingData->indexGet, 7);
  EXPECT_EQ(late->playingData->indexGet, 1);
}

// Any missing part of the profile must make Reset decline, leaving the later calls without effect.
// With a whole profile, a Reset during a recording closes the old run as finished and starts a new
// one.
TEST_F(PlayingDataManagerTest, ResetNeedsTheWholeProfileAndRestartsARunningRecording) {
  struct Case {
    const char* name;
    bool profile;
    std::string id, name_, country;
  } cases[] = {
      {"no profile", false, "", "", ""},
      {"no id", true, "", "Ana", "br"},
      {"no name", true, "p-1", "", "br"},
      {"no country", true, "p-1", "Ana", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData::DATA.reset();
    if (c.profile) {
      GameData::DATA = std::make_shared<GameData>();
      GameData::DATA->playerId = c.id;
      GameData::DATA->name = c.name_;
      GameData::DATA->countryCode = c.country;
    }
    auto* fresh = GameObject::Create("Recorder")->AddComponent<PlayingDataManager>();
    fresh->Reset(3, 7, 0, 1, 2, Cars());
    EXPECT_FALSE(fresh->running);
    EXPECT_EQ(fresh->playingData, nullptr);
    Steps(6);
    EXPECT_EQ(fresh->playingData, nullptr);
    EXPECT_FALSE(fresh->Stop(PlayingData::STATE_FINISH));
    fresh->AddPlayingDataAction(PlayingDataAction::TYPE_BOOSTER_SPEED, 2.0f);  // nothing to add to
    GameObject::DestroyImmediate(fresh->gameObject());
  }

  GameData::DATA = std::make_shared<GameData>();
  GameData::DATA->playerId = "p-9";
  GameData::DATA->name = "Bea";
  GameData::DATA->countryCode = "pt";
  recorder->rate = 3;
  Start();
  std::shared_ptr<PlayingData> first = recorder->playingData;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->playerId, "p-9");
  EXPECT_EQ(first->name, "Bea");
  EXPECT_EQ(first->countryCode, "pt");
  EXPECT_EQ(first->mapId, 3);
  EXPECT_EQ(first->mapVersion, 7);
  EXPECT_EQ(first->carSkinId, 1);
  EXPECT_EQ(first->characterId, 2);
  EXPECT_EQ(first->rate, 3);
  Steps(4);
  EXPECT_EQ(first->listPlayingDataInstant.size(), 2u) << "index 0 and 3 with a rate of 3";
  Start();
  EXPECT_EQ(first->state, PlayingData::STATE_FINISH) << "the recording that was running counts as finished";
  EXPECT_NE(recorder->playingData, first);
  // Unlike the step index, the clock starts over with each recording.
  EXPECT_EQ(recorder->timeGame, 0.0f);
  EXPECT_TRUE(recorder->running);
}

// Stop returns true only for a running recording, so the first end state stands and a later
// STATE_FINISH cannot overwrite it. Boosters differ: they are still added after the stop, as the
// record is kept.
TEST_F(PlayingDataManagerTest, StopEndsARecordingOnceAndBoostersStillGoIntoItsRecord) {
  EXPECT_FALSE(recorder->Stop(PlayingData::STATE_FINISH)) << "nothing recorded yet";
  Start();
  Steps(6);
  recorder->AddPlayingDataAction(PlayingDataAction::TYPE_BOOSTER_SPEED, 2.0f);
  ASSERT_TRUE(recorder->Stop(PlayingData::STATE_OUT_OF_FUEL));
  EXPECT_EQ(recorder->playingData->state, PlayingData::STATE_OUT_OF_FUEL);
  EXPECT_FALSE(recorder->running);
  EXPECT_FALSE(recorder->Stop(PlayingData::STATE_FINISH));
  EXPECT_EQ(recorder->playingData->state, PlayingData::STATE_OUT_OF_FUEL);
  // These steps pass index 10, which would have been a third sample.
  Steps(5);
  EXPECT_EQ(Samples(), 2u) << "no samples after the stop";
  recorder->AddPlayingDataAction(PlayingDataAction::TYPE_BOOSTER_JUMP, 0.3f);
  const auto& actions = recorder->playingData->listPlayingDataAction;
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_NEAR(actions[0].timeStart, 6 * STEP, 1e-4f);
  EXPECT_NEAR(actions[0].timeEnd, 6 * STEP + 2.0f, 1e-4f);
  EXPECT_EQ(actions[1].type, PlayingDataAction::TYPE_BOOSTER_JUMP);
  recorder->playingData->Encode();
  // Each action is type, start and end, with times in tenths of a second: 0.12 and 2.12 become 1
  // and 21. The clock runs on after the stop, so the second booster lasts from 0.22 to 0.52,
  // giving 2 and 5.
  EXPECT_EQ(recorder->playingData->actionData, "0;1;21|1;2;5");
}

}  // namespace
