/*
 * Plays cup races without driving them: cars are registered, moved by hand, and the race is ended
 * by a call. Ending the race settles the player from the given state and time and the bots from
 * their recorded runs, after which ranks, scores and coin bonus can be read and the result booked
 * once into the level data. The cup, the level data and the run request are static, so the fixture
 * sets them up and clears them around each test. Within a test, ResetLevel has to come before the
 * same racers are registered again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../platform/physics/PhysicsTestSupport.h"
#include "../platform/storage/StorageTestSupport.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "modes/CupController.h"
#include "modes/LevelData.h"
#include "modes/RoadRunRequest.h"
#include "online/PlayingData.h"
#include "online/PlayingDataManager.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Storage.h"
#include "vehicle/Car.h"

// Cup rules against bare cars: a Car whose body is a kinematic box we move by hand, and bots that
// carry a recorded run without replaying it.
namespace {

// Gives each test a fresh storage folder, a player called "me" on level 5 in cup mode, and an
// empty cup. Player() and Bot() register cars with it, and the other helpers move them or read the
// standings.
class CupControllerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // The level data is written to disk when a race is booked, so storage is opened in a temporary
    // folder before anything can save.
    DataDir::Set(dir.Path());
    ASSERT_TRUE(Storage::Open(dir.Path()));
    log = std::make_unique<storage_test::LogCapture>();
    Common::Reset();
    Common::mode = GameMode::CUP;
    Common::currentLevel = 5;
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    GameData::DATA = std::make_shared<GameData>();
    GameData::DATA->playerId = "me";
    GameData::DATA->name = "Player";
    GameData::DATA->countryCode = "vn";
    LevelData::DATA = std::make_shared<LevelData>();
    LevelData::DATA->lastLevelUnlock = 5;
    RoadRunRequest::Clear();
    CupController::ResetLevel();
  }
  void TearDown() override {
    // The static racer lists refer to the cars, so they are emptied while those still exist.
    CupController::ResetLevel();
    engine.reset();
    // A static pointer to a car would outlive the engine that owned it.
    Car::INSTANCE = nullptr;
    GameData::DATA.reset();
    LevelData::DATA.reset();
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    RoadRunRequest::Clear();
    Common::Reset();
    log.reset();
    Storage::Close();
    DataDir::Set("");
    PhysicsTest::TearDown();
  }

  // The body is a child object because distances are read from the car's rigid body, not from the
  // car itself.
  Car* MakeCar(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    Car* car = object->AddComponent<Car>();
    GameObject* body = GameObject::Create("Body", object);
    auto* rb = body->AddComponent<Rigidbody2D>();
    // Kinematic bodies ignore gravity, so a car stays where DriveTo puts it.
    rb->SetBodyType(RigidbodyType2D::KINEMATIC);
    car->carRigidBody = rb;
    // With the start at 0 the body's x is also the distance driven, so DriveTo(car, 150) reads
    // back as 150.
    car->carStartPos = {0.0f, 0.0f, 0.0f};
    return car;
  }
  Car* Player() {
    Car* car = MakeCar("Player");
    // The player's identity comes from GameData at this moment, which is why the racer is found
    // under "me" later.
    CupController::AddPlayer(car, false);
    return car;
  }
  // A bot whose recorded run ended in state at race-clock deadTime with play time timePlay.
  Car* Bot(const std::string& id, int state, float deadTime, float timePlay) {
    // A bot takes its id, name and country from the recorded run, so the run has to be on the car
    // before it is registered.
    auto run = std::make_shared<PlayingData>();
    run->playerId = id;
    run->name = "Bot " + id;
    run->countryCode = "de";
    run->state = state;
    run->deadTime = deadTime;
    run->timePlay = timePlay;
    Car* car = MakeCar(id);
    car->isBot = true;
    car->playingData = run;
    CupController::AddPlayer(car, true);
    return car;
  }
  static void DriveTo(Car* car, float x) { car->carRigidBody->gameObject()->transform().SetPosition({x, 0.0f}); }
  // The id must already be registered, since the lookups are dereferenced unchecked.
  static const CupRound& Round(const std::string& id) {
    return *CupController::GetPlayerCup(id)->GetCupRound(CupController::currentRound);
  }
  // Returns the ids in standing order, best first, so a test can compare the whole field at once.
  static std::vector<std::string> Order() {
    std::vector<std::string> ids;
    for (const auto& racer : CupController::SortAndGetListRankRound()) ids.push_back(racer->playerId);
    return ids;
  }

  storage_test::TempDir dir;
  std::unique_ptr<storage_test::LogCapture> log;
};

TEST_F(CupControllerTest, FinishedRaceRanksByTimeScoresAndPaysThePlace) {
  Car* me = Player();
  Bot("A", PlayingData::STATE_FINISH, 60.0f, 60.0f);
  Bot("B", PlayingData::STATE_DEAD, 30.0f, 30.0f);
  // The car's body meets the gate a few metres short of the course's length.
  DriveTo(me, CupController::Distance() - 6.0f);
  // Stores the distance six metres short, so that the check below shows the finish replacing it
  // with the full course.
  CupController::CalcRankInRound();

  CupController::MyPlayerFinishRound(RoundState::FINISH, 62.5f);
  EXPECT_FLOAT_EQ(Round("me").distance, CupController::Distance()) << "a finisher drove the whole course";

  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "me", "B"}));
  // A finisher's sort value is 1,000,000 minus the time, so 60 s gives 999,940 and the faster run
  // sorts higher.
  EXPECT_EQ(Round("A").sortValue, 999940.0);
  EXPECT_EQ(Round("me").sortValue, 999937.5);
  EXPECT_EQ(Round("B").state, RoundState::DEAD);
  // A dead racer gets -1,000,000 plus the time played, here 30 s. That puts it below every
  // finisher, and a longer run sorts above a shorter one.
  EXPECT_EQ(Round("B").sortValue, -999970.0);
  EXPECT_EQ(CupController::GetPlayerCup("A")->rank, 1);
  EXPECT_EQ(CupController::GetPlayerCup("me")->rank, 2);
  // The dead hold no place. Their rank is -1 although they still appear last in the order.
  EXPECT_EQ(CupController::GetPlayerCup("B")->rank, -1);
  EXPECT_EQ(Round("A").CalcScore(), 3);
  EXPECT_EQ(Round("me").CalcScore(), 2);
  EXPECT_EQ(Round("B").CalcScore(), 0);
  EXPECT_EQ(CupController::GetMyRank(), 2);
  EXPECT_EQ(CupController::GetMyRankInRound(), 2);
  EXPECT_FALSE(CupController::IsMyDead());
  // Level 5 pays 1000 + 4 * 150 for second place.
  EXPECT_EQ(CupController::GetMyCoinBonus(), 1600);
  EXPECT_EQ(CupController::GetListRankLevel().front()->playerId, "A");
}

TEST_F(CupControllerTest, ThirdPlaceScoresOneAndLowerPlacesNothing) {
  Player();
  // The dead time of 0 does no harm: a finished run is ranked by its play time alone.
  Bot("A", PlayingData::STATE_FINISH, 0.0f, 50.0f);
  Bot("B", PlayingData::STATE_FINISH, 0.0f, 51.0f);
  Bot("C", PlayingData::STATE_FINISH, 0.0f, 52.0f);
  CupController::MyPlayerFinishRound(RoundState::FINISH, 53.0f);
  EXPECT_EQ(Round("C").rank, 3);
  EXPECT_EQ(Round("C").CalcScore(), 1);
  EXPECT_EQ(CupController::GetMyRank(), 4);
  EXPECT_EQ(Round("me").CalcScore(), 0);
  EXPECT_EQ(CupController::GetMyCoinBonus(), 0);
}

TEST_F(CupControllerTest, EqualTimesKeepRegistrationOrder) {
  Player();
  Bot("A", PlayingData::STATE_FINISH, 0.0f, 60.0f);
  Bot("B", PlayingData::STATE_FINISH, 0.0f, 60.0f);
  // All three have 60 s, so the player wins by having registered first.
  CupController::MyPlayerFinishRound(RoundState::FINISH, 60.0f);
  EXPECT_EQ(Order(), (std::vector<std::string>{"me", "A", "B"}));
  EXPECT_EQ(CupController::GetMyRank(), 1);
  EXPECT_EQ(Round("B").rank, 3);
}

TEST_F(CupControllerTest, AFullFieldOfEqualTimesKeepsLoadOrder) {
  Player();
  std::vector<std::string> expected{"me"};
  // Library sorts often handle short ranges by insertion, which keeps ties in order by itself.
  // With 41 racers a sort that does not promise stable order is likely to show it.
  for (int i = 0; i < 40; ++i) {
    const std::string id = "bot" + std::to_string(i);
    Bot(id, PlayingData::STATE_FINISH, 0.0f, 60.0f);
    expected.push_back(id);
  }
  CupController::MyPlayerFinishRound(RoundState::FINISH, 60.0f);
  EXPECT_EQ(Order(), expected);
}

TEST_F(CupControllerTest, TimesOnePhysicsStepApartStayApart) {
  Player();
  // The two times give 999,937.52 and 999,937.5. Near a million a float moves in steps of 0.0625,
  // so both would become the same number and the tie would go to the player, who registered first.
  Bot("A", PlayingData::STATE_FINISH, 0.0f, 62.48f);
  CupController::MyPlayerFinishRound(RoundState::FINISH, 62.5f);
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "me"}));
}

// How each bot is settled from its recorded run when the player's race ends at replay clock 40 s.
struct BotCase {
  const char* name;
  int state;
  float deadTime;
  float timePlay;
  RoundState expected;
};

TEST_F(CupControllerTest, BotsAreSettledFromTheirRecordedRuns) {
  const BotCase cases[] = {
      {"finished run, even after now", PlayingData::STATE_FINISH, 70.0f, 70.0f, RoundState::FINISH},
      {"crashed before now", PlayingData::STATE_DEAD, 30.0f, 29.5f, RoundState::DEAD},
      {"out of fuel before now", PlayingData::STATE_OUT_OF_FUEL, 35.0f, 34.0f, RoundState::DEAD},
      {"quit before now", PlayingData::STATE_EXIT, 10.0f, 10.0f, RoundState::DEAD},
      {"crashes later than now", PlayingData::STATE_DEAD, 50.0f, 50.0f, RoundState::FINISH},
      {"never ended", 0, 0.0f, 45.0f, RoundState::FINISH},
  };
  for (const BotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The ids "me" and "bot" come back in each case, and a second registration in the same race
    // would throw.
    CupController::ResetLevel();
    Player();
    Bot("bot", c.state, c.deadTime, c.timePlay);
    // The last argument is the replay clock that the bots are judged by. A crash recorded at 30 s
    // lies before 40 and counts; one at 50 s is still to come, so that bot is taken as a finisher
    // with its 50 s.
    CupController::MyPlayerFinishRound(RoundState::FINISH, 45.0f, 40.0f);
    EXPECT_EQ(Round("bot").state, c.expected);
    // The play time is copied from the run in both outcomes, also where it differs from the dead
    // time, such as 29.5 against 30.
    EXPECT_FLOAT_EQ(Round("bot").timePlay, c.timePlay);
    if (c.expected == RoundState::DEAD) {
      EXPECT_EQ(Round("bot").rank, -1);
      EXPECT_EQ(CupController::GetMyRank(), 1);
    } else {
      // Finishers are ranked among themselves by time; the player took 45 s.
      EXPECT_EQ(Round("bot").rank, c.timePlay < 45.0f ? 1 : 2);
    }
  }
}

TEST_F(CupControllerTest, BotsAreJudgedByTheRecordingClockWhenTheRaceHasOne) {
  // After a revive the play time runs on while the recording clock restarted: the bots follow
  // the recording clock.
  GameObject* recorder = GameObject::Create("PlayingDataManager");
  recorder->AddComponent<PlayingDataManager>();
  recorder->SetActive(false);  // its clock is set by hand, not stepped
  ASSERT_NE(PlayingDataManager::INSTANCE, nullptr);
  // Set before the bot's crash at 30 s while the player's own time is 45 s. Judging by the play
  // time would wrongly call the bot dead.
  PlayingDataManager::INSTANCE->timeGame = 20.0f;
  Player();
  Bot("A", PlayingData::STATE_DEAD, 30.0f, 30.0f);
  // No replay clock is passed, so it is read from the recorder.
  CupController::MyPlayerFinishRound(RoundState::FINISH, 45.0f);
  EXPECT_EQ(Round("A").state, RoundState::FINISH);
  // The bot counts as a finisher with 30 s and so beats the player's 45 s.
  EXPECT_EQ(CupController::GetMyRank(), 2);

  CupController::ResetLevel();
  // Now the clock is past the crash at 30 s, the bot is dead and the player is first.
  PlayingDataManager::INSTANCE->timeGame = 45.0f;
  Player();
  Bot("A", PlayingData::STATE_DEAD, 30.0f, 30.0f);
  CupController::MyPlayerFinishRound(RoundState::FINISH, 45.0f);
  EXPECT_EQ(Round("A").state, RoundState::DEAD);
  EXPECT_EQ(CupController::GetMyRank(), 1);
  GameObject::DestroyImmediate(recorder);
}

TEST_F(CupControllerTest, ABotWhoseCarIsGoneIsDeadWithNoTime) {
  Player();
  Car* bot = Bot("A", PlayingData::STATE_FINISH, 20.0f, 20.0f);
  // The recorded run hangs on the car. Without the car its finish at 20 s no longer counts,
  // although it would have beaten the player's 62.5 s.
  GameObject::DestroyImmediate(bot->gameObject());
  CupController::MyPlayerFinishRound(RoundState::FINISH, 62.5f);
  EXPECT_EQ(Round("A").state, RoundState::DEAD);
  EXPECT_EQ(Round("A").timePlay, 0.0f);
  EXPECT_EQ(Round("A").rank, -1);
  EXPECT_EQ(CupController::GetMyRank(), 1);
}

TEST_F(CupControllerTest, DeadPlayerIsUnrankedAndTheBotsStillSettle) {
  Player();
  Bot("A", PlayingData::STATE_FINISH, 60.0f, 60.0f);
  Bot("B", PlayingData::STATE_DEAD, 30.0f, 30.0f);
  // The player's crash still settles the whole field: A keeps its finish and first place, and B
  // died at 30 s, before the player's 40 s.
  CupController::MyPlayerFinishRound(RoundState::DEAD, 40.0f);
  EXPECT_TRUE(CupController::IsMyDead());
  EXPECT_EQ(CupController::GetMyRank(), -1);
  EXPECT_EQ(CupController::GetMyCoinBonus(), 0);
  EXPECT_EQ(Round("A").rank, 1);
  EXPECT_EQ(Round("B").state, RoundState::DEAD);
  EXPECT_EQ(Round("B").rank, -1);
  EXPECT_LT(Round("me").distance, CupController::Distance()) << "a crash keeps where it happened";
  // Dead racers order by longer time played: the player lasted 40 s, B 30 s.
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "me", "B"}));
}

// The standings list a crashed player where the crash happened: the live poll runs only twice a
// second, and the server session may hand the player a new id halfway through the race.
TEST_F(CupControllerTest, ACrashIsListedWhereItHappenedEvenAfterTheIdChanged) {
  for (bool newId : {false, true}) {
    SCOPED_TRACE(newId ? "id changed mid-race" : "same id");
    CupController::ResetLevel();
    // The second pass follows one without an id change, but setting the id here keeps the passes
    // independent of their order.
    GameData::DATA->playerId = "me";
    Car* me = Player();
    Bot("A", PlayingData::STATE_FINISH, 60.0f, 60.0f);
    DriveTo(me, 120.0f);
    CupController::CalcRankInRound();
    // The cup registered the player as "me". The calls below still have to update that entry, so
    // they cannot find it by the current id.
    if (newId) GameData::DATA->playerId = "session-id";
    DriveTo(me, 150.0f);
    CupController::CalcRankInRound();
    EXPECT_FLOAT_EQ(Round("me").distance, 150.0f);
    DriveTo(me, 177.5f);  // the crash, between two polls
    CupController::MyPlayerFinishRound(RoundState::DEAD, 19.0f);
    // Ending the race measures the distance once more. Without that the entry would stay at the
    // 150 of the last poll.
    EXPECT_FLOAT_EQ(Round("me").distance, 177.5f);
    EXPECT_TRUE(CupController::IsMyDead());
  }
}

TEST_F(CupControllerTest, LiveRankFollowsDistanceWhileNobodyHasFinished) {
  Car* me = Player();
  Car* a = Bot("A", PlayingData::STATE_FINISH, 60.0f, 60.0f);
  Car* b = Bot("B", PlayingData::STATE_DEAD, 30.0f, 30.0f);
  DriveTo(me, 120.0f);
  DriveTo(a, 150.0f);
  DriveTo(b, 80.0f);
  // During the race the bots' recorded results play no part: A is ahead because it is at 150, not
  // because its run finishes.
  CupController::CalcRankInRound();
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "me", "B"}));
  EXPECT_FLOAT_EQ(Round("me").distance, 120.0f);
  // The live sort value is the plain distance, unlike the million-based values of a settled race.
  EXPECT_EQ(Round("me").sortValue, 120.0);
  // Nobody has finished, so nobody holds a place and the label stays hidden.
  EXPECT_EQ(CupController::GetMyRankInRound(), -1);
  EXPECT_EQ(CupController::RankText(CupController::GetMyRankInRound()), "");

  DriveTo(me, 200.0f);
  GameObject::DestroyImmediate(b->gameObject());  // a gone car keeps its last distance
  CupController::CalcRankInRound();
  EXPECT_EQ(Order(), (std::vector<std::string>{"me", "A", "B"}));
  EXPECT_FLOAT_EQ(Round("B").distance, 80.0f);

  // Once the race is settled, distances no longer move the standings.
  CupController::MyPlayerFinishRound(RoundState::FINISH, 62.5f);
  DriveTo(me, 900.0f);
  CupController::CalcRankInRound();
  // Now the times decide: A's 60 s beats the player's 62.5 s, although the player was ahead on the
  // road.
  EXPECT_EQ(CupController::GetMyRankInRound(), 2);
  EXPECT_FLOAT_EQ(Round("me").distance, CupController::Distance()) << "the course, not the 900 m driven after";
}

TEST_F(CupControllerTest, RegistrationTakesIdentityAndRefusesDuplicates) {
  Player();
  Bot("A", PlayingData::STATE_FINISH, 60.0f, 60.0f);
  const auto me = CupController::GetPlayerCup("me");
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->name, "Player");
  EXPECT_EQ(me->countryCode, "vn");
  EXPECT_FALSE(me->isBot);
  EXPECT_EQ(me->rank, -1);
  const auto a = CupController::GetPlayerCup("A");
  EXPECT_EQ(a->name, "Bot A");
  EXPECT_EQ(a->countryCode, "de");
  EXPECT_TRUE(a->isBot);
  // Entries for all rounds are made at registration. Rounds count from 1 and the vector from 0, so
  // round 1 is at index 0.
  EXPECT_EQ(a->cupRounds.size(), static_cast<size_t>(CupController::MAX_ROUND));
  EXPECT_EQ(a->cupRounds[0].round, 1);

  // A refused registration must leave no trace, so both lists still hold two entries below.
  EXPECT_THROW(Bot("A", PlayingData::STATE_FINISH, 1.0f, 1.0f), std::runtime_error);
  EXPECT_THROW(CupController::AddPlayer(nullptr, true), std::runtime_error);
  EXPECT_EQ(CupController::listPlayerCup.size(), 2u);
  EXPECT_EQ(CupController::listCar.size(), 2u);
  EXPECT_EQ(CupController::GetPlayerCup("A")->name, "Bot A");
}

TEST_F(CupControllerTest, LaterRoundRebindsKnownRacersAndRefusesStrangers) {
  Player();
  Bot("A", PlayingData::STATE_FINISH, 60.0f, 60.0f);
  // Sets up a second round by hand: the racers and their results stay, while the car list is
  // emptied for the new round's cars.
  CupController::currentRound = 2;
  CupController::listCar.clear();
  Car* again = MakeCar("A2");
  again->isBot = true;
  again->playingData = std::make_shared<PlayingData>();
  again->playingData->playerId = "A";
  CupController::AddPlayer(again, true);
  // In a later round the id finds the existing racer, which only gets a new car. The list of
  // racers does not grow.
  EXPECT_EQ(CupController::GetPlayerCup("A")->car.Get(), again);
  EXPECT_EQ(CupController::listPlayerCup.size(), 2u);

  Car* stranger = MakeCar("X");
  stranger->isBot = true;
  stranger->playingData = std::make_shared<PlayingData>();
  stranger->playingData->playerId = "X";
  // Written out instead of EXPECT_THROW because the message is checked too. It has to name the
  // racer, level and round.
  try {
    CupController::AddPlayer(stranger, true);
    FAIL() << "a stranger was registered in round 2";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Car not exist: X, level: 5, round: 2");
  }
  // Only A's new car is listed; the stranger was turned away before being added.
  EXPECT_EQ(CupController::listCar.size(), 1u);
}

TEST_F(CupControllerTest, LevelAndRoundSteps) {
  struct Case {
    int level;
    int nextLevel;
  };
  // Level 80 is the last, so stepping on from it stays at 80.
  for (const Case& c : {Case{5, 6}, Case{79, 80}, Case{80, 80}}) {
    SCOPED_TRACE(c.level);
    Common::currentLevel = c.level;
    CupController::ResetLevel();
    Player();
    CupController::NextLevel();
    EXPECT_EQ(Common::currentLevel, c.nextLevel);
    EXPECT_EQ(CupController::currentRound, 1);
    EXPECT_TRUE(CupController::dicPlayerCup.empty());
    EXPECT_TRUE(CupController::listPlayerCup.empty());
    EXPECT_TRUE(CupController::listCar.empty());
    // With no racers the rank is 0, which differs from the -1 of a dead player.
    EXPECT_EQ(CupController::GetMyRank(), 0);
    EXPECT_FALSE(CupController::IsMyDead());
  }

  struct Track {
    int level;
    float distance;
    int mapId;
  };
  // The course grows by 10 a level from 200, so level 11 gives 200 + 10 * 10 = 300. The map
  // changes every ten levels: (10 - 1) / 10 is map 0 and (11 - 1) / 10 is map 1.
  for (const Track& t : {Track{1, 200.0f, 0}, Track{10, 290.0f, 0}, Track{11, 300.0f, 1}, Track{80, 990.0f, 7}}) {
    Common::currentLevel = t.level;
    EXPECT_EQ(CupController::Distance(), t.distance) << t.level;
    EXPECT_EQ(CupController::GetMapId(), t.mapId) << t.level;
  }
}

TEST_F(CupControllerTest, ResetLevelStartsAFreshRace) {
  Player();
  CupController::MyPlayerFinishRound(RoundState::FINISH, 40.0f);
  EXPECT_TRUE(CupController::BookGameOver(3));
  CupController::currentRound = 2;
  CupController::ResetLevel();
  EXPECT_EQ(CupController::currentRound, 1);
  EXPECT_TRUE(CupController::listPlayerCup.empty());
  EXPECT_TRUE(CupController::listCar.empty());
  // A reset also clears the booked mark. Otherwise the next race on this level could not be
  // booked.
  EXPECT_FALSE(CupController::IsBooked());
}

TEST_F(CupControllerTest, ARaceIsSettledAndBookedOnlyOnce) {
  Player();
  Bot("A", PlayingData::STATE_FINISH, 60.0f, 60.0f);
  // Booking needs a settled race. A refused call returns false and writes no level entry.
  EXPECT_FALSE(CupController::BookGameOver(3)) << "booked before the race ended";
  EXPECT_TRUE(LevelData::DATA->dicLevel.empty());

  CupController::MyPlayerFinishRound(RoundState::FINISH, 55.0f);
  CupController::MyPlayerFinishRound(RoundState::DEAD, 70.0f);  // a stray second end
  // The first end stands: the player keeps the win with 55 s, and the later death at 70 s is
  // ignored.
  EXPECT_EQ(CupController::GetMyRank(), 1);
  EXPECT_FALSE(CupController::IsMyDead());

  EXPECT_TRUE(CupController::BookGameOver(3));
  // Winning level 5, the last one unlocked, opens level 6.
  EXPECT_EQ(LevelData::DATA->lastLevelUnlock, 6);
  EXPECT_EQ(LevelData::DATA->dicLevel.at(5).rank, 1);
  EXPECT_TRUE(RoadRunRequest::runCar);

  // The player picks another level; a second booking of the old race must not undo it.
  LevelData::DATA->SetLastLevelPlay(2);
  // The first booking asked for a new run. Clearing the request here makes any request from the
  // second booking visible.
  RoadRunRequest::Clear();
  EXPECT_FALSE(CupController::BookGameOver(3));
  EXPECT_EQ(LevelData::DATA->levelNeedPlay, 2);
  EXPECT_EQ(LevelData::DATA->lastLevelPlay, 2);
  EXPECT_FALSE(RoadRunRequest::runCar);

  // A restart is a new race with its own booking.
  CupController::ResetLevel();
  Player();
  CupController::MyPlayerFinishRound(RoundState::FINISH, 50.0f);
  EXPECT_TRUE(CupController::BookGameOver(3));
  // The new booking moves the last played level from 2 back to 5, which shows that it really took
  // effect.
  EXPECT_EQ(LevelData::DATA->lastLevelPlay, 5);
}

TEST_F(CupControllerTest, AQuitRaceIsBookedAsADeath) {
  Player();
  Bot("A", PlayingData::STATE_FINISH, 60.0f, 60.0f);
  LevelData::DATA->levelNeedPlay = 5;
  CupController::MyPlayerFinishRound(RoundState::DEAD, 12.0f);  // the pause dialog's exit
  EXPECT_TRUE(CupController::BookGameOver(3));
  const LevelItemData& entry = LevelData::DATA->dicLevel.at(5);
  // A death is stored as rank -1 without a pass. The checks below confirm that it unlocks nothing,
  // keeps level 5 as the next to play and requests no run.
  EXPECT_EQ(entry.rank, -1);
  EXPECT_FALSE(entry.pass);
  EXPECT_EQ(LevelData::DATA->lastLevelPlay, 5);
  EXPECT_EQ(LevelData::DATA->lastLevelUnlock, 5);
  EXPECT_EQ(LevelData::DATA->levelNeedPlay, 5);
  EXPECT_FALSE(RoadRunRequest::runCar);
  // Booked means saved.
  LevelData::Load();
  // The entry is looked up anew because the reference above belongs to the data from before the
  // load.
  EXPECT_EQ(LevelData::DATA->dicLevel.at(5).rank, -1);
}

TEST(CupRankText, PlacesReadAsOrdinals) {
  // Ranks -1 (dead or not placed yet) and 0 (no racers) give an empty text, so the label shows
  // nothing.
  const std::pair<int, const char*> cases[] = {{-1, ""}, {0, ""},      {1, "1st"},   {2, "2nd"},  {3, "3rd"},
                                               {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21th"}};
  for (const auto& [rank, text] : cases) EXPECT_EQ(CupController::RankText(rank), text) << rank;
}

}  // namespace
