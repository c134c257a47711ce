/*
 * Plays whole races frame by frame through the real GAME scene, from countdown to result, and
 * checks the state that the race controller leaves behind. A test starts a daily cup or a cup
 * race, waits for PLAYING, then either lets the autopilot drive or calls the controller's own
 * events for coins, checkpoints, gates and deaths. The controller, the player's car and the cup
 * standings are static, so they are read again after a scene load. Waiting is counted in engine
 * frames, not real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "RaceTestSupport.h"
#include "core/AppUtils.h"
#include "maps/MapLoader.h"
#include "modes/LevelData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/RaceResult.h"
#include "screens/garage/ViewGarage.h"
#include "screens/home/HomeController.h"
#include "screens/widgets/BaseButton.h"
#include "screens/dialogs/DialogFinishDailyCup.h"
#include "vehicle/GasButton.h"

namespace {
using race_test::RaceTest;

Vector2 BodyVelocity(Car* car) { return car->carRigidBody->velocity(); }
Vector3 BodyPosition(Car* car) { return car->carRigidBody->transform()->GetPosition(); }

class RaceFlowTest : public RaceTest {};

TEST_F(RaceFlowTest, ADailyCupCountsDownRacesToTheGateAndShowsItsResultAfterTheEndPause) {
  // Set before the race starts, so that the car drives itself to the gate once it is released.
  Autopilot::enabled = true;
  GameController* c = StartDailyCup(ShortMap());
  ASSERT_NE(c, nullptr) << Errors();
  ASSERT_NE(Car::INSTANCE, nullptr);
  EXPECT_EQ(c->state, GameState::READY);
  EXPECT_FLOAT_EQ(c->bestDistance, 150.0f);  // the map's length
  EXPECT_EQ(c->textBestDistance->text, "150m");
  EXPECT_EQ(c->textCountDown->text, "TEST CUP");

  // The cars are held until the countdown ends.
  const float startX = BodyPosition(Car::INSTANCE).x;
  std::string seen;
  ASSERT_TRUE(RunUntil(
      [&] {
        const std::string& t = c->textCountDown->text;
        // Texts longer than one character, such as the cup's name, are skipped, and a digit is
        // added when it differs from the last one. Many frames showing 3, then 2, then 1 therefore
        // give "321".
        if (c->textCountDown->gameObject()->activeSelf() && (seen.empty() || seen.back() != t.back()) && t.size() == 1)
          seen += t;
        return c->state == GameState::PLAYING;
      },
      7.0f));
  EXPECT_EQ(seen, "321");
  EXPECT_NEAR(BodyPosition(Car::INSTANCE).x, startX, 0.05f);
  EXPECT_GE(Time::time, 6.0);

  // The 90 seconds are a ceiling; the wait ends on the frame the race is over.
  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::GAMEOVER; }, 90.0f));
  EXPECT_EQ(c->endReason, "FinishCup");
  EXPECT_GT(c->maxDistance, 140.0f);
  EXPECT_GT(c->collectedCoin, 0);
  EXPECT_EQ(c->textDistance->text, AppUtils::FormatNumber(static_cast<int64_t>(c->maxDistance)) + "m");
  EXPECT_GT(c->timePlay, 1.0f);

  // The two waits bracket the end pause: no dialog at 2.9 seconds after the finish, an open one at
  // 3.1.
  Seconds(2.9f);
  EXPECT_EQ(race_test::OpenDialog<DialogFinishDailyCup>(), nullptr);
  Seconds(0.2f);
  ASSERT_NE(race_test::OpenDialog<DialogFinishDailyCup>(), nullptr);
  ASSERT_TRUE(race_test::Answer<DialogFinishDailyCup>(IDialogFinishDailyCup::ACTION_EXIT));
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "HOME");
  EXPECT_EQ(GameController::INSTANCE, nullptr);
}

TEST_F(RaceFlowTest, BrokenMapTextReturnsToTheHomeSceneWithTheErrorLogged) {
  // The returned controller is ignored, because this race is expected to fail and leave the scene.
  StartDailyCup(race_test::ReadText(race_test::FIXTURES + "/BadMapNotJson.txt"));
  EXPECT_TRUE(ErrorLogged("the race map could not be loaded")) << (log->errors.empty() ? "" : log->errors.front());
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "HOME");
}

TEST_F(RaceFlowTest, ACheckpointIsTakenOnceAndANewOneReplacesIt) {
  GameController* c = StartDailyCup(ShortMap());
  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 7.0f));
  Car::INSTANCE->btnGas->Hold(GasButton::CODE, true);
  Seconds(2.0f);
  // The number identifies the checkpoint. A new one saves the car's position and the race time,
  // while a repeat of the current one leaves both alone.
  c->CarInRevive(7);
  const Vector3 first = c->reviveCarPos;
  const float firstTime = c->reviveTimePlay;
  EXPECT_TRUE(c->reviveAble);
  EXPECT_NEAR(first.x, BodyPosition(Car::INSTANCE).x, 1e-3f);
  Seconds(1.0f);
  c->CarInRevive(7);  // the same checkpoint again
  EXPECT_EQ(c->reviveCarPos, first);
  EXPECT_FLOAT_EQ(c->reviveTimePlay, firstTime);
  c->CarInRevive(8);
  EXPECT_EQ(c->reviveId, 8);
  // The gas has been held for another second, so the new save must lie further along and later
  // than the first.
  EXPECT_GT(c->reviveCarPos.x, first.x + 1.0f);
  EXPECT_GT(c->reviveTimePlay, firstTime + 0.9f);
}

// Revives exist in cup races only (a daily cup always counts down without one).
TEST_F(RaceFlowTest, ARevivedRaceContinuesFromTheCheckpointAtTheCheckpointsSpeed) {
  GameController* c = StartCup();
  ASSERT_NE(c, nullptr) << Errors();
  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 7.0f));
  Car::INSTANCE->btnGas->Hold(GasButton::CODE, true);
  Seconds(2.5f);
  c->CollectCoin(nullptr, 40);
  c->CarInRevive(3);
  const Vector3 checkpoint = c->reviveCarPos;
  const Vector3 velocity = c->reviveCarVelocity;
  // Without real speed at the checkpoint, the velocity comparison after the revival would prove
  // nothing.
  ASSERT_GT(velocity.x, 2.0f);
  const float checkpointTime = c->reviveTimePlay;
  // This second is driven past the checkpoint and is lost on revival: the race time goes back to
  // the saved one, but the coins do not.
  Seconds(1.0f);
  c->CarDead(false);
  ASSERT_EQ(c->state, GameState::GAMEOVER);
  const int64_t coins = c->collectedCoin;

  CupController::ResetLevel();  // as the revive dialog does
  c->GameReady(true);
  // Taken from the static after GameReady, not kept from before the death, so the checks look at
  // the car now in play.
  Car* revived = Car::INSTANCE;
  ASSERT_NE(revived, nullptr);
  EXPECT_FLOAT_EQ(c->timePlay, checkpointTime);
  EXPECT_EQ(c->collectedCoin, coins);  // what was collected stays collected
  // Held at the checkpoint through the countdown.
  Seconds(3.0f);
  EXPECT_NEAR(BodyPosition(revived).x, checkpoint.x, 0.05f);
  EXPECT_NEAR(BodyPosition(revived).y, checkpoint.y, 0.05f);
  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 5.0f));
  // The car stands still during the countdown and gets the saved velocity as play begins, which is
  // why this is compared before another frame runs.
  EXPECT_NEAR(BodyVelocity(revived).x, velocity.x, 0.05f);
  EXPECT_NEAR(BodyVelocity(revived).y, velocity.y, 0.05f);
  Frames(1);
  EXPECT_GT(BodyPosition(revived).x, checkpoint.x);
}

TEST_F(RaceFlowTest, ACupFinishPaysTheRankBonusAndADeathPaysNothing) {
  // Both outcomes run in one test, and each pass loads a fresh race, so the ranks and coins of the
  // first must not leak into the second.
  for (bool finish : {true, false}) {
    GameController* c = StartCup();
    ASSERT_NE(c, nullptr) << finish;
    ASSERT_NE(Car::INSTANCE, nullptr) << (log->errors.empty() ? "" : log->errors.front());
    EXPECT_FLOAT_EQ(c->bestDistance, CupController::Distance());
    ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 7.0f));
    c->CollectCoin(nullptr, 30);
    if (finish)
      c->CarInGate(Car::INSTANCE);
    else
      c->CarDead(false);
    // The bonus for first place on the fixture level. It must be above zero, or a finish and a
    // death would pay the same 30 coins.
    const int64_t bonus = GameConfig::CONFIG->GetMyCoinBonus(race_test::FIXTURE_CUP_LEVEL, 1);
    ASSERT_GT(bonus, 0);
    EXPECT_EQ(c->collectedCoin, finish ? 30 + bonus : 30);
    EXPECT_EQ(CupController::GetMyRank(), finish ? 1 : -1);
    EXPECT_EQ(CupController::IsMyDead(), !finish);
    // The live rank shows once the race has a finisher: the player after the gate.
    Seconds(0.6f);
    EXPECT_EQ(c->viewRank->activeSelf(), finish);
    if (finish) {
      EXPECT_EQ(c->textMyRank->text, "1st");
    }
    c->CarDead(false);  // a death after the finish changes nothing
    // The first ending wins: after a finish the reason stays "FinishCup" although CarDead was
    // called later.
    EXPECT_EQ(c->endReason, finish ? "FinishCup" : "BreakDown");
  }
}

TEST_F(RaceFlowTest, UntilGameOverTheResultLineIsWrittenAndTheRunEnds) {
  GameController::quitAfterGameOver = true;
  GameController* c = StartDailyCup(ShortMap());
  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 7.0f));
  c->CollectCoin(nullptr, 25);
  // Capture starts just before the death, so that the output holds the result line and nothing
  // from loading the race. Anything else printed in between would break the parsing or the line
  // count below.
  testing::internal::CaptureStdout();
  c->CarDeadByOutOfFuel();
  // Just past the three second end pause, after which the result is written and the engine is
  // asked to quit.
  Seconds(3.1f);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(engine->QuitRequested());
  const auto j = nlohmann::json::parse(out);
  EXPECT_EQ(j["mode"], "dailycup");
  EXPECT_EQ(j["reason"], "OutOfFuel");
  EXPECT_EQ(j["collectedCoin"], 25);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

TEST_F(RaceFlowTest, TheHomeScreensPlayButtonStartsTheCupLevelToPlayNext) {
  LevelData::DATA->levelNeedPlay = 3;
  // Starts from a different mode on purpose, so the CUP mode checked at the end must come from the
  // buttons pressed here.
  Common::mode = GameMode::DAILY_CUP;
  SceneManager::LoadSceneNow("HOME");
  Frames(1);
  // The home screen opens on the online tab of the last mode; the cup tab brings the play button.
  GameObject* cupTab = GameObject::Find("Tab0");
  ASSERT_NE(cupTab, nullptr);
  cupTab->GetComponent<Button>()->Click();
  // Play opens the garage, whose race button starts the race.
  ASSERT_NE(HomeController::INSTANCE, nullptr);
  ASSERT_NE(HomeController::INSTANCE->btnPlay, nullptr);
  HomeController::INSTANCE->btnPlay->Click();
  ASSERT_NE(HomeController::INSTANCE->viewGarage, nullptr);
  ASSERT_TRUE(HomeController::INSTANCE->viewGarage->IsShown());
  HomeController::INSTANCE->viewGarage->btnPlay->Click();
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "GAME");
  EXPECT_EQ(Common::mode, GameMode::CUP);
  EXPECT_EQ(Common::currentLevel, 3);
}

}  // namespace
